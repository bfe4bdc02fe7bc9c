#pragma once
// A key as the overlays name it: SDL's name in capitals ("P", "PAUSE",
// "RIGHT SHIFT"), so that a sign names the key the player chose.
#include "platform/KeyCommands.h"

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

// The name in capitals; bytes past ASCII are left as they are.
std::string capitalKeyName(std::string_view name);

// The name with its first letter a capital ("H", "Escape", "Right shift").
std::string titledKeyName(std::string_view name);

// The key the player presses for the command, named in capitals.
std::string keyLabel(KeyCommand command);

// The same, its first letter alone a capital, for a line of text.
std::string keyWord(KeyCommand command);

// A key the shell keeps for itself (a volume key, F11), named as keyWord names one.
std::string keyWordOf(SDLKey key);

// The commands' keys as keyWord names them, with between after each but the last.
std::string keyWords(const std::vector<KeyCommand>& commands, std::string_view between);

// The four moves' keys: "Arrows" while they are the arrow keys, else each named.
std::string arrowKeysWord();

// The six bonus slots' keys: "F1 .. F6" while they follow one another on the
// keyboard, first to last, else each named.
std::string bonusKeysWord();

// The pad's button the player chose for the command ("Button 2", "Start"
// for 7, "Back (6)"); empty when the command has none.
std::string padButtonWord(KeyCommand command);
