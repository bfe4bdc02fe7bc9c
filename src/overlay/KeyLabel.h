#pragma once
// A key as the overlays name it: SDL's name in capitals ("P", "PAUSE",
// "RIGHT SHIFT"), so that a sign names the key the player chose.
#include "platform/KeyCommands.h"

#include <SDL.h>

#include <string>
#include <string_view>

// The name in capitals; bytes past ASCII are left as they are.
std::string capitalKeyName(std::string_view name);

// The name with its first letter a capital ("H", "Escape", "Right shift").
std::string titledKeyName(std::string_view name);

// The key the player presses for the command, named in capitals.
std::string keyLabel(KeyCommand command);

// The same, its first letter alone a capital, for a line of text.
std::string keyWord(KeyCommand command);
