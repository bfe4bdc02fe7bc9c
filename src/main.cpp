// Vorn: balls fall from six release columns through a board of sliding tiles.
#include "app/Shell.h"
#include "app/Singletons.h"
#include "platform/GameFolder.h"
#include "platform/LaunchOptions.h"

#include <cstdio>

#ifndef VORN_VERSION
#define VORN_VERSION "1.0.0"
#endif

namespace {
constexpr int ExitBadCommandLine = 2;

DisplayChoice displayChoiceOf(const LaunchOptions& options) {
    DisplayChoice choice;
    choice.scale = options.scale;
    choice.fullscreen = options.displayMode == DisplayMode::FullScreen;
    return choice;
}
}  // namespace

int main(int argc, char** argv) {
    const ParsedLaunch launch = parseLaunchOptions(argc, argv);
    switch (launch.action) {
        case LaunchAction::ShowHelp: std::fputs(helpText().c_str(), stdout); return 0;
        case LaunchAction::ShowVersion: std::printf("vorn %s\n", VORN_VERSION); return 0;
        case LaunchAction::Refuse:
            std::fprintf(stderr, "vorn: %s\n%s\n", launch.problem.c_str(), UsageLine);
            return ExitBadCommandLine;
        case LaunchAction::Play: break;
    }
    enterGameFolder(launch.options, argc > 0 ? argv[0] : nullptr);
    constructSingletons();
    startShell(displayChoiceOf(launch.options));
    runMainLoop();
    removeUnpackedFiles();
    return 0;
}
