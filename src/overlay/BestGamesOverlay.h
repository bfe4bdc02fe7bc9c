#pragma once
// The table of the ten best games, at the title and at game over: rank,
// total, rounds, difficulty and date. Up and Down choose a game, Return
// watches its replay, the scores key or Escape closes the table. While it is
// open it uses up every key, click and pad press, so the menu behind it
// stands as it was.
#include "overlay/Overlay.h"
#include "platform/BestGames.h"

#include <string>

// The game chosen when the table opens.
enum class TableStart {
    // The best one (from the title).
    BestGame,
    // The game that ended last (from the game-over card), when it is there.
    NewestGame,
};

// A line under the table about the chosen game's replay.
enum class TableNotice {
    None,
    // The chosen game kept no replay, or its file is gone.
    ReplayGone,
    // Its replay plays in a window of its own; this one waits.
    Watching,
    // That window could not be opened.
    CannotWatch,
    // The window opened, but could not play the file; the reason says why.
    CannotPlay,
};

class BestGamesOverlay : public Overlay {
public:
    // Opens with the table as it stands now.
    void open(TableStart start);
    bool takeInput(const Input& input) override;
    bool shown() const override { return open_; }
    void paint(SDL_Surface* presented) const override;

    int chosen() const { return chosen_; }
    const BestGames& games() const { return games_; }
    TableNotice notice() const { return notice_; }
    // Why the replay could not be played, with CannotPlay.
    const std::string& reason() const { return reason_; }

private:
    bool takeWhileOpen(const Input& input);
    void takeCommand(Command command);
    void takeButton(Uint8 button);
    void choose(int step);
    void watchChosen();
    bool takeWatchEnded(const Input& input);

    bool open_ = false;
    int chosen_ = 0;
    BestGames games_;
    TableNotice notice_ = TableNotice::None;
    std::string reason_;
};

BestGamesOverlay& bestGamesOverlay();
