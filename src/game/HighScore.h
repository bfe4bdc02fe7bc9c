#pragma once
// "highscore.vrn": the best total score as decimal text, no sign, no line end.

// Keeps score in the file when it beats the stored one.
void recordHighScore(int score);

// The stored best score; anything but a plain non-negative decimal that fits
// an int counts as 0.
int readHighScore();
