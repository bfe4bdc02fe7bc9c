// vorn-benchmarks: the game's own frames and pieces, each figure also given
// as a multiple of the floor F (one copy of the frame's bytes) measured in
// the same run, so that figures from different machines compare.
#include "BenchGame.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* FloorName = "Floor";

// Prints Google Benchmark's table, then one line per figure with its ratio
// to the floor: the median when repetitions are asked for, else the run.
class FloorRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            // A figure that waits on other threads is their wall-clock time.
            const bool wallClock = run.run_name.time_type == "real_time";
            const double seconds = (wallClock ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime()) /
                                   benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string name = run.run_name.function_name;
            if (median || seconds_.count(name) == 0) seconds_[name] = seconds;
            if (order_.empty() || order_.back() != name) order_.push_back(name);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto floor = seconds_.find(FloorName);
        if (floor == seconds_.end()) return;
        const double f = floor->second;
        std::printf("\nfloor F = %.2f us (one copy of the frame's %d bytes)\n", f * 1e6, FrameBytes);
        for (const std::string& name : order_) {
            if (name == FloorName) continue;
            std::printf("%-26s %10.1f us %9.1f F\n", name.c_str(), seconds_[name] * 1e6, seconds_[name] / f);
        }
    }

private:
    std::map<std::string, double> seconds_;
    std::vector<std::string> order_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!startBenchGame()) {
        std::fprintf(stderr, "vorn-benchmarks: the game could not start\n");
        return 1;
    }
    FloorRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
