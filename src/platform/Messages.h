#pragma once
// What the game tells the player on the terminal. Every line it prints
// there, a warning or a reason for leaving, goes through printMessage, so
// that each opens with the game's name and a line among other programs'
// output says whose it is.
#include <string>

// What opens every line the game prints.
constexpr const char* MessagePrefix = "vorn: ";

// Standard error for what went wrong or was left undone; standard output
// only for a report of what went as asked (a replay watched to its end).
enum class MessageStream { Error, Output };

// Prints line, after MessagePrefix and ending the line, as one write.
void printMessage(const std::string& line, MessageStream stream = MessageStream::Error);
