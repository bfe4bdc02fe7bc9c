// Overlays are painted onto a copy of the frame, never into it, and only
// while one is shown; the stack draws them by layer and offers inputs top
// first, and a release goes where its press went.
#include "TestSupport.h"
#include "gfx/Present.h"
#include "gfx/Rgb565.h"
#include "overlay/OverlayStack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Sixteen bits and no alpha mask, so pixel() can read each pixel as one raw 5-6-5 value and
// compare it exactly.
SurfaceHandle surface565(int width, int height) {
    return SurfaceHandle(SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, rgb565::RedMask, rgb565::GreenMask,
                                              rgb565::BlueMask, 0));
}

// The pitch counts bytes and may be wider than the row, so the row is found from a byte pointer
// before x indexes whole pixels.
std::uint16_t pixel(const SDL_Surface* surface, int x, int y) {
    return reinterpret_cast<const std::uint16_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                  y * surface->pitch)[x];
}

// A fake: remembers what it was asked, in a log the test shares.
class FakeOverlay : public Overlay {
public:
    // The log is held by reference and must outlive the overlay; each test declares it first.
    FakeOverlay(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

    bool takeInput(const Input&) override {
        log_.push_back(name_ + " heard");
        return takes;
    }
    bool shown() const override { return visible; }
    void paint(SDL_Surface* presented) const override {
        log_.push_back(name_ + " painted");
        SDL_Rect spot{0, 0, 1, 1};
        SDL_FillRect(presented, &spot, colour);
    }
    bool pausesGame() const override { return pauses; }

    bool takes = false;
    bool visible = false;
    bool pauses = false;
    std::uint16_t colour = 0xFFFF;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

Input commandInput(bool down, Command command) {
    Input input;
    input.kind = down ? InputKind::CommandPressed : InputKind::CommandReleased;
    input.command = command;
    return input;
}

class PresentedOverlay : public testing::Test {
protected:
    void TearDown() override {
        // The test hands over addresses of its own locals, which are gone by the time this runs,
        // so both settings are cleared for the next test.
        setFrameDecoration(nullptr);
        preparePresent(nullptr);
    }
};

TEST_F(PresentedOverlay, IsPaintedOnACopyAndOnlyWhileShown) {
    std::vector<std::string> log;
    FakeOverlay overlay("label", log);
    OverlayStack stack;
    stack.add(overlay, OverlayLayer::Help);
    setFrameDecoration(&stack);
    SurfaceHandle frame = surface565(4, 3);
    SDL_FillRect(frame.get(), nullptr, 0x1234);
    SurfaceHandle window = surface565(4, 3);
    preparePresent(window.get());

    // With the overlay hidden, paint is never called and the frame itself counts as the presented
    // image: no copy is made.
    presentFrame(frame.get(), window.get());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(lastPresentedImage(), frame.get());
    EXPECT_EQ(pixel(window.get(), 0, 0), 0x1234);

    overlay.visible = true;
    presentFrame(frame.get(), window.get());
    EXPECT_EQ(pixel(window.get(), 0, 0), 0xFFFF);
    // The overlay's paint stops at (0, 0), so 0x1234 here shows that the copy took over the rest
    // of the frame.
    EXPECT_EQ(pixel(window.get(), 1, 0), 0x1234);
    EXPECT_EQ(pixel(frame.get(), 0, 0), 0x1234) << "the frame itself must stay as the game drew it";
    ASSERT_NE(lastPresentedImage(), frame.get());
    EXPECT_EQ(pixel(lastPresentedImage(), 0, 0), 0xFFFF);

    // The overlay is still visible, yet the plain present leaves it out.
    presentPlainFrame(frame.get(), window.get());
    EXPECT_EQ(pixel(window.get(), 0, 0), 0x1234);
}

TEST(OverlayStack, DrawsByLayerAndOffersEventsTopFirstUntilOneIsUsedUp) {
    std::vector<std::string> log;
    FakeOverlay help("help", log);
    FakeOverlay hint("hint", log);
    FakeOverlay sign("sign", log);
    OverlayStack stack;
    stack.add(help, OverlayLayer::Help);
    stack.add(hint, OverlayLayer::TitleHint);
    stack.add(sign, OverlayLayer::Paused);
    EXPECT_FALSE(stack.shown());
    help.visible = hint.visible = sign.visible = true;
    SurfaceHandle presented = surface565(2, 2);
    stack.paint(presented.get());
    EXPECT_EQ(log, (std::vector<std::string>{"hint painted", "sign painted", "help painted"}));

    log.clear();
    sign.takes = true;
    EXPECT_TRUE(stack.takeInput(commandInput(true, Command::Help)));
    EXPECT_EQ(log, (std::vector<std::string>{"help heard", "sign heard"}));

    log.clear();
    sign.takes = false;
    stack.remove(sign);
    EXPECT_FALSE(stack.takeInput(commandInput(true, Command::Call)));
    EXPECT_EQ(log, (std::vector<std::string>{"help heard", "hint heard"}));
}

TEST(OverlayStack, AReleaseGoesWhereItsPressWent) {
    std::vector<std::string> log;
    FakeOverlay help("help", log);
    OverlayStack stack;
    stack.add(help, OverlayLayer::Help);

    // Held before the overlay took the keys: the game sees it let go.
    EXPECT_FALSE(stack.takeInput(commandInput(true, Command::Release)));
    help.takes = true;
    EXPECT_FALSE(stack.takeInput(commandInput(false, Command::Release)));
    // Pressed while the overlay took the keys: its release is used up too,
    // even once the overlay no longer takes keys.
    EXPECT_TRUE(stack.takeInput(commandInput(true, Command::Action)));
    help.takes = false;
    EXPECT_TRUE(stack.takeInput(commandInput(false, Command::Action)));
    EXPECT_FALSE(stack.takeInput(commandInput(false, Command::Action)));
    // Every overlay hears every release.
    EXPECT_EQ(log.size(), 5u);
}

TEST(OverlayStack, AsksForThePauseOnlyWhileAPausingOverlayIsShown) {
    std::vector<std::string> log;
    FakeOverlay help("help", log);
    FakeOverlay hint("hint", log);
    OverlayStack stack;
    stack.add(help, OverlayLayer::Help);
    stack.add(hint, OverlayLayer::TitleHint);
    // Hint is shown without pausing and help would pause but is hidden: both conditions must hold
    // for the same overlay.
    hint.visible = true;
    help.pauses = true;
    EXPECT_FALSE(stack.wantPause());
    help.visible = true;
    EXPECT_TRUE(stack.wantPause());
    // Help stays visible here, so the answer follows the overlay's current wish and is not kept
    // from the call before.
    help.pauses = false;
    EXPECT_FALSE(stack.wantPause());
}

}  // namespace
