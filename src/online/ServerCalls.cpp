/*
 * Builds the requests for joining, tickets, sent games, verdicts and ranks, and turns the server's
 * answers into plain results. Each reader first checks that an answer came with the status it
 * expects, then takes typed fields from the JSON; what does not fit becomes a problem in words, or
 * rank 0, and malformed JSON does not throw. A sent game's number, from readSendAnswer, is what
 * verdictRequest asks about. The browser build keeps the same functions but makes empty requests
 * and reads nothing.
 */
#include "online/ServerCalls.h"

#include "online/BoardApi.h"
#include "online/ServerAddress.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#include <nlohmann/json.hpp>
#endif

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// isalnum is undefined for negative values, which a plain char may hold, hence the cast. In the C
// locale the bytes of an accented letter are refused.
bool nameCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) != 0 || c == ' ' || c == '-' || c == '_' || c == '.';
}

}  // namespace

// Length is counted in bytes and checked first, so an empty name gets the "at least" sentence;
// readJoinAnswer relies on that.
std::string playerNameProblem(const std::string& name) {
    if (name.size() < boardapi::ShortestName)
        return "a name has at least " + std::to_string(boardapi::ShortestName) + " characters";
    if (name.size() > boardapi::LongestName)
        return "a name has at most " + std::to_string(boardapi::LongestName) + " characters";
    if (!std::all_of(name.begin(), name.end(), nameCharacter))
        return "a name has only letters, digits, spaces, - _ and .";
    return "";
}

#ifndef __EMSCRIPTEN__
namespace {

using nlohmann::json;

constexpr const char* JsonType = "application/json";
constexpr const char* ReplayType = "application/octet-stream";
// The HTTP status of a game accepted for checking; boardapi::Queued is the word in a verdict's
// status field.
constexpr long Queued = 202;
constexpr long Found = 200;
// A lower bound, compared with >=, so it covers every status from 500 up.
constexpr long ServerErrors = 500;
constexpr long Created = 201;
constexpr long BadRequest = 400;
constexpr long Unauthorised = 401;
constexpr long Conflict = 409;
constexpr long TooMany = 429;
constexpr long Unavailable = 503;
// An error's words from the server are shown cut to this.
constexpr std::size_t MostReasonLength = 120;

// dump() throws on text that is not valid UTF-8. A name that playerNameProblem accepts in the C
// locale is plain ASCII and cannot cause that.
HttpRequest postJson(const std::string& server, const char* path, const json& body, const std::string& key) {
    HttpRequest request;
    request.method = "POST";
    request.url = serverPathUrl(server, path);
    request.body = body.dump();
    request.contentType = JsonType;
    request.bearer = key;
    return request;
}

// The answer's JSON object, or a discarded value when it holds none.
json answerObject(const HttpAnswer& answer) {
    // The false makes malformed text come back as a discarded value instead of an exception. An
    // array or a bare number is turned into the same value, so callers have one case to test.
    json parsed = json::parse(answer.body, nullptr, false);
    if (!parsed.is_object()) return json(json::value_t::discarded);
    return parsed;
}

// A field that is missing or of another type gives "", because get would throw on the wrong type.
std::string stringField(const json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

// What the server said of a refusal ("error" in its answer), made safe to show.
std::string serverWords(const HttpAnswer& answer) {
    const json object = answerObject(answer);
    std::string words = object.is_discarded() ? "" : stringField(object, "error");
    // Only printable ASCII is kept, and it is filtered before the cut, so the limit counts
    // characters that are shown. Words of 130 such characters become the first 120 and "...".
    words.erase(std::remove_if(words.begin(), words.end(), [](char c) { return c < ' ' || c > '~'; }), words.end());
    if (words.size() > MostReasonLength) words = words.substr(0, MostReasonLength) + "...";
    return words;
}

}  // namespace

// The key is empty because joining is what gives the player one.
HttpRequest joinRequest(const std::string& server, const std::string& name) {
    return postJson(server, boardapi::PlayersPath, json{{"name", name}}, "");
}

HttpRequest ticketRequest(const std::string& server, const std::string& key, const std::string& board) {
    return postJson(server, boardapi::TicketsPath, json{{"board", board}}, key);
}

// For 401, 429 and 503 the fixed sentence wins over the server's own words. For other statuses the
// words come first and the number is the fallback: a 404 with no usable "error" gives "the server
// answered 404".
std::string answerProblem(const HttpAnswer& answer) {
    if (!answer.reached) return "the server did not answer: " + answer.problem;
    const std::string words = serverWords(answer);
    switch (answer.status) {
        case Unauthorised: return "the server does not know this player's key";
        case TooMany: return "the server is busy: try again in a minute";
        case Unavailable: return "the server is busy: try again later";
        default: break;
    }
    if (!words.empty()) return "the server said: " + words;
    return "the server answered " + std::to_string(answer.status);
}

HttpRequest sendGameRequest(const std::string& server, const std::string& key, std::string replay) {
    HttpRequest request;
    request.method = "POST";
    request.url = serverPathUrl(server, boardapi::GamesPath);
    request.body = std::move(replay);
    request.contentType = ReplayType;
    request.bearer = key;
    return request;
}

// The bearer is not set, so the player's key does not go with this request.
HttpRequest verdictRequest(const std::string& server, std::int64_t game) {
    HttpRequest request;
    request.url = serverPathUrl(server, std::string(boardapi::GamesPath) + "/" + std::to_string(game));
    return request;
}

HttpRequest boardAroundRequest(const std::string& server, const std::string& player) {
    HttpRequest request;
    // A name may hold spaces, which cannot stand in an address: "Al B" goes out as Al%20B. The
    // result belongs to libcurl and is freed once copied into the URL; null, on failure, leaves
    // the name empty.
    char* escaped = curl_easy_escape(nullptr, player.c_str(), static_cast<int>(player.size()));
    request.url = serverPathUrl(server, std::string(boardapi::BoardsPath) + "/" + boardapi::AllBoard +
                                            "?around=" + std::string(escaped != nullptr ? escaped : ""));
    curl_free(escaped);
    return request;
}

SendResult readSendAnswer(const HttpAnswer& answer) {
    SendResult result;
    if (answer.reached && answer.status == Queued) {
        const json object = answerObject(answer);
        // end() stands for both no object and no id, so the test below covers the two at once.
        const auto id = object.is_discarded() ? object.end() : object.find("id");
        if (id != object.end() && id->is_number_integer()) {
            result.game = id->get<std::int64_t>();
            return result;
        }
    }
    result.problem = answerProblem(answer);
    // These failures say nothing against the game itself: no answer, a busy or failing server, or
    // a key it does not know. A 400, by contrast, is final.
    result.tryAgainLater = !answer.reached || answer.status == TooMany || answer.status == Unavailable ||
                           answer.status == Unauthorised || answer.status >= ServerErrors;
    return result;
}

Verdict readVerdictAnswer(const HttpAnswer& answer) {
    Verdict verdict;
    const json object =
        answer.reached && answer.status == Found ? answerObject(answer) : json(json::value_t::discarded);
    if (object.is_discarded()) {
        verdict.problem = answerProblem(answer);
        return verdict;
    }
    const std::string status = stringField(object, "status");
    if (status == boardapi::Queued) verdict.status = VerdictStatus::Queued;
    else if (status == boardapi::Verified) verdict.status = VerdictStatus::Verified;
    else if (status == boardapi::Refused) verdict.status = VerdictStatus::Refused;
    // Wrapping the reason as an "error" answer lets serverWords filter and shorten it like any
    // other refusal. The text came from parsed JSON, so it is valid UTF-8 and dump() does not
    // throw.
    HttpAnswer reason;
    reason.body = json{{"error", stringField(object, "reason")}}.dump();
    verdict.reason = serverWords(reason);
    verdict.player = stringField(object, "player");
    const auto total = object.find("total");
    if (total != object.end() && total->is_number_integer()) verdict.total = total->get<long long>();
    // A status word that is missing or unfamiliar leaves Unknown, which counts as a failed
    // reading. A refused game is a proper verdict: its explanation is in reason, and problem stays
    // empty.
    if (verdict.status == VerdictStatus::Unknown) verdict.problem = "the server's verdict could not be read";
    return verdict;
}

long long readRankAnswer(const HttpAnswer& answer, const std::string& player) {
    const json object =
        answer.reached && answer.status == Found ? answerObject(answer) : json(json::value_t::discarded);
    if (object.is_discarded()) return 0;
    const auto entries = object.find("entries");
    if (entries == object.end() || !entries->is_array()) return 0;
    for (const json& entry : *entries) {
        // Names must match exactly. A matching entry without a whole-number rank is passed over
        // and the search goes on.
        if (!entry.is_object() || stringField(entry, "player") != player) continue;
        const auto rank = entry.find("rank");
        if (rank != entry.end() && rank->is_number_integer()) return rank->get<long long>();
    }
    return 0;
}

JoinResult readJoinAnswer(const HttpAnswer& answer) {
    JoinResult result;
    // 409 and 400 are handled before the general case because here they concern the name, which
    // answerProblem does not know.
    if (answer.reached && answer.status == Conflict) {
        result.problem = "that name is taken: choose another";
        return result;
    }
    if (answer.reached && answer.status == BadRequest) {
        // Checking an empty name yields the minimum-length sentence, used when the server gives no
        // words of its own.
        result.problem = "the server refused that name: " + playerNameProblem("");
        const std::string words = serverWords(answer);
        if (!words.empty()) result.problem = "the server refused that name: " + words;
        return result;
    }
    if (!answer.reached || answer.status != Created) {
        result.problem = answerProblem(answer);
        return result;
    }
    const json object = answerObject(answer);
    if (!object.is_discarded()) {
        result.key = stringField(object, "key");
        result.name = stringField(object, "name");
    }
    // The key alone decides success; name may be empty even then.
    if (result.key.empty()) result.problem = "the server's answer held no key";
    return result;
}

TicketResult readTicketAnswer(const HttpAnswer& answer) {
    TicketResult result;
    if (!answer.reached || answer.status != Created) {
        result.problem = answerProblem(answer);
        return result;
    }
    const json object = answerObject(answer);
    const auto seed = object.is_discarded() ? object.end() : object.find("seed");
    const auto issued = object.is_discarded() ? object.end() : object.find("issued");
    GameTicket ticket;
    ticket.id = object.is_discarded() ? "" : stringField(object, "ticket");
    // The end() tests must come before the type tests, which dereference the iterators. A negative
    // or fractional seed is refused here, while issued may be any whole number.
    if (ticket.id.empty() || ticket.id.size() > MostTicketIdLength || seed == object.end() ||
        !seed->is_number_unsigned() || issued == object.end() || !issued->is_number_integer()) {
        result.problem = "the server's ticket could not be read";
        return result;
    }
    const auto seedValue = seed->get<std::uint64_t>();
    // Narrowing would silently change the seed: 4294967296 would become 0 and start a different
    // game from the ticket's.
    if (seedValue > UINT32_MAX) {
        result.problem = "the server's ticket could not be read";
        return result;
    }
    ticket.seed = static_cast<std::uint32_t>(seedValue);
    ticket.issued = issued->get<std::int64_t>();
    result.ticket = ticket;
    return result;
}

#else
// In the browser the page sends and reads every request itself (fetch); the
// window's part makes none and reads none.
namespace {
constexpr const char* PageSends = "the browser's page talks to the board server itself";
}  // namespace

HttpRequest joinRequest(const std::string&, const std::string&) { return HttpRequest{}; }
HttpRequest ticketRequest(const std::string&, const std::string&, const std::string&) { return HttpRequest{}; }
HttpRequest sendGameRequest(const std::string&, const std::string&, std::string) { return HttpRequest{}; }
HttpRequest verdictRequest(const std::string&, std::int64_t) { return HttpRequest{}; }
HttpRequest boardAroundRequest(const std::string&, const std::string&) { return HttpRequest{}; }
std::string answerProblem(const HttpAnswer&) { return PageSends; }
JoinResult readJoinAnswer(const HttpAnswer&) { return JoinResult{"", "", PageSends}; }
TicketResult readTicketAnswer(const HttpAnswer&) { return TicketResult{std::nullopt, PageSends}; }
// tryAgainLater is true so that the game does not count as refused for good.
SendResult readSendAnswer(const HttpAnswer&) { return SendResult{0, true, PageSends}; }
Verdict readVerdictAnswer(const HttpAnswer&) {
    Verdict verdict;
    verdict.problem = PageSends;
    return verdict;
}
long long readRankAnswer(const HttpAnswer&, const std::string&) { return 0; }
#endif
