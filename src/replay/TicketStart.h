#pragma once
// What a board server asks of a recorded game before it plays it: that the
// game it starts from is its ticket's deal. The replay's saved start is
// dealt afresh from the ticket (the same rules, the same board around it)
// and must come out the same, and none of the start's clocks may lie further
// past the deal than any game leaves them, so that neither the luck nor the
// pace of the game was chosen by the file.
#include "replay/ReplayFile.h"

#include <string>

// The most a clock of the start (the next ball's moment, a timer's end, the
// first recorded pass) lies past the deal in any game played.
constexpr Ticks MostClockLeadAtDeal = 60 * TicksPerSecond;

// Puts the game in the replay's start on the way; false, with problem
// saying why, when the start is not its ticket's deal (or has no ticket).
bool startIsTicketDeal(const Replay& replay, std::string& problem);
