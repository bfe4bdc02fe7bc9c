#pragma once
// The luck of a game played on a ticket. A board server hands out tickets so
// that no recorded game chooses its own luck: a game started while a ticket
// is held is dealt from the ticket's seed (base/Random's startLuckFrom), and
// its wall clock counts from the ticket's moment (base/Clock), through the
// same seams every game reads; the rules are those of any game. The replay
// keeps the ticket, so that the server knows the luck it played on.
#include "base/Clock.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

struct GameTicket {
    // The server's name of the ticket; empty for a board played without a
    // server (the daily board, offline), which no server ranks.
    std::string id;
    std::uint32_t seed = 0;
    // Seconds since 1970: the game's wall clock reads this at its deal.
    std::int64_t issued = 0;
};

// A ticket as a game was dealt on it: the tick of the game's clock at the
// deal, from which its wall clock counts.
struct TicketDeal {
    GameTicket ticket;
    Ticks dealtAt = 0;
};

// The longest ticket name a replay keeps.
constexpr std::size_t MostTicketIdLength = 64;

// Every game of the player's own started from now on is dealt on `ticket`,
// until another is held or it is dropped. A lesson is never dealt on one.
void holdTicket(const GameTicket& ticket);
void dropTicket();

// Called as each game starts, before its deal: the held ticket's luck for a
// game of the player's own, or none (the wall clock back to the source's).
void dealHeldTicket(bool lesson);

// Puts the ticket's luck in place as it stood at the deal: the generator, its
// table and the counted wall clock.
void startTicketLuck(const TicketDeal& deal);

// The deal of the game in play, when it was started on a ticket.
const std::optional<TicketDeal>& ticketInPlay();
