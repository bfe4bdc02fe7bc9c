// What a client sends the board server, as the server reads it: a player's
// or a ticket's JSON body, the key of its Authorization header, a board's
// name and its query. The first byte chooses the reader, the rest is the
// text; whatever it holds, a reader takes only what its rules allow.
#include "FuzzSupport.h"

#include "Requests.h"
#include "online/BoardApi.h"

#include <string>

namespace {

constexpr std::size_t LongestProblem = 200;

void requireProblem(const std::string& problem) {
    require(!problem.empty() && printable(problem) && problem.size() <= LongestProblem,
            "a refusal says why in a few words");
}

void readPlayer(const std::string& text) {
    std::string problem;
    const std::optional<std::string> name = parsePlayerRequest(text, problem);
    if (name) require(validPlayerName(*name), "a name taken keeps to the rules of names");
    else requireProblem(problem);
}

void readTicket(const std::string& text) {
    std::string problem;
    const std::optional<std::string> board = parseTicketRequest(text, problem);
    if (board) require(*board == boardapi::AllBoard || *board == boardapi::DailyBoard, "a ticket is for a board");
    else requireProblem(problem);
}

void readKey(const std::string& text) {
    const std::optional<BearerKey> key = parseBearer(text);
    if (key) require(key->player > 0 && key->secret.size() == 2 * boardapi::KeySecretBytes, "a key taken is whole");
}

// "kind/period": the name a board takes is the path it was named by.
void readBoardName(const std::string& text) {
    const std::size_t slash = text.find('/');
    const std::string kind = text.substr(0, slash);
    const std::string period = slash == std::string::npos ? "" : text.substr(slash + 1);
    const std::optional<std::string> board = parseBoardName(kind, period);
    if (board) require(*board == (period.empty() ? kind : kind + "/" + period) && printable(*board), "a board's name");
}

// "difficulty&limit&around", each part present when not empty.
void readBoardQuery(const std::string& text) {
    std::optional<std::string> parts[3];
    std::size_t at = 0;
    for (std::optional<std::string>& part : parts) {
        const std::size_t end = std::min(text.find('&', at), text.size());
        if (at <= text.size() && end > at) part = text.substr(at, end - at);
        at = end + 1;
    }
    std::string problem;
    const std::optional<BoardQuery> query = parseBoardQuery(parts[0], parts[1], parts[2], problem);
    if (!query) return requireProblem(problem);
    require(query->limit >= 1 && query->limit <= boardapi::MostBoardLimit, "a board's length within its limit");
    require(!query->around || validPlayerName(*query->around), "around names a player");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
        case 0: readPlayer(text); break;
        case 1: readTicket(text); break;
        case 2: readKey(text); break;
        case 3: readBoardName(text); break;
        default: readBoardQuery(text); break;
    }
    return 0;
}
