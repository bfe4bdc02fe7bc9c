#pragma once
// The game and its board server, as the window plays it: the player's name
// asked once, the key kept in the player's folder, a ticket taken in the
// background before each game so that a New game is ranked, and today's
// game on the day's ticket. Nothing is sent unless the player named a
// server (`server = URL` in settings.ini); every request runs on the HTTP
// worker's thread and its answer is picked up by the main loop, so no frame
// waits on the network.
#include <string>

class ReplayRecorder;

// The today key and the name panel answered here: as the window opens,
// server or none.
void connectTodayKey();

// Each game the recorder keeps that was played to its end on a server's
// ticket is copied to the player's unsent/ folder and sent to the board in
// the background; the game-over card shows "Sending...", then the verified
// total and the rank, or the server's reason. What cannot be sent stays in
// unsent/ and goes at the next start.
void sendGamesKeptBy(ReplayRecorder& recorder);

// Starts the online part for the server settings.ini names ("" for none): a
// bad address is one warning on standard error and no server.
void startOnlinePlay(const std::string& server);
// Once a pass of the main loop: the answers that arrived, and the game just
// started (its ticket used up, the next one asked for).
void followOnlinePlay();
// Cuts short what is under way, before the program ends.
void stopOnlinePlay();

// Today's game, as the today key starts it from the title or game over.
void startTodaysGame();

// For tests and tools: waits until an answer has arrived for the next pass
// to take, or none is awaited, at most ms milliseconds. False when none came.
bool waitForOnlineAnswer(long ms);
// The player's key as the online part holds it ("" for none): for tests.
bool onlinePlayerJoined();
