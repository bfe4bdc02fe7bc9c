#pragma once
// Drawing one page of the help (overlay/HelpPages) onto the presented image.
#include <SDL.h>

// Page index of count, with its number and the keys that turn and close it.
void paintHelpPage(SDL_Surface* presented, int index, int count);

// Whether the page's rows, laid out with the keys chosen now, end above the
// footer.
bool helpPageFits(int index);
