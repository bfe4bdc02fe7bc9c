#pragma once
// Drawing the three score overlays onto the presented image: the numbers of
// the game in play, the game-over card and the table of the best games.
#include "overlay/BestGamesOverlay.h"
#include "platform/BestGames.h"

#include <SDL.h>

#include <cstdint>
#include <string>

struct ScoreNumbers {
    int round = 1;
    int points = 0;
    int target = 0;
    int total = 0;
    const char* difficulty = "";
    int best = 0;
};

struct GameOverSummary {
    int total = 0;
    int rounds = 0;
    bool newBest = false;
    // What the board server made of the game ("" when it was not sent).
    std::string online;
};

struct TableView {
    const BestGames& games;
    int chosen = 0;
    TableNotice notice = TableNotice::None;
    // Why the replay could not be played, with TableNotice::CannotPlay.
    std::string reason;
};

void paintScoreNumbers(SDL_Surface* presented, const ScoreNumbers& numbers);
void paintGameOverCard(SDL_Surface* presented, const GameOverSummary& summary);
void paintBestGamesTable(SDL_Surface* presented, const TableView& view);

// The day a game ended, in the player's local time: "2024-05-01".
std::string bestGameDay(std::int64_t secondsSince1970);

// The name of the key that opens the best games, as the player chose it
// ("TAB" by default), for the overlays' hints.
std::string scoresKeyLabel();

// The keys that start a new game from the game-over menu, which opens with no
// item chosen: "RIGHT, THEN RETURN: NEW GAME".
std::string gameOverNewGameKeys();

// The best games' footer, naming the player's keys: "UP, DOWN: CHOOSE
// RETURN: WATCH", then "TAB OR ESCAPE CLOSES".
std::string bestGamesChoosingKeys();
std::string bestGamesClosingKeys();
