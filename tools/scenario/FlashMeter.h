#pragma once
// Flashes in a run of frames, counted as the photosensitivity guidelines
// count them (WCAG's general and red flash thresholds, which the Game
// Accessibility Guidelines and the Xbox guideline 118 take up):
//
// - a general flash is a pair of opposing changes in relative luminance of
//   a tenth of the maximum or more, the darker state below 0.80;
// - a red flash is a pair of opposing changes to or from a saturated red
//   (red at least 0.8 of red + green + blue, linear), of more than 20 in
//   (R - G - B) x 320;
// - either counts for the screen when the pixels changing in one frame
//   cover more than a quarter of it; no more than three flashes in any one
//   second is the limit.
//
// Each pixel is followed on its own: a change counts from the last extreme
// it reached, so that a slow swell counts once, however gently it rises.
// Pure arithmetic on 8-bit colours, no pictures of its own.
#include <cstdint>
#include <vector>

struct ShownColour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

// Relative luminance, 0 (black) to 1 (white), of an sRGB colour.
double relativeLuminance(ShownColour colour);

// (R - G - B) x 320 of the linear components when the colour is a saturated
// red, else 0: the measure the red flash threshold is stated in.
double saturatedRed(ShownColour colour);

struct FlashFigures {
    int frames = 0;
    // The most screen flashes in any one second: general, and red.
    int flashesPerSecond = 0;
    int redFlashesPerSecond = 0;
    // The largest share of the screen changing luminance in one frame
    // (a tenth or more from its last extreme), and the mean change of the
    // pixels that did.
    double largestArea = 0;
    double swing = 0;
    // The share of the screen whose own pixels flash more than three times
    // in some second: small flickering patches, which the screen's count
    // leaves out.
    double overLimitArea = 0;
    // The largest change of luminance between two frames in a row, averaged
    // over the whole screen: how calm the picture is as a whole.
    double largestFrameChange = 0;
};

class FlashMeter {
public:
    // The flashes are counted in frames of this many pixels; the first frame
    // given is where every pixel starts.
    explicit FlashMeter(std::size_t pixels);

    // The next frame, shown at the moment `ms`, its pixels in a fixed order.
    void addFrame(std::uint32_t ms, const std::vector<ShownColour>& pixels);
    FlashFigures figures() const { return figures_; }

    // The limit: more than this many flashes in a second fails.
    static constexpr int MostFlashesASecond = 3;
    // A flash counts for the screen over more than this share of it.
    static constexpr double ScreenShare = 0.25;

private:
    // One measure (luminance, or saturated red) followed at one pixel.
    struct Track {
        float extreme = 0;
        float low = 0;
        float high = 0;
        // +1 after a rise, -1 after a fall, 0 before the first change.
        std::int8_t direction = 0;
    };
    // What one frame's changes of one measure came to.
    struct FrameChanges {
        std::size_t rising = 0;
        std::size_t falling = 0;
        // The changes' sizes added up, and every pixel's change since the frame before.
        double swing = 0;
        double frameChange = 0;
    };
    // The screen's changes of one measure, and its flashes in any second.
    struct ScreenCount {
        std::vector<std::uint32_t> changes;
        int lastDirection = 0;
        int mostInASecond = 0;
        void add(std::uint32_t ms, int direction);
    };

    // The change the value makes to the track: +1 a rise, -1 a fall, 0 none.
    static int follow(Track& track, float value, float step, float darkerBelow);
    void followPixel(std::size_t index, std::uint32_t ms, ShownColour colour, FrameChanges& light, FrameChanges& red);
    void noteScreenChange(std::uint32_t ms, const FrameChanges& changes, ScreenCount& count);
    void notePixelChange(std::size_t index, std::uint32_t ms);

    std::size_t pixels_;
    std::vector<Track> light_;
    std::vector<Track> red_;
    std::vector<float> lastLight_;
    // Each pixel's last changes of luminance, a ring of its own, and how
    // many it has had.
    std::vector<std::uint32_t> pixelChanges_;
    std::vector<std::size_t> pixelChangeCount_;
    std::vector<bool> overLimit_;
    std::size_t overLimitCount_ = 0;
    ScreenCount screenLight_;
    ScreenCount screenRed_;
    FlashFigures figures_;
};
