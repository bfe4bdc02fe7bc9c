#pragma once
// The guided player as a client of the board server: for each game it takes
// a ticket, plays a whole game headless on it, sends the replay and checks
// that the server verified the total it reached and that its board shows it.
#include <string>

class GuidedPlayer;
class ReplayRecorder;

struct BoardClientOptions {
    std::string server;
    // The file holding the player's key as its one line.
    std::string keyFile;
    int games = 1;
    std::string board = "all";
    // Minutes of game time the player plays well before it lets the columns fill.
    int gameMinutes = 2;
    // False: the games are only played and kept (--replays), for a test to send.
    bool send = true;
};

// 0 when every game was verified with its total and shown on the board;
// otherwise a line on the terminal says what went wrong first.
int playOnServer(const BoardClientOptions& options, GuidedPlayer& player, ReplayRecorder& recorder);
