// A replay's window that could not play its file says why in the game's own
// window: the table of the best games shows the viewer's reason, in a few
// words, under the chosen game.
#include "overlay/BestGamesOverlay.h"
#include "overlay/BestGamesSource.h"
#include "replay/WatchReplay.h"

#include <gtest/gtest.h>

#include <string>

namespace {

Input pressed(Command command) {
    Input input;
    input.kind = InputKind::CommandPressed;
    input.command = command;
    return input;
}

// The kind is left at its default: the table has to know the end of a watch by the SDL event's
// type and code.
Input watchEnded() {
    Input input;
    input.event.type = SDL_USEREVENT;
    input.event.user.code = ReplayWatchEnded;
    return input;
}

}  // namespace

TEST(ReplayNotice, TheViewersReasonInAFewWords) {
    // The name holds a colon and a space on purpose, the same mark that follows "vorn" in the
    // line, so a reader that simply cut the line at such a mark could take part of the name for
    // the reason.
    const std::string file = "/home/p/.local/share/vorn/replays/a: b.vrnreplay";
    const struct {
        std::string line;
        const char* reason;
    } cases[] = {
        {"vorn: " + cannotPlayProblem(file, "not a Vorn replay"), "not a Vorn replay"},
        {"vorn: " + cannotPlayProblem(file, "made by a newer Vorn (replay format 2; this one reads format 1)"),
         "made by a newer Vorn"},
        {"vorn: " + cannotPlayProblem(file, "damaged or truncated"), "damaged or truncated"},
        {"vorn: Couldn't set video mode: no graphical display (is DISPLAY set?)", "it cannot be played"},
        {"", "it cannot be played"},
    };
    // A remark in parentheses is dropped, so the newer format's line ends at "newer Vorn"; a line
    // that does not hold this file's problem, or an empty one, falls back to "it cannot be
    // played".
    for (const auto& c : cases) EXPECT_EQ(cannotPlayReason(c.line, file), c.reason) << c.line;
}

TEST(ReplayNotice, TheTableShowsWhyItsReplayCouldNotBePlayed) {
    std::string reason = "not a Vorn replay";
    // The last callback holds the local reason by reference, so clearing it below changes what the
    // table is told next. The source stays set after the test unless replaced, which is why the
    // last line puts an empty one back before the string is gone.
    setBestGamesSource(BestGamesSource{[] {
                                           return BestGames{BestGame{312, 5, 2, 0, "a.vrnreplay"}};
                                       },
                                       [](const BestGame& entry) { return "replays/" + entry.replay; },
                                       [](const std::string&) { return WatchStart::Watching; },
                                       [&reason] { return reason; }});
    BestGamesOverlay table;
    table.open(TableStart::BestGame);
    EXPECT_TRUE(table.takeInput(pressed(Command::Release)));
    EXPECT_EQ(table.notice(), TableNotice::Watching);
    EXPECT_TRUE(table.takeInput(watchEnded()));
    EXPECT_EQ(table.notice(), TableNotice::CannotPlay);
    EXPECT_EQ(table.reason(), "not a Vorn replay");

    // A replay watched to its end leaves no notice.
    reason.clear();
    EXPECT_TRUE(table.takeInput(pressed(Command::Release)));
    EXPECT_TRUE(table.takeInput(watchEnded()));
    EXPECT_EQ(table.notice(), TableNotice::None);
    setBestGamesSource(BestGamesSource{});
}
