#pragma once
// A ticket as the API hands it out, {"ticket", "seed", "issued"}, and as a
// client reads it back (tests/fuzz, target ticket): the server writes and the
// guided monkey reads through this one pair.
#include "base/Ticket.h"

#include <optional>
#include <string>

std::string ticketJson(const GameTicket& ticket);

// The ticket an answer holds; nothing for anything else.
std::optional<GameTicket> parseTicketJson(const std::string& text);
