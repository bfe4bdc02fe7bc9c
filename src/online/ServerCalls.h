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

// A finished game's replay, as the server takes it (at most 1 MiB).
constexpr std::size_t MostReplayBytesSent = 1u << 20;
HttpRequest sendGameRequest(const std::string& server, const std::string& key, std::string replay);
HttpRequest verdictRequest(const std::string& server, std::int64_t game);
HttpRequest boardAroundRequest(const std::string& server, const std::string& player);

// What became of a game sent: queued with its number, or not taken. A game
// the server will never take (a refusal in its words) is told from one that
// may be sent again later (no answer, a busy server).
struct SendResult {
    std::int64_t game = 0;
    bool tryAgainLater = false;
    std::string problem;
};
SendResult readSendAnswer(const HttpAnswer& answer);

enum class VerdictStatus { Queued, Verified, Refused, Unknown };
struct Verdict {
    VerdictStatus status = VerdictStatus::Unknown;
    std::string reason;
    long long total = 0;
    std::string player;
    std::string problem;
};
Verdict readVerdictAnswer(const HttpAnswer& answer);

// The player's rank on a board's answer (?around=PLAYER); 0 when not there.
long long readRankAnswer(const HttpAnswer& answer, const std::string& player);

// The words for an answer that is not the one hoped for: no answer, a
// refusal the server explained, or a status alone.
std::string answerProblem(const HttpAnswer& answer);
