#include "overlay/OverlayStack.h"

#include "app/Shell.h"
#include "base/Singletons.h"
#include "game/Game.h"
#include "overlay/GuideLayer.h"
#include "overlay/HelpOverlay.h"
#include "overlay/OverlayText.h"
#include "overlay/ScoreOverlays.h"
#include "overlay/SignOverlays.h"
#include "overlay/TitleHint.h"

#include <algorithm>

namespace {

bool isPress(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_JOYBUTTONDOWN;
}

bool isRelease(const SDL_Event& event) {
    return event.type == SDL_KEYUP || event.type == SDL_MOUSEBUTTONUP || event.type == SDL_JOYBUTTONUP;
}

// A pad's buttons are told apart by pad and button.
constexpr int ButtonsPerPad = 256;

// The overlays shown when the last frame was presented again by the stack.
std::vector<const Overlay*> lastPresentedLook;

}  // namespace

void OverlayStack::add(Overlay& overlay, OverlayLayer layer) {
    const auto after = std::find_if(entries_.begin(), entries_.end(), [layer](const Entry& entry) {
        return static_cast<int>(entry.layer) > static_cast<int>(layer);
    });
    entries_.insert(after, Entry{&overlay, layer});
}

void OverlayStack::remove(const Overlay& overlay) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&overlay](const Entry& entry) { return entry.overlay == &overlay; }),
                   entries_.end());
}

OverlayStack::Press OverlayStack::pressOf(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: return Press{SDL_KEYDOWN, static_cast<int>(event.key.keysym.sym)};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return Press{SDL_MOUSEBUTTONDOWN, event.button.button};
        default: return Press{SDL_JOYBUTTONDOWN, event.jbutton.which * ButtonsPerPad + event.jbutton.button};
    }
}

bool OverlayStack::takeEvent(const SDL_Event& event) {
    if (isRelease(event)) return takeRelease(event);
    const bool taken = offerTopFirst(event);
    if (isPress(event)) {
        // A press the game gets makes any older record of it stale (its
        // release may have been lost with the window's focus).
        const Press press = pressOf(event);
        takenPresses_.erase(std::remove(takenPresses_.begin(), takenPresses_.end(), press), takenPresses_.end());
        if (taken) takenPresses_.push_back(press);
    }
    return taken;
}

bool OverlayStack::offerTopFirst(const SDL_Event& event) const {
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        if (entry->overlay->takeEvent(event)) return true;
    }
    return false;
}

// Every overlay hears the release (one shown while a key is held may hide
// when it is let go); where it goes is decided by its press alone.
bool OverlayStack::takeRelease(const SDL_Event& event) {
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) entry->overlay->takeEvent(event);
    const auto taken = std::find(takenPresses_.begin(), takenPresses_.end(), pressOf(event));
    if (taken == takenPresses_.end()) return false;
    takenPresses_.erase(taken);
    return true;
}

bool OverlayStack::shown() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& entry) { return entry.overlay->shown(); });
}

void OverlayStack::paint(SDL_Surface* presented) const {
    for (const Entry& entry : entries_) {
        if (entry.overlay->shown()) entry.overlay->paint(presented);
    }
}

void OverlayStack::frameComposed() {
    for (const Entry& entry : entries_) entry.overlay->frameComposed();
}

bool OverlayStack::wantPause() const {
    return std::any_of(entries_.begin(), entries_.end(),
                       // Asked in this order: a sign that shows only while no overlay
                       // pauses the game must not be asked whether it is shown here.
                       [](const Entry& entry) { return entry.overlay->pausesGame() && entry.overlay->shown(); });
}

std::vector<const Overlay*> OverlayStack::shownOverlays() const {
    std::vector<const Overlay*> shown;
    for (const Entry& entry : entries_) {
        if (entry.overlay->shown()) shown.push_back(entry.overlay);
    }
    return shown;
}

std::optional<Ticks> OverlayStack::untilChange() const {
    std::optional<Ticks> soonest;
    for (const Entry& entry : entries_) {
        if (!entry.overlay->shown()) continue;
        const std::optional<Ticks> change = entry.overlay->untilChange();
        if (change && (!soonest || *change < *soonest)) soonest = change;
    }
    return soonest;
}

OverlayStack& overlayStack() {
    static OverlayStack stack;
    return stack;
}

void startOverlays() {
    loadOverlayFonts();
    overlayStack().add(guideLayer(), OverlayLayer::Guides);
    overlayStack().add(titleHint(), OverlayLayer::TitleHint);
    addScoreOverlays(overlayStack());
    overlayStack().add(helpOverlay(), OverlayLayer::Help);
    addSignOverlays(overlayStack());
    setFrameDecoration(&overlayStack());
}

bool overlaysTakeEvent(const SDL_Event& event) {
    if (!overlayStack().takeEvent(event)) return false;
    // A press or release used up (a page turned, the help closed, a held
    // overlay let go) shows at once, also while no frame is being composed,
    // as in a paused game.
    if (isPress(event) || isRelease(event)) presentWithOverlays();
    return true;
}

bool overlaysWantPause() { return overlayStack().wantPause(); }

void presentWithOverlays() {
    presentFrame(game().backBuffer.get(), screen);
    lastPresentedLook = overlayStack().shownOverlays();
}

void presentWhenOverlaysChanged() {
    if (overlayStack().shownOverlays() != lastPresentedLook) presentWithOverlays();
}
