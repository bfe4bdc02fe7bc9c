#pragma once
// The shapes the game's two small files may have, read from the code that
// writes them: "highscore.vrn" (game/HighScore) and "ach.vrn"
// (achievements/AchievementRecord). Pure logic, so that the unit tests can
// reach it.
#include <string>

namespace filechecks {

// The best score: a positive decimal as "%i" writes it (no sign, no leading
// zero, no line end) that fits an int. The game writes it only when a total
// beats the stored one, so 0 is never written.
bool wellFormedHighScore(const std::string& bytes);

// The achievement record: marker bytes only, one appended per achievement reached.
bool wellFormedAchievementRecord(const std::string& bytes);

// The value of a well-formed best score.
int highScoreValue(const std::string& bytes);

}  // namespace filechecks
