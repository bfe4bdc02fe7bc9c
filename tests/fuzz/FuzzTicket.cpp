// A ticket as a client reads it from the board server's answer: only a
// whole ticket is taken, and what is taken is written back as it was read.
#include "FuzzSupport.h"

#include "TicketJson.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<GameTicket> ticket = parseTicketJson(std::string(reinterpret_cast<const char*>(data), size));
    if (!ticket) return 0;
    require(printable(ticket->id), "a ticket's name is printable");
    const std::optional<GameTicket> again = parseTicketJson(ticketJson(*ticket));
    require(again && again->id == ticket->id && again->seed == ticket->seed && again->issued == ticket->issued,
            "a ticket taken reads back as it was written");
    return 0;
}
