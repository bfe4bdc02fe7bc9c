/*
 * Keeps the ticket held for coming games apart from the copy dealt to the game in play, so holding
 * or dropping one leaves that game alone.
 */
#include "base/Ticket.h"

#include "base/Random.h"

namespace {
std::optional<GameTicket> held;
std::optional<TicketDeal> inPlay;
}  // namespace

void holdTicket(const GameTicket& ticket) { held = ticket; }

void dropTicket() { held.reset(); }

void startTicketLuck(const TicketDeal& deal) {
    startLuckFrom(deal.ticket.seed, deal.dealtAt);
    countWallClockFrom(static_cast<std::time_t>(deal.ticket.issued), deal.dealtAt);
}

void dealHeldTicket(bool lesson) {
    if (!held || lesson) {
        inPlay.reset();
        stopCountingWallClock();
        return;
    }
    // One tick reading serves both the reseed timer and the wall clock's origin.
    inPlay = TicketDeal{*held, currentTicks()};
    startTicketLuck(*inPlay);
}

const std::optional<TicketDeal>& ticketInPlay() { return inPlay; }
