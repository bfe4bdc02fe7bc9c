/*
 * Turns a ticket into the JSON object the API sends and parses such text back, answering nothing
 * when its size, shape, types or ranges do not fit.
 */
#include "TicketJson.h"

#include "online/BoardApi.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <limits>

namespace {

// Upper-case digits are refused, so an id has one spelling only: "0a" passes for a byte, "0A" does
// not.
bool ticketName(const std::string& id) {
    return id.size() == 2 * boardapi::TicketIdBytes &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c) && !std::isupper(c); });
}

}  // namespace

std::string ticketJson(const GameTicket& ticket) {
    return nlohmann::json{{"ticket", ticket.id}, {"seed", ticket.seed}, {"issued", ticket.issued}}.dump();
}

std::optional<GameTicket> parseTicketJson(const std::string& text) {
    if (text.size() > boardapi::MostJsonBodyBytes) return std::nullopt;
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    const auto id = parsed.find("ticket");
    const auto seed = parsed.find("seed");
    const auto issued = parsed.find("issued");
    if (id == parsed.end() || seed == parsed.end() || issued == parsed.end()) return std::nullopt;
    // The types are checked before any get, which would throw on a mismatch; a seed of -1 or 1.0
    // stops here.
    if (!id->is_string() || !seed->is_number_unsigned() || !issued->is_number_integer()) return std::nullopt;
    if (!ticketName(id->get<std::string>())) return std::nullopt;
    // Read at 64 bits first: 4294967296 is refused here, where a direct cast would wrap it to seed
    // 0.
    const auto seedValue = seed->get<std::uint64_t>();
    if (seedValue > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    return GameTicket{id->get<std::string>(), static_cast<std::uint32_t>(seedValue), issued->get<std::int64_t>()};
}
