#pragma once
// Reduce flashes: while the player asks for it (base/ShellState's
// flashesReduced), the round's flash and the title's flickering disc are
// shown calmly on the presented image. The game draws both as it always
// does, by shifting the colours of its back buffer, and keeps their timing;
// this keeps the frame as it stood just before the shift (base/FlashWatch)
// and presents that frame with a gentle light instead: over a round's end a
// soft mint glow on what the flash lights, swelling and fading once over the
// flash's length, and over the title's disc slow soft rings of warm light.
// Whatever the frame drew after the shift (the awards, the mouse cursor)
// stays on top.
#include "base/FlashWatch.h"
#include "overlay/Overlay.h"

#include <cstdint>
#include <vector>

// The glow's level (of the overlays' 63) at frame `frame` of a round's flash,
// 0 for its first: it swells from 0 and fades back to 0 by the flash's end.
int roundGlowLevel(int frame);

// The level of the title disc's light at `radius` from its centre in frame
// `frame` of the effect: rings drifting outwards slowly, faded in at first.
int discGlowLevel(int radius, int frame);

class CalmFlashes : public Overlay, public FlashWatch {
public:
    void beforeFlash(const SDL_Surface* frame, FlashKind kind) override;
    void afterFlash(const SDL_Surface* frame) override;
    void frameComposed() override;
    // While the last frame composed shifted its colours and the player asks for calm.
    bool shown() const override;
    void paint(SDL_Surface* presented) const override;
    // The frames composed since start-up whose flash was shown calmly.
    long calmFrames() const { return calmFrames_; }

private:
    // One frame's pixels, kept as they were.
    struct KeptFrame {
        int width = 0;
        int height = 0;
        std::vector<std::uint16_t> pixels;
        std::uint16_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    };
    static void keep(const SDL_Surface* frame, KeptFrame& into);
    bool keptFits(const SDL_Surface* presented) const;
    void paintRoundEnd(SDL_Surface* presented) const;
    void paintTitleDisc(SDL_Surface* presented) const;

    KeptFrame before_;
    KeptFrame after_;
    FlashKind kind_ = FlashKind::RoundEnd;
    // The frame being composed shifted its colours, and both sides were kept.
    bool keptThisFrame_ = false;
    // The last frame composed did: what paint shows.
    bool showing_ = false;
    // Frames of the effect shown so far, 0 in its first; an effect is one
    // kind with one end (a new round's flash is a new one).
    int frame_ = 0;
    FlashKind shownKind_ = FlashKind::RoundEnd;
    std::uint32_t shownEnd_ = 0;
    long calmFrames_ = 0;
};

CalmFlashes& calmFlashes();
