/*
 * Answers the board server's HTTP requests: it parses each one, asks the store, and sends JSON, a
 * replay's bytes or a plain HTML page. install() wires it up, with a handler before routing that
 * charges every request to its client's address. Handlers that issue tickets or queue games call
 * authorised() first, which finds the player and charges a second budget kept per key. A game is
 * only stored here; verification_ is then woken to deal with it, and the client asks for the
 * outcome by id. The routes capture this object, so it must outlive the server's use of them.
 */
#include "Api.h"

#include "BoardPage.h"
#include "Keys.h"
#include "Requests.h"
#include "TicketJson.h"
#include "online/BoardApi.h"

#include "board/DailyBoard.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace {

using nlohmann::json;

// Fixed waits for Retry-After, where no exact time is worked out; the rate limits compute theirs
// from the bucket.
constexpr int QueueFullRetrySeconds = 30;
constexpr int TicketsRetrySeconds = 60;

// dump() throws on a string that is not valid UTF-8; the exception handler set in install() then
// answers 500.
void sendJson(httplib::Response& response, int status, const json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

void sendError(httplib::Response& response, int status, const std::string& why) {
    sendJson(response, status, json{{"error", why}});
}

void sendRetry(httplib::Response& response, int status, int seconds, const std::string& why) {
    response.set_header("Retry-After", std::to_string(seconds));
    sendError(response, status, why);
}

json entryJson(const BoardEntry& entry) {
    return json{{"rank", entry.rank},     {"player", entry.player},         {"total", entry.total},
                {"rounds", entry.rounds}, {"difficulty", entry.difficulty}, {"date", timestampText(entry.playedAt)},
                {"game", entry.game}};
}

// Tells an absent parameter from an empty one: without "limit" the default holds, while "?limit="
// gives an empty text that parseBoardQuery() refuses.
std::optional<std::string> parameter(const httplib::Request& request, const char* name) {
    if (!request.has_param(name)) return std::nullopt;
    return request.get_param_value(name);
}

// Four bytes make eight hexadecimal digits, so the number fits 32 bits exactly: "0000ff10" gives
// 65296.
std::uint32_t randomSeed() { return static_cast<std::uint32_t>(std::stoul(randomHex(4), nullptr, 16)); }

// rfind() from position 0 can match only at the start, so this is a prefix test.
bool loopback(const std::string& address) { return address.rfind("127.", 0) == 0 || address == "::1"; }

}  // namespace

// The store, verification, clock and page are held by reference or pointer, not owned, and must
// outlive this object. A null page means that no browser build is served.
Api::Api(Store& store, Verification& verification, const ServerClock& clock, ApiLimits limits, const PageFolder* page)
    : store_(store),
      verification_(verification),
      clock_(clock),
      limits_(limits),
      page_(page),
      perAddress_(limits.requestsPerAddress),
      perKey_(limits.writesPerKey) {}

std::string Api::clientAddress(const httplib::Request& request) const {
    // The header is believed only when a proxy is configured and the connection comes from this
    // machine. Otherwise a client could write a new address into each request and get a fresh
    // bucket every time.
    if (!limits_.behindProxy || !loopback(request.remote_addr) || !request.has_header("X-Forwarded-For"))
        return request.remote_addr;
    const std::string forwarded = request.get_header_value("X-Forwarded-For");
    // Proxies append to the list, so only the last entry was written by the nearest one; those
    // before it may come from the client. "a, b" gives " b", and the blank is cut off below.
    const std::size_t comma = forwarded.rfind(',');
    const std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
    const std::size_t start = last.find_first_not_of(' ');
    // A last entry that is empty or all blanks falls back to the connection's own address.
    return start == std::string::npos ? request.remote_addr : last.substr(start);
}

// The caller's player, or nothing with 401 (no valid key) or 429 (too many writes) sent.
std::optional<std::int64_t> Api::authorised(const httplib::Request& request, httplib::Response& response) {
    const std::optional<BearerKey> key = parseBearer(request.get_header_value("Authorization"));
    const std::optional<PlayerRecord> player = key ? store_.player(key->player) : std::nullopt;
    // A malformed key, an unknown player and a wrong secret get the same 401, so the answer does
    // not tell which it was. The player can be set only when the key is, so both may be
    // dereferenced after the first test.
    if (!player || !sameHash(sha256Hex(key->secret), player->keyHash)) {
        response.set_header("WWW-Authenticate", "Bearer");
        sendError(response, 401, "a valid key is needed: Authorization: Bearer KEY");
        return std::nullopt;
    }
    // Charged only once the secret has matched, so that requests with a wrong secret cannot use up
    // a player's budget.
    if (const int wait = perKey_.take(std::to_string(player->id))) {
        sendRetry(response, 429, wait, "too many requests for this key");
        return std::nullopt;
    }
    return player->id;
}

// Needs no key, since this is where a player gets one; only the limit per address holds it back.
void Api::addPlayer(const httplib::Request& request, httplib::Response& response) {
    std::string problem;
    const std::optional<std::string> name = parsePlayerRequest(request.body, problem);
    if (!name) return sendError(response, 400, problem);
    const std::string secret = randomHex(boardapi::KeySecretBytes);
    // Only the secret's hash goes to the store. The answer below is the one place the secret is
    // sent, so a lost key cannot be read back.
    const std::optional<std::int64_t> id = store_.addPlayer(*name, sha256Hex(secret), clock_.now());
    if (!id) return sendError(response, 409, "the name is taken");
    sendJson(response, 201, json{{"id", *id}, {"name", *name}, {"key", keyText(*id, secret)}});
}

void Api::addTicket(const httplib::Request& request, httplib::Response& response) {
    const std::optional<std::int64_t> player = authorised(request, response);
    if (!player) return;
    std::string problem;
    const std::optional<std::string> board = parseTicketRequest(request.body, problem);
    if (!board) return sendError(response, 400, problem);
    // The clock is read once, so that the daily seed, the time of issue and the expiry agree even
    // when the request falls on midnight.
    const std::int64_t now = clock_.now();
    // The daily seed depends on the UTC date alone, so that day's tickets share it; for the other
    // board each ticket draws its own.
    const std::uint32_t seed = *board == boardapi::DailyBoard ? dailySeed(utcDateOf(now)) : randomSeed();
    const TicketRecord ticket{randomHex(boardapi::TicketIdBytes),    *player, *board, seed, now,
                              now + boardapi::TicketLifetimeSeconds, 0};
    // A refusal here means the player already holds as many open tickets as the limits allow.
    if (!store_.addTicket(ticket, limits_.ticketsOutstanding, now))
        return sendRetry(response, 429, TicketsRetrySeconds, "too many tickets outstanding: play or let them expire");
    response.status = 201;
    // ticketJson() already gives text; sendJson() would wrap it in quotes as a JSON string.
    response.set_content(ticketJson(GameTicket{ticket.id, ticket.seed, ticket.issued}), "application/json");
}

void Api::addGame(const httplib::Request& request, httplib::Response& response) {
    const std::optional<std::int64_t> player = authorised(request, response);
    if (!player) return;
    // The size is checked before the store is touched, so an oversized replay never takes a place
    // in the queue.
    if (request.body.size() > boardapi::MostReplayBytes) return sendError(response, 413, "a replay is at most 1 MiB");
    const std::optional<std::int64_t> id = store_.queueGame(*player, request.body, clock_.now(), limits_.mostQueued);
    if (!id) return sendRetry(response, 503, QueueFullRetrySeconds, "the queue of games to verify is full");
    // Woken only after the game is stored, so that the verification finds it in the queue.
    verification_.wake();
    // 202 says that the game was accepted, not that it is valid; the client follows the id through
    // showGame().
    sendJson(response, 202, json{{"id", *id}, {"status", boardapi::Queued}});
}

void Api::showGame(const httplib::Request& request, httplib::Response& response) {
    // The route lets through 1 to 18 digits only, so stoll() can neither fail to parse nor
    // overflow.
    const std::optional<GameRecord> game = store_.game(std::stoll(request.matches[1].str()));
    if (!game) return sendError(response, 404, "no such game");
    // The date is the time of play once it is set; while playedAt is 0, the time of arrival stands
    // in for it.
    sendJson(response, 200,
             json{{"id", game->id},
                  {"status", game->status},
                  {"reason", game->reason},
                  {"total", game->total},
                  {"rounds", game->rounds},
                  {"difficulty", game->difficulty},
                  {"frames", game->frames},
                  {"player", game->player},
                  {"board", game->board},
                  {"date", timestampText(game->playedAt != 0 ? game->playedAt : game->arrived)}});
}

void Api::sendReplay(const httplib::Request& request, httplib::Response& response) {
    // The id is kept as text for the file's name. The route admits digits only, so it needs no
    // quoting in the header: 42 gives "vorn-game-42.vrnreplay".
    const std::string id = request.matches[1].str();
    const std::optional<std::string> replay = store_.replay(std::stoll(id));
    if (!replay) return sendError(response, 404, "no such game");
    response.set_header("Content-Disposition", "attachment; filename=\"vorn-game-" + id + ".vrnreplay\"");
    response.set_content(*replay, "application/octet-stream");
}

void Api::showBoard(const httplib::Request& request, httplib::Response& response) {
    const std::optional<std::string> board = parseBoardName(request.matches[1].str(), request.matches[2].str());
    if (!board) return sendError(response, 404, "no such board: all, daily/YYYY-MM-DD or week/YYYY-Www");
    std::string problem;
    const std::optional<BoardQuery> query = parseBoardQuery(
        parameter(request, "difficulty"), parameter(request, "limit"), parameter(request, "around"), problem);
    if (!query) return sendError(response, 400, problem);
    // -1 is passed when the request names no difficulty, as showPage() does too.
    BoardRequest asked{*board, query->difficulty.value_or(-1), query->limit, std::nullopt};
    if (query->around) {
        asked.around = store_.playerNamed(*query->around);
        if (!asked.around) return sendError(response, 404, "no such player");
        // Room for the neighbours on both sides and the player between them: 5 neighbours would
        // make 11 entries. This replaces a limit given in the same request.
        asked.limit = 2 * boardapi::AroundNeighbours + 1;
    }
    json entries = json::array();
    for (const BoardEntry& entry : store_.board(asked)) entries.push_back(entryJson(entry));
    sendJson(response, 200, json{{"board", *board}, {"entries", entries}});
}

void Api::showPage(const httplib::Request&, httplib::Response& response) {
    // The page takes no parameters: it shows the board of all games at its default length.
    const BoardRequest top{boardapi::AllBoard, -1, boardapi::DefaultBoardLimit, std::nullopt};
    response.set_header("Content-Security-Policy", BoardPagePolicy);
    response.set_content(boardPage("Vorn: the best games", store_.board(top), page_ != nullptr),
                         "text/html; charset=utf-8");
}

void Api::install(httplib::Server& server) {
    // Runs before a route is looked up, so requests for unknown paths are charged as well. The two
    // headers are set first so that a 429 carries them too.
    server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        response.set_header("X-Content-Type-Options", "nosniff");
        response.set_header("Referrer-Policy", "no-referrer");
        if (const int wait = perAddress_.take(clientAddress(request))) {
            sendRetry(response, 429, wait, "too many requests from this address");
            return httplib::Server::HandlerResponse::Handled;
        }
        // Unhandled lets the routing go on; Handled above ends the request with the 429 already
        // written.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.Post(boardapi::PlayersPath, [this](const httplib::Request& q, httplib::Response& r) { addPlayer(q, r); });
    server.Post(boardapi::TicketsPath, [this](const httplib::Request& q, httplib::Response& r) { addTicket(q, r); });
    server.Post(boardapi::GamesPath, [this](const httplib::Request& q, httplib::Response& r) { addGame(q, r); });
    // A pattern must match the whole path, so this route does not also catch the "/replay"
    // addresses of the next one.
    server.Get(std::string(boardapi::GamesPath) + "/([0-9]{1,18})",
               [this](const httplib::Request& q, httplib::Response& r) { showGame(q, r); });
    server.Get(std::string(boardapi::GamesPath) + "/([0-9]{1,18})/replay",
               [this](const httplib::Request& q, httplib::Response& r) { sendReplay(q, r); });
    // The period may be missing: "/all" gives "all" and "", "/week/2020-W53" gives "week" and
    // "2020-W53". The pattern is loose, and parseBoardName() decides what is a board.
    server.Get(std::string(boardapi::BoardsPath) + "/([a-z]+)/?([0-9W-]*)",
               [this](const httplib::Request& q, httplib::Response& r) { showBoard(q, r); });
    server.Get("/", [this](const httplib::Request& q, httplib::Response& r) { showPage(q, r); });
    server.Get(BoardPageStylePath, [](const httplib::Request&, httplib::Response& response) {
        response.set_content(boardPageStyle(), "text/css");
    });
    // Called with a null page too, since the routes then explain in words that no page is served.
    installPlayPage(server, page_);
    // What went wrong inside is told to the log, never to the client.
    server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr thrown) {
        // Rethrowing is the way to reach the message inside an exception_ptr.
        try {
            std::rethrow_exception(thrown);
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "vorn-server: %s\n", failure.what());
        }
        sendError(response, 500, "the server failed; try again");
    });
}
