// A program started from the table of the best games gets its arguments as
// they are: no shell ever reads a replay's path, whatever it holds.
#include "TestSupport.h"
#include "overlay/ScoresPainter.h"
#include "platform/ChildProgram.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr const char* Touch = "/usr/bin/touch";
constexpr const char* Sleep = "/bin/sleep";

}  // namespace

TEST(ChildProgram, ArgumentsReachTheProgramUntouchedByAShell) {
    const ScratchFolder folder;
    // Read by a shell, this name would split at the semicolon and run the commands in `$(...)` and
    // the backticks, creating files called injected, dollar and tick.
    const std::string odd = folder.file("game; touch injected $(touch dollar) `touch tick`.vrnreplay");
    std::atomic<bool> ended{false};
    std::string problem;
    ChildProgram child;
    // The list begins with the program's own name, as argv[0], so the path to create is the second
    // entry.
    ASSERT_TRUE(child.start(
        Touch, {"touch", odd}, [&ended] { ended = true; }, problem))
        << problem;
    // Wait for the child before looking: until it has ended, the file may not exist yet and
    // `ended` may still be false.
    child.join();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(child.running());
    EXPECT_TRUE(std::filesystem::exists(odd));
    for (const char* injected : {"injected", "dollar", "tick"}) EXPECT_FALSE(std::filesystem::exists(injected));
}

TEST(ChildProgram, AMissingProgramIsRefusedWithAReason) {
    std::string problem;
    ChildProgram child;
    EXPECT_FALSE(child.start("/nonexistent/vorn", {"vorn"}, nullptr, problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_FALSE(child.running());
}

TEST(ChildProgram, OneAtATimeAndStoppedOnRequest) {
    std::string problem;
    ChildProgram child;
    // Thirty seconds far outlast the test, so the child can't end by itself between the checks and
    // it is stop() that ends it.
    ASSERT_TRUE(child.start(Sleep, {"sleep", "30"}, nullptr, problem)) << problem;
    EXPECT_TRUE(child.running());
    EXPECT_FALSE(child.start(Sleep, {"sleep", "30"}, nullptr, problem));
    child.stop();
    EXPECT_FALSE(child.running());
}

TEST(BestGameDay, TheLocalDayOfTheEnd) {
    const char* before = std::getenv("TZ");
    // Copied because setenv may overwrite or move the text that getenv pointed to.
    const std::string saved = before != nullptr ? before : "";
    setenv("TZ", "UTC", 1);
    tzset();
    // This moment is noon in UTC, and zero is the very start of a day, where a zone west of UTC
    // would give the day before.
    EXPECT_EQ(bestGameDay(1714564800), "2024-05-01");
    EXPECT_EQ(bestGameDay(0), "1970-01-01");
    // A variable that was absent has to be removed again, or later tests in this process would not
    // see the system's own zone.
    if (before != nullptr) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}
