#pragma once
// Every overlay of the program in one stack: the decoration of each presented
// frame, and the first to hear of each event after the display keys.
#include "gfx/Present.h"
#include "overlay/Overlay.h"

#include <SDL.h>

#include <optional>
#include <vector>

// Where an overlay is drawn, bottom first: an overlay of a later layer is
// drawn over those before it and is offered each event before them.
enum class OverlayLayer {
    // The round's flash and the title's disc shown calmly, in place of the
    // frame's own shifted colours: under everything else shown over it.
    CalmFlashes,
    // The pictures' words and plates put right, under every mark.
    PictureWords,
    Guides,
    AwardsPage,
    TitleHint,
    ReplayLabels,
    Scores,
    BestGames,
    Tutorial,
    Volume,
    Paused,
    // The name asked of a new player, and a line on how a game is played.
    Online,
    Options,
    Help,
};

class OverlayStack : public FrameDecoration {
public:
    // An overlay joins the stack at its layer, after those already there.
    void add(Overlay& overlay, OverlayLayer layer);
    void remove(const Overlay& overlay);

    // Offers the input to each overlay, top first, until one uses it up. A
    // release (of a command or a mouse button) is offered to all, and goes
    // where its press went: used up when the press was, else to the game,
    // so that the game never keeps a command held that it saw pressed.
    bool takeInput(const Input& input);
    bool shown() const override;
    void paint(SDL_Surface* presented) const override;
    // Tells every overlay, shown or not, that the game composed a frame.
    void frameComposed();
    // True while a shown overlay asks the game to stand still.
    bool wantPause() const;
    // The overlays shown now, bottom first: what the window shows over the frame.
    std::vector<const Overlay*> shownOverlays() const;
    // The soonest moment a shown overlay changes by itself; none when none will.
    std::optional<Ticks> untilChange() const;

private:
    struct Entry {
        Overlay* overlay;
        OverlayLayer layer;
    };
    // What a press or its release is about: a command or a mouse button.
    struct Press {
        bool button;
        int which;
        bool operator==(const Press& other) const { return button == other.button && which == other.which; }
    };

    static Press pressOf(const Input& input);
    bool offerTopFirst(const Input& input) const;
    bool takeRelease(const Input& input);

    // In drawing order.
    std::vector<Entry> entries_;
    // Presses an overlay used up, whose releases are used up with them.
    std::vector<Press> takenPresses_;
};

// The program's one stack.
OverlayStack& overlayStack();

// Loads the overlays' fonts, puts the program's overlays in the stack and
// shows the stack over every presented frame. Called once, in the data folder.
void startOverlays();

// For the main loop: true when an overlay used the input up.
bool overlaysTakeInput(const Input& input);

// For the pause: true while an overlay asks the game to stand still.
bool overlaysWantPause();

// The overlays shown when a frame was last presented, for the shell to tell
// when what is shown over a standing frame has changed.
void noteOverlaysPresented();
bool overlaysChangedSincePresented();
