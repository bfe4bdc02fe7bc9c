#pragma once
// The four objects that live for the whole run, built in this order before
// SDL starts and destroyed in the reverse order at process exit.
class Game;
class SoundBank;
class Menu;
class AchievementScreen;

// Builds the four objects in the current working directory, each arranging
// for its own destruction at exit, then starts the overlays shown over them.
void constructSingletons();

Game& game();
SoundBank& soundBank();
Menu& menu();
AchievementScreen& achievementScreen();
