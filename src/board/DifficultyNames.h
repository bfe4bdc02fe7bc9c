#pragma once
// The six difficulty levels by name, as the settings page's faces spell them:
// the generator paints them under the faces, the score overlays print them.
#include <array>

constexpr int DifficultyLevels = 6;
constexpr std::array<const char*, DifficultyLevels> DifficultyNames = {"CALM",  "EASY",  "STEADY",
                                                                       "TENSE", "ANGRY", "FURIOUS"};

// A level's name; "?" for a level the game does not have (a hand-edited file).
constexpr const char* difficultyName(int level) {
    return level >= 0 && level < DifficultyLevels ? DifficultyNames[static_cast<unsigned>(level)] : "?";
}
