#pragma once
// How First steps learns at start-up what the player has done: the lessons
// kept in the player's folder, and whether any game was ever finished there
// (a best score, or a game among the best games), which decides the offer.
#include <string>

// Connects the lessons' record in the player's folder (the working folder).
void connectLessonRecord(const std::string& path);

// True when the player's folder shows a finished game.
bool playerFinishedAGame();
