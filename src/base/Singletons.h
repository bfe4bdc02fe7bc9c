#pragma once
// The four objects that live for the whole run, through which the rules
// reach one another. The shell builds them (app/BuildSingletons.h) before
// SDL starts; they are destroyed in the reverse order at process exit.
class Game;
class SoundBank;
class Menu;
class AchievementScreen;

Game& game();
SoundBank& soundBank();
Menu& menu();
AchievementScreen& achievementScreen();
