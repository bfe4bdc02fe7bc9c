#pragma once
// The title screen behind the menu: the game's name over a neon sunset. The
// sun sits exactly on the disc where the title's colour effect plays, and is
// bright, so that the effect has colours to shift.
#include "ArtCanvas.h"

namespace art {

Canvas paintTitleScreen();

}  // namespace art
