// vorn-scenario: the real game, headless, on a virtual clock, driven by a
// script. It builds and starts the game exactly as `vorn` does, then carries
// out the script's commands one pass of the main loop at a time.
//
//     vorn-scenario [--data DIR] [--workdir DIR] [--keep] [--write-checksums] SCRIPT.scn
#include "GameState.h"
#include "HeadlessSession.h"
#include "ScenarioFiles.h"
#include "ScriptRunner.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifndef VORN_DATA_DIR
#define VORN_DATA_DIR "data"
#endif

namespace {

constexpr const char* DefaultDataDirectory = VORN_DATA_DIR;
constexpr const char* Usage =
    "usage: vorn-scenario [--data DIR] [--workdir DIR] [--keep] [--write-checksums] SCRIPT.scn\n"
    "  --data DIR     the asset tree to copy into a fresh scratch folder (default " VORN_DATA_DIR
    ")\n"
    "  --workdir DIR  run inside DIR as it is, without a copy\n"
    "  --keep         leave the scratch folder in place and print its path\n"
    "  --write-checksums  write the files of `frame-checksums check` instead of checking them\n";

struct RunOptions {
    std::string dataDirectory = DefaultDataDirectory;
    std::string workDirectory;
    bool keep = false;
    bool writeChecksums = false;
    std::string script;
};

bool parseOptions(int argc, char** argv, RunOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool takesFolder = argument == "--data" || argument == "--workdir";
        if (takesFolder && i + 1 >= argc) {
            error = argument + " needs a folder";
            return false;
        }
        if (argument == "--data") {
            options.dataDirectory = argv[++i];
        } else if (argument == "--workdir") {
            options.workDirectory = argv[++i];
        } else if (argument == "--keep") {
            options.keep = true;
        } else if (argument == "--write-checksums") {
            options.writeChecksums = true;
        } else if (!argument.empty() && argument.front() == '-') {
            error = "unknown option " + argument;
            return false;
        } else if (options.script.empty()) {
            options.script = argument;
        } else {
            error = "only one script can be run at a time";
            return false;
        }
    }
    if (options.script.empty()) error = "no script given";
    return error.empty();
}

}  // namespace

int main(int argc, char** argv) {
    RunOptions options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "vorn-scenario: %s\n%s", error.c_str(), Usage);
        return ExitScriptError;
    }
    std::vector<std::string> lines;
    if (!readScriptLines(options.script, lines)) {
        std::fprintf(stderr, "vorn-scenario: cannot read the script %s\n", options.script.c_str());
        return ExitScriptError;
    }
    SessionOptions session;
    session.dataDirectory = options.dataDirectory;
    session.workDirectory = options.workDirectory;
    session.keep = options.keep;
    if (!startHeadlessSession(session, "vorn-scenario", error)) {
        std::fprintf(stderr, "vorn-scenario: %s\n", error.c_str());
        return ExitScriptError;
    }

    Harness& harness = sessionHarness();
    const StateNode state = buildGameState(harness);
    ScriptRunner runner(options.script, launchDirectory(), harness, state);
    runner.setWriteChecksums(options.writeChecksums);
    // Returning (rather than exiting) lets the game's exit handlers run as
    // they do in the game.
    return runner.run(lines);
}
