/*
 * Keeps the overlays in one list sorted by layer, walked forwards to draw and backwards to offer
 * input, so that what is drawn last is asked first. Presses that an overlay uses up are remembered
 * until their releases come, which are then used up as well. The free functions at the end work on
 * one shared stack: startOverlays fills it, and noteOverlaysPresented stores the list of shown
 * overlays that overlaysChangedSincePresented compares with later.
 */
#include "overlay/OverlayStack.h"

#include "base/Singletons.h"
#include "overlay/CalmFlashes.h"
#include "overlay/GuideLayer.h"
#include "overlay/HelpOverlay.h"
#include "overlay/OnlineOverlay.h"
#include "overlay/OverlayText.h"
#include "overlay/ScoreOverlays.h"
#include "overlay/SignOverlays.h"
#include "overlay/TitleHint.h"
#include "overlay/TitleKeyLine.h"

#include <algorithm>

namespace {

// The overlays shown when a frame was last presented.
std::vector<const Overlay*> lastPresentedLook;

}  // namespace

void OverlayStack::add(Overlay& overlay, OverlayLayer layer) {
    // Stops at the first entry of a later layer, which keeps the list sorted without a sort: with
    // Guides, Scores and Help in place, a second Scores overlay goes in just before Help.
    const auto after = std::find_if(entries_.begin(), entries_.end(), [layer](const Entry& entry) {
        return static_cast<int>(entry.layer) > static_cast<int>(layer);
    });
    // Only a pointer is kept, so an overlay must outlive its entry or be removed first.
    entries_.insert(after, Entry{&overlay, layer});
}

void OverlayStack::remove(const Overlay& overlay) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&overlay](const Entry& entry) { return entry.overlay == &overlay; }),
                   entries_.end());
}

OverlayStack::Press OverlayStack::pressOf(const Input& input) {
    const bool button = input.kind == InputKind::ButtonPressed || input.kind == InputKind::ButtonReleased;
    // The flag keeps a button and a command apart when both have the same number.
    return Press{button, button ? static_cast<int>(input.button) : commandIndex(input.command)};
}

bool OverlayStack::takeInput(const Input& input) {
    // Releases branch off first because offerTopFirst stops at the first overlay that takes the
    // input, and a release has to reach them all.
    if (input.isRelease()) return takeRelease(input);
    const bool taken = offerTopFirst(input);
    if (input.isPress()) {
        // A press the game gets makes any older record of it stale (its
        // release may have been lost with the window's focus).
        const Press press = pressOf(input);
        takenPresses_.erase(std::remove(takenPresses_.begin(), takenPresses_.end(), press), takenPresses_.end());
        // Recorded after the erase above, so a press repeated without its release still leaves one
        // record, which one release clears.
        if (taken) takenPresses_.push_back(press);
    }
    return taken;
}

bool OverlayStack::offerTopFirst(const Input& input) const {
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        if (entry->overlay->takeInput(input)) return true;
    }
    return false;
}

// Every overlay hears the release (one shown while a key is held may hide
// when it is let go); where it goes is decided by its press alone.
bool OverlayStack::takeRelease(const Input& input) {
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) entry->overlay->takeInput(input);
    const auto taken = std::find(takenPresses_.begin(), takenPresses_.end(), pressOf(input));
    // Without a record the press was not used up here, so the release goes on to the game.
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

// PausedSign::shown calls overlaysWantPause, which comes back to this method. Asking pausesGame
// first ends the round there, as the sign keeps the default answer of false; with shown asked
// first, the two would call each other without end.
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
        // A hidden overlay's change would alter nothing on the window, so it does not count.
        if (!entry.overlay->shown()) continue;
        const std::optional<Ticks> change = entry.overlay->untilChange();
        // Of shown overlays answering 300, none and 120, the result is 120.
        if (change && (!soonest || *change < *soonest)) soonest = change;
    }
    return soonest;
}

OverlayStack& overlayStack() {
    static OverlayStack stack;
    return stack;
}

// add does not look for duplicates, so a second call would put the overlays in twice, to be drawn
// and told of each frame twice over.
void startOverlays() {
    loadOverlayFonts();
    overlayStack().add(calmFlashes(), OverlayLayer::CalmFlashes);
    setFlashWatch(&calmFlashes());
    overlayStack().add(guideLayer(), OverlayLayer::Guides);
    overlayStack().add(titleHint(), OverlayLayer::TitleHint);
    // Shares the layer of titleHint and is added after it, so it is drawn over the hint and
    // offered input before it.
    overlayStack().add(titleKeyLine(), OverlayLayer::TitleHint);
    addScoreOverlays(overlayStack());
    overlayStack().add(onlineOverlay(), OverlayLayer::Online);
    overlayStack().add(helpOverlay(), OverlayLayer::Help);
    addSignOverlays(overlayStack());
    setFrameDecoration(&overlayStack());
}

bool overlaysTakeInput(const Input& input) { return overlayStack().takeInput(input); }

bool overlaysWantPause() { return overlayStack().wantPause(); }

void noteOverlaysPresented() { lastPresentedLook = overlayStack().shownOverlays(); }

// Compares which overlays are shown and in what order, not what each of them paints.
bool overlaysChangedSincePresented() { return overlayStack().shownOverlays() != lastPresentedLook; }
