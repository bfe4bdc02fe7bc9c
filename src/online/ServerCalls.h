#pragma once
// What the game asks its board server and what it makes of the answers: the
// API of the server's docs, as requests for the HTTP worker and as plain
// values from its answers. Pure: no thread, no network.
#include "base/Ticket.h"
#include "online/HttpWorker.h"

#include <optional>
#include <string>

// The server's rule for a player's name: 3 to 16 letters, digits, spaces,
// '-', '_' and '.'. Why a name breaks it, in words, or "" when it keeps it.
std::string playerNameProblem(const std::string& name);
constexpr std::size_t ShortestPlayerName = 3;
constexpr std::size_t LongestPlayerName = 16;

// The boards a ticket is taken for.
constexpr const char* AllTimeBoard = "all";
constexpr const char* DailyBoard = "daily";

HttpRequest joinRequest(const std::string& server, const std::string& name);
HttpRequest ticketRequest(const std::string& server, const std::string& key, const std::string& board);

struct JoinResult {
    std::string key;
    std::string name;
    // Why the player could not join, in words: "" when key is set.
    std::string problem;
};
JoinResult readJoinAnswer(const HttpAnswer& answer);

struct TicketResult {
    std::optional<GameTicket> ticket;
    std::string problem;
};
TicketResult readTicketAnswer(const HttpAnswer& answer);

// The words for an answer that is not the one hoped for: no answer, a
// refusal the server explained, or a status alone.
std::string answerProblem(const HttpAnswer& answer);
