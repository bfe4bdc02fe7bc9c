// What the shell makes of the display SDL gives it: which video drivers show
// nothing a person can see.
#include "app/VideoDriver.h"

#include <gtest/gtest.h>

namespace {

TEST(VideoDriver, DriversThatShowNothingToAPerson) {
    for (const char* nothing : {"aalib", "caca", "dummy", "offscreen", "evdev"})
        EXPECT_TRUE(showsNothing(nothing)) << nothing;
    for (const char* shown : {"x11", "wayland", "fbcon", "directfb", "KMSDRM", ""})
        EXPECT_FALSE(showsNothing(shown)) << shown;
}

}  // namespace
