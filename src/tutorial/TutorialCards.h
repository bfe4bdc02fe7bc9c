#pragma once
// What First steps paints on the presented image: the offer at the title,
// a lesson's card and its marks on the board, the card after a lesson, and
// the list of lessons.
#include "tutorial/Lessons.h"

#include <SDL.h>

class Tutorial;

void paintOffer(SDL_Surface* presented);
void paintLessonMarks(SDL_Surface* presented, const Lesson& lesson);
void paintLessonCard(SDL_Surface* presented, const Tutorial& tutorial);
void paintResultCard(SDL_Surface* presented, const Tutorial& tutorial);
void paintLessonList(SDL_Surface* presented, const Tutorial& tutorial);

// The row of the list of lessons under a point of the game (a lesson's
// index, or lessonCount() for the way out), or -1.
int lessonRowAt(int x, int y);

// The words of the list's last row, and of the card's way on after a lesson.
std::string lessonListExit(bool inLesson);
std::string resultWaysOn(bool won, bool last);
std::string resultOtherWays();

// The list's footer, naming the player's keys: "Up, Down: choose   Return or
// a click: play", then "Escape or T: back".
std::string lessonListChoosingKeys();
std::string lessonListLeavingKeys();
