/*
 * Shows two independent things over the presented frame: an entry for the player's name and a
 * short timed notice. While the entry is open, takeInput hands caught keys to takeTypedKey, which
 * edits the name or reports Return and Escape through the hooks. The owner of the hooks answers by
 * calling nameAwaitingAnswer, askName with a problem, or closeName. The notice lasts a number of
 * composed frames, counted down in frameComposed.
 */
#include "overlay/OnlineOverlay.h"

#include "base/Singletons.h"
#include "board/Geometry.h"
#include "input/InputStage.h"
#include "menu/Menu.h"
#include "overlay/OverlayColours.h"
#include "overlay/OverlayPanel.h"
#include "overlay/OverlayText.h"

#include <algorithm>

namespace {

constexpr int Padding = 10;
constexpr int PanelWidth = ScreenWidth - 2 * Padding;
constexpr int PanelHeight = 120;
constexpr int NoticeTop = 8;
// About four seconds of frames.
constexpr int NoticeFrames = 120;
// The longest name the entry takes: the server's rule.
constexpr std::size_t LongestTypedName = 16;
constexpr FontStyle EntryStyle = FontStyle::Bold;
constexpr const char* NamePrompt = "Your name on the board server:";
constexpr const char* NameKeys = "Return: join     Escape: not now";
constexpr const char* WaitingWords = "Asking the server...";

bool onTitleOrGameOver() {
    const MenuPage page = menu().page();
    return page == MenuPage::Title || page == MenuPage::GameOver;
}

}  // namespace

// Gives 0 for a key that makes no name character. Letters and digits rely on SDL's codes running
// in sequence: SDLK_c is 2 past SDLK_a, giving 'c' or 'C'.
char nameCharacterOf(SDLKey key, bool shifted) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<char>((shifted ? 'A' : 'a') + (key - SDLK_a));
    // A shifted digit falls through to the switch and gives 0; the keypad digits below ignore
    // shift.
    if (key >= SDLK_0 && key <= SDLK_9 && !shifted) return static_cast<char>('0' + (key - SDLK_0));
    if (key >= SDLK_KP0 && key <= SDLK_KP9) return static_cast<char>('0' + (key - SDLK_KP0));
    switch (key) {
        case SDLK_SPACE: return ' ';
        case SDLK_MINUS: return shifted ? '_' : '-';
        case SDLK_KP_MINUS: return '-';
        case SDLK_PERIOD:
        case SDLK_KP_PERIOD: return shifted ? 0 : '.';
        default: return 0;
    }
}

// The typed text is kept, so a player asked again can correct the last name. Clearing waiting_
// lets the keys edit it once more.
void OnlineOverlay::askName(const std::string& problem) {
    asking_ = true;
    waiting_ = false;
    problem_ = problem;
    catchPresses(true);
}

// The entry stays open, but from here only Escape has an effect on it.
void OnlineOverlay::nameAwaitingAnswer() {
    waiting_ = true;
    problem_.clear();
}

void OnlineOverlay::closeName() {
    asking_ = false;
    waiting_ = false;
    problem_.clear();
    catchPresses(false);
}

// A new line replaces the one showing and starts the count afresh.
void OnlineOverlay::notify(const std::string& line) {
    notice_ = line;
    noticeFramesLeft_ = NoticeFrames;
}

// Returns true for every key, so no caught key goes further while the entry is open.
bool OnlineOverlay::takeTypedKey(const Input& input) {
    const SDLKey key = input.key;
    if (key == SDLK_ESCAPE) {
        // Tested before waiting_, so the player can leave while the server is being asked. The
        // entry closes before the hook runs, so a hook that calls askName again isn't undone.
        closeName();
        if (hooks_.nameCancelled) hooks_.nameCancelled();
        return true;
    }
    if (waiting_) return true;
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        // Sending doesn't set waiting_ itself; until nameAwaitingAnswer is called, the entry still
        // takes keys and another Return sends again.
        if (hooks_.nameSent) hooks_.nameSent(typed_);
        return true;
    }
    if (key == SDLK_BACKSPACE) {
        if (!typed_.empty()) typed_.pop_back();
        return true;
    }
    const bool shifted = (input.event.key.keysym.mod & KMOD_SHIFT) != 0;
    const char typed = nameCharacterOf(key, shifted);
    // A seventeenth character is dropped, not put in place of the last.
    if (typed != 0 && typed_.size() < LongestTypedName) typed_ += typed;
    // What was wrong with the name sent is gone once it changes.
    if (typed != 0) problem_.clear();
    return true;
}

bool OnlineOverlay::takeInput(const Input& input) {
    if (asking_) {
        if (input.kind == InputKind::KeyCaught) return takeTypedKey(input);
        // The pad and the pointer have no letters: the entry keeps them from the game.
        return input.kind != InputKind::Window && input.kind != InputKind::Quit;
    }
    // On other pages the press isn't claimed and no hook is called.
    if (input.pressed(Command::Today) && onTitleOrGameOver()) {
        if (hooks_.todayAsked) hooks_.todayAsked();
        return true;
    }
    // The release is claimed on whatever page is showing, so one whose press was taken above
    // doesn't go on alone.
    return input.released(Command::Today);
}

bool OnlineOverlay::shown() const { return asking_ || noticeFramesLeft_ > 0; }

void OnlineOverlay::paintNameEntry(SDL_Surface* presented) const {
    const int left = ScreenWidth / 2 - PanelWidth / 2;
    const int top = ScreenHeight / 2 - PanelHeight / 2;
    drawOverlayPanel(presented, makeRect(left, top, PanelWidth, PanelHeight));
    const int lineHeight = overlayLineHeight(EntryStyle);
    int y = top + Padding;
    drawCentredOverlayText(presented, ScreenWidth / 2, y, NamePrompt, overlaycolour::Text, EntryStyle);
    y += lineHeight + Padding / 2;
    // The underscore stands for the cursor and is never part of typed_.
    const std::string entry = waiting_ ? WaitingWords : typed_ + "_";
    drawCentredOverlayText(presented, ScreenWidth / 2, y, entry, overlaycolour::Lit, EntryStyle);
    y += lineHeight + Padding / 2;
    if (!problem_.empty()) drawCentredOverlayText(presented, ScreenWidth / 2, y, problem_, overlaycolour::Plus);
    // The problem's row is stepped over even when empty, so the key hints stay in place when a
    // problem appears or goes.
    y += lineHeight;
    drawCentredOverlayText(presented, ScreenWidth / 2, y, NameKeys, overlaycolour::TextDim);
}

void OnlineOverlay::paintNotice(SDL_Surface* presented) const {
    // The panel fits its line, up to the screen less a margin on each side: a text 100 pixels wide
    // gets a panel of 120.
    const int width = std::min(ScreenWidth - 2 * Padding, overlayTextWidth(notice_, EntryStyle) + 2 * Padding);
    const int height = overlayLineHeight(EntryStyle) + Padding / 2;
    drawOverlayPanel(presented, makeRect(ScreenWidth / 2 - width / 2, NoticeTop, width, height));
    drawCentredOverlayText(presented, ScreenWidth / 2, NoticeTop + Padding / 4, notice_, overlaycolour::Lit,
                           EntryStyle);
}

void OnlineOverlay::paint(SDL_Surface* presented) const {
    if (noticeFramesLeft_ > 0) paintNotice(presented);
    // Painted last, so the entry lies on top wherever the two overlap.
    if (asking_) paintNameEntry(presented);
}

// Counting here and not in paint ties the notice's life to composed frames, however often it is
// painted.
void OnlineOverlay::frameComposed() {
    if (noticeFramesLeft_ > 0) --noticeFramesLeft_;
}

OnlineOverlay& onlineOverlay() {
    // Built on the first call and shared by all callers.
    static OnlineOverlay overlay;
    return overlay;
}
