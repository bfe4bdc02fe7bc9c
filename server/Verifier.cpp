/*
 * Runs the verifier program on one replay and turns its output and exit status into a result. The
 * replay goes in through the child's standard input, the ticket's seed and issue time through its
 * arguments, and a JSON object comes back on its standard output. The parent reads until the child
 * closes that pipe or the wall-clock deadline passes, kills it in the latter case, and reaps it
 * before judging. A child that fails without an answer yields an unjudged result, which is not a
 * refusal.
 */
#include "Verifier.h"

#include "online/BoardApi.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

// The child's wall clock may run this many times its CPU allowance (a busy
// machine), and no less than this, before it is killed.
constexpr int WallTimesCpu = 3;
constexpr std::int64_t MillisecondsPerMinute = 60 * 1000;

// The parent's side of a running child; -1 marks what was not opened or started. Whoever receives
// it closes both descriptors and reaps the pid.
struct Child {
    pid_t pid = -1;
    int input = -1;
    int output = -1;
};

Child spawnChild(const VerifierSetup& setup, const GameTicket& issued, long cpuSeconds) {
    int in[2];
    int out[2];
    // Close-on-exec keeps these ends out of children that other workers spawn at the same moment;
    // a stray copy of the write end would hold back end of file. The dup2 actions below give the
    // child its own copies without the flag.
    if (pipe2(in, O_CLOEXEC) != 0) return {};
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // Must outlive the spawn: argv only points into these strings.
    const std::vector<std::string> arguments{setup.program,
                                             "--data",
                                             setup.data,
                                             "--seed",
                                             std::to_string(issued.seed),
                                             "--issued",
                                             std::to_string(issued.issued),
                                             "--cpu-seconds",
                                             std::to_string(cpuSeconds)};
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    Child child;
    // posix_spawn returns its error and may leave the pid unspecified on failure, so it is set
    // back to -1 for the caller's test.
    if (posix_spawn(&child.pid, setup.program.c_str(), &actions, nullptr, argv.data(), environ) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The child has its copies now. Keeping out[1] open here would stop the read from ever seeing
    // end of file.
    close(in[0]);
    close(out[1]);
    child.input = in[1];
    child.output = out[0];
    return child;
}

// A pipe may take only part of the bytes at once, so this goes on from where the last write
// stopped.
bool writeAll(int descriptor, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t done = write(descriptor, bytes.data() + written, bytes.size() - written);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        written += static_cast<std::size_t>(done);
    }
    return true;
}

// The child's output until it closes it, or until the deadline: then false.
bool readUntil(int descriptor, std::chrono::steady_clock::time_point deadline, std::string& output) {
    char chunk[4096];
    for (;;) {
        // Worked out afresh each turn, so neither signals nor a child that trickles output can
        // stretch the deadline. Less than a whole millisecond left counts as none.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd wait{descriptor, POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        const ssize_t got = read(descriptor, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return true;
        output.append(chunk, static_cast<std::size_t>(got));
    }
}

PlayResult resultOf(const std::string& output, int status) {
    PlayResult result;
    // Looked at before the output, which may be cut short. SIGXCPU is the CPU limit and SIGKILL is
    // what the deadline sends; both refuse the game as judged, so it is not tried again.
    if (WIFSIGNALED(status)) {
        result.reason = WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL
                            ? "playing the game took longer than its length allows"
                            : "the game's code stopped on signal " + std::to_string(WTERMSIG(status));
        return result;
    }
    const nlohmann::json parsed = nlohmann::json::parse(output, nullptr, false);
    // No JSON and a failing exit means the verifier itself failed, not the game. Readable JSON is
    // taken at its word whatever the exit code.
    if (parsed.is_discarded() && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        result.judged = false;
        return result;
    }
    // Output that is no JSON after a clean exit, an empty one included, lands here as a refusal.
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.value("ok", false)) {
        result.reason = parsed.is_object() ? parsed.value("reason", "the game could not be played")
                                           : "the game could not be played";
        return result;
    }
    result.ok = true;
    result.total = parsed.value("total", 0);
    result.rounds = parsed.value("rounds", 0);
    result.difficulty = parsed.value("difficulty", 0);
    result.frames = parsed.value("frames", 0);
    result.playedMs = parsed.value("playedMs", 0);
    return result;
}

}  // namespace

// Minutes are rounded up: 60000 ms gives 1, 61000 ms gives (61000 + 59999) / 60000 = 2. The claim
// is capped first, so a huge one cannot buy more time than the longest game allowed.
long cpuSecondsFor(std::int64_t claimedMs) {
    const std::int64_t minutes =
        (std::min(claimedMs, boardapi::MostGameMs) + MillisecondsPerMinute - 1) / MillisecondsPerMinute;
    return boardapi::VerifyCpuSecondsFloor + static_cast<long>(minutes) * boardapi::VerifyCpuSecondsPerGameMinute;
}

PlayResult playInChild(const VerifierSetup& setup, const std::string& replay, const GameTicket& issued,
                       std::int64_t claimedMs) {
    const long cpuSeconds = cpuSecondsFor(claimedMs);
    Child child = spawnChild(setup, issued, cpuSeconds);
    if (child.pid < 0) {
        close(child.input);
        close(child.output);
        PlayResult failed;
        failed.judged = false;
        return failed;
    }
    writeAll(child.input, replay);
    // Closing gives the child the end of its input.
    close(child.input);
    std::string output;
    // An allowance of 20 CPU seconds, for instance, gives 60 seconds on the clock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(cpuSeconds * WallTimesCpu);
    if (!readUntil(child.output, deadline, output)) kill(child.pid, SIGKILL);
    close(child.output);
    int status = 0;
    // Reaps the child, killed or not, so no zombie stays behind; a signal must not end the wait
    // early, as resultOf needs the real status.
    while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {}
    return resultOf(output, status);
}
