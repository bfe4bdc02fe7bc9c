#pragma once
// Drawing one of the help's pictures (overlay/HelpPictures) onto the
// presented image, from the tile, ball and board pictures the game loaded.
#include "overlay/HelpPictures.h"

#include <SDL.h>

// The picture with its top-left corner at (left, top).
void paintHelpPicture(SDL_Surface* presented, HelpPicture picture, int left, int top);
