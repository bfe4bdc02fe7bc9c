/*
 * Shows the table of best games and runs the watching of a replay from it. Opening copies the
 * source's table into the overlay, and choosing, watching and painting work on that copy until the
 * next opening. Input is offered first to the check for a closed replay window, then to the open
 * table, and last to the scores key that opens it. The notice doubles as state: while it reads
 * Watching, commands and buttons are used up without effect.
 */
#include "overlay/BestGamesOverlay.h"

#include "overlay/BestGamesSource.h"
#include "overlay/ScoresKey.h"
#include "overlay/ScoresPainter.h"

#include <algorithm>

namespace {

constexpr int Earlier = -1;
constexpr int Later = 1;

// The place of the game that ended last; 0 (the best) for an empty table.
int newestGame(const BestGames& games) {
    // On equal end times max_element keeps the first, so the better placed game is chosen.
    const auto newest = std::max_element(games.begin(), games.end(),
                                         [](const BestGame& a, const BestGame& b) { return a.endedAt < b.endedAt; });
    return newest == games.end() ? 0 : static_cast<int>(newest - games.begin());
}

}  // namespace

void BestGamesOverlay::open(TableStart start) {
    const BestGamesSource* source = bestGamesSource();
    // With no source, or one without a table function, the overlay still opens, on an empty table.
    games_ = source != nullptr && source->table ? source->table() : BestGames{};
    chosen_ = start == TableStart::NewestGame ? newestGame(games_) : 0;
    notice_ = TableNotice::None;
    open_ = true;
}

bool BestGamesOverlay::takeInput(const Input& input) {
    // Asked before the open check, so the event is used up even when the table is closed.
    if (takeWatchEnded(input)) return true;
    if (open_) return takeWhileOpen(input);
    if (!input.pressed(Command::Scores) || !atTitleOrGameOver()) return false;
    open(TableStart::BestGame);
    return true;
}

// The replay's window closed: this one goes on.
bool BestGamesOverlay::takeWatchEnded(const Input& input) {
    const SDL_Event& event = input.event;
    if (input.kind != InputKind::Other || event.type != SDL_USEREVENT || event.user.code != ReplayWatchEnded)
        return false;
    const BestGamesSource* source = bestGamesSource();
    const std::string reason = source != nullptr && source->watchEnded ? source->watchEnded() : "";
    // The source has been told of the closing by now; the notice changes only if the table was
    // waiting for it.
    if (notice_ != TableNotice::Watching) return true;
    notice_ = reason.empty() ? TableNotice::None : TableNotice::CannotPlay;
    reason_ = reason;
    return true;
}

// Every command, button and pointer move is used up; while a replay is
// being watched in its own window nothing here answers them.
bool BestGamesOverlay::takeWhileOpen(const Input& input) {
    const bool watching = notice_ == TableNotice::Watching;
    switch (input.kind) {
        case InputKind::CommandPressed:
            if (!watching) takeCommand(input.command);
            return true;
        case InputKind::ButtonPressed:
            if (!watching) takeButton(input.button);
            return true;
        case InputKind::CommandReleased:
        case InputKind::ButtonReleased:
        case InputKind::PointerMoved: return true;
        default: return false;
    }
}

void BestGamesOverlay::takeCommand(Command command) {
    if (command == Command::Scores || command == Command::Menu) open_ = false;
    else if (command == Command::Up) choose(Earlier);
    else if (command == Command::Down) choose(Later);
    else if (command == Command::Release) watchChosen();
}

// The wheel chooses; any other button closes the table.
void BestGamesOverlay::takeButton(Uint8 button) {
    if (button == SDL_BUTTON_WHEELUP) choose(Earlier);
    else if (button == SDL_BUTTON_WHEELDOWN) choose(Later);
    else open_ = false;
}

void BestGamesOverlay::choose(int step) {
    // An empty table would give clamp an upper bound of -1, below its lower bound, which is
    // undefined. With ten games, Later on index 9 asks for 10 and stays at 9.
    if (games_.empty()) return;
    chosen_ = std::clamp(chosen_ + step, 0, static_cast<int>(games_.size()) - 1);
    notice_ = TableNotice::None;
}

void BestGamesOverlay::watchChosen() {
    const BestGamesSource* source = bestGamesSource();
    // Calling an empty std::function throws, so both are tested first.
    if (games_.empty() || source == nullptr || !source->replayPath || !source->watch) return;
    const std::string path = source->replayPath(games_[static_cast<std::size_t>(chosen_)]);
    if (path.empty()) {
        notice_ = TableNotice::ReplayGone;
        return;
    }
    switch (source->watch(path)) {
        case WatchStart::Watching: notice_ = TableNotice::Watching; break;
        // No closing event follows a noted request; a Watching notice here would leave the table
        // deaf to input.
        case WatchStart::Noted: notice_ = TableNotice::None; break;
        case WatchStart::Failed: notice_ = TableNotice::CannotWatch; break;
    }
}

void BestGamesOverlay::paint(SDL_Surface* presented) const {
    paintBestGamesTable(presented, TableView{games_, chosen_, notice_, reason_});
}

BestGamesOverlay& bestGamesOverlay() {
    static BestGamesOverlay overlay;
    return overlay;
}
