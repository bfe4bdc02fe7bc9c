/*
 * Plays games with the guided player against a board server and checks that the server agrees with
 * the result. playOnServer opens one Session and hands it to playAndCheck for each game, which
 * takes a ticket, plays, reads the replay the recorder saved last, submits it, waits for the
 * verdict and looks the player up on the board. Each step needs what the one before it returned,
 * so the order is fixed. Failures travel as exceptions up to playOnServer, so the first one ends
 * the run and the remaining games are not played.
 */
#include "BoardClient.h"

#include "GuidedPlayer.h"

#include "TicketJson.h"
#include "online/BoardApi.h"

#include "app/FrameTimer.h"
#include "base/Singletons.h"
#include "base/Ticket.h"
#include "game/Game.h"
#include "menu/Menu.h"
#include "replay/ReplayRecorder.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace {

using nlohmann::json;

// A verification waits at most this many looks, this far apart.
constexpr int MostStatusLooks = 1200;
// 1200 looks 100 ms apart make 120 seconds of sleeping, with the time the requests take on top.
constexpr auto StatusLookEvery = std::chrono::milliseconds(100);
constexpr int MinuteOfFrames = 60 * FramesPerSecond;
// Columns filled by calls every 800 ms die well within ten minutes.
constexpr int MostFramesToFill = 10 * MinuteOfFrames;

class ServerFailure : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string keyFrom(const std::string& path) {
    std::ifstream in(path);
    std::string key;
    // A file that does not open, an empty file and a blank first line all end here; anything after
    // the first line is ignored.
    if (!std::getline(in, key) || key.empty()) throw ServerFailure("no key in " + path);
    return key;
}

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The missing answer must be ruled out first, because reading the status or body of an empty
// result would dereference null.
json expectJson(const httplib::Result& result, int status, const std::string& what) {
    if (!result) throw ServerFailure(what + ": no answer (" + httplib::to_string(result.error()) + ")");
    if (result->status != status)
        throw ServerFailure(what + ": status " + std::to_string(result->status) + ", " + result->body);
    // With exceptions turned off, bad JSON comes back as a discarded value, so the error can quote
    // the body received.
    const json parsed = json::parse(result->body, nullptr, false);
    if (parsed.is_discarded()) throw ServerFailure(what + ": not JSON: " + result->body);
    return parsed;
}

class Session {
public:
    Session(const std::string& server, std::string key) : client_(server) {
        client_.set_bearer_token_auth(key.c_str());
        // A read that takes longer gives an empty result, which expectJson reports as no answer.
        client_.set_read_timeout(std::chrono::seconds(30));
    }

    GameTicket takeTicket(const std::string& board) {
        const httplib::Result answer =
            client_.Post(boardapi::TicketsPath, json{{"board", board}}.dump(), "application/json");
        // Called here only for its exception: under this condition it cannot return. A good body
        // goes to parseTicketJson as raw text.
        if (!answer || answer->status != 201) expectJson(answer, 201, "a ticket");
        const std::optional<GameTicket> ticket = parseTicketJson(answer->body);
        if (!ticket) throw ServerFailure("a ticket the client cannot read: " + answer->body);
        return *ticket;
    }
    std::int64_t submit(const std::string& replay) {
        const json queued =
            expectJson(client_.Post(boardapi::GamesPath, replay, "application/octet-stream"), 202, "the game sent");
        return queued.at("id").get<std::int64_t>();
    }
    json verdict(std::int64_t id) {
        const std::string path = std::string(boardapi::GamesPath) + "/" + std::to_string(id);
        for (int look = 0; look < MostStatusLooks; ++look) {
            json status = expectJson(client_.Get(path.c_str()), 200, "the game's status");
            // Any status but Queued counts as final, refusals included; the caller judges which
            // one it is.
            if (status.at("status") != boardapi::Queued) return status;
            std::this_thread::sleep_for(StatusLookEvery);
        }
        throw ServerFailure("game " + std::to_string(id) + " is still queued");
    }
    json boardAround(const std::string& board, const std::string& player) {
        const httplib::Params around{{"around", player}};
        const std::string path = std::string(boardapi::BoardsPath) + "/" + board;
        return expectJson(client_.Get(path.c_str(), around, httplib::Headers{}), 200, "the board");
    }

private:
    httplib::Client client_;
};

// The total the game reached: played well for a while from the title or
// game over, then to its end.
int playOneGame(GuidedPlayer& player, const GameTicket& ticket, int gameMinutes) {
    // The ticket is held only across the start of the game, so it must be in place before
    // startNewGame and is dropped straight after.
    holdTicket(ticket);
    player.startNewGame();
    dropTicket();
    // INT_MAX leaves the frame limit or an open menu to end this stretch, so the false it then
    // returns is expected. The limit counts on from the frames of earlier games.
    player.playUntilTotal(INT_MAX, player.framesPlayed() + gameMinutes * MinuteOfFrames);
    if (!player.letColumnsFill(MostFramesToFill)) throw ServerFailure("the game did not reach a game over");
    return game().totalScore;
}

void checkShown(Session& session, const json& verdict, int total, const std::string& board) {
    const std::string name = verdict.at("player");
    const json shown = session.boardAround(board, name);
    for (const json& entry : shown.at("entries")) {
        if (entry.at("player") != name) continue;
        // The board may show a better game by the same player: with a total of 700, an entry of
        // 900 passes and one of 500 fails.
        if (entry.at("total").get<int>() >= total) return;
        throw ServerFailure("the board shows " + entry.at("total").dump() + " for " + name + ", below " +
                            std::to_string(total));
    }
    throw ServerFailure("the board does not show " + name);
}

void playAndCheck(Session& session, const BoardClientOptions& options, GuidedPlayer& player, ReplayRecorder& recorder,
                  int number) {
    const GameTicket ticket = session.takeTicket(options.board);
    const int total = playOneGame(player, ticket, options.gameMinutes);
    // Without sending, the ticket is still taken from the server, but the replay stays on disk and
    // no verdict is asked for.
    if (!options.send) {
        std::printf("vorn-monkey: game %d of %d: total %d, kept in %s\n", number, options.games, total,
                    recorder.lastSaved().c_str());
        return;
    }
    const std::string replay = readWhole(recorder.lastSaved());
    const std::int64_t id = session.submit(replay);
    const json verdict = session.verdict(id);
    if (verdict.at("status") != boardapi::Verified)
        throw ServerFailure("game " + std::to_string(id) + " refused: " + verdict.at("reason").get<std::string>());
    // Being verified is not enough: a different total means the server's reckoning of the replay
    // departed from the game played here.
    if (verdict.at("total").get<int>() != total)
        throw ServerFailure("game " + std::to_string(id) + " verified with " + verdict.at("total").dump() +
                            ", the game reached " + std::to_string(total));
    checkShown(session, verdict, total, boardapi::AllBoard);
    std::printf("vorn-monkey: game %d of %d: game %lld verified, total %d, %lld rounds, %lld frames\n", number,
                options.games, static_cast<long long>(id), total, verdict.at("rounds").get<long long>(),
                verdict.at("frames").get<long long>());
    // Shows each result at once even when the output is piped, as the next game can take long.
    std::fflush(stdout);
}

}  // namespace

int playOnServer(const BoardClientOptions& options, GuidedPlayer& player, ReplayRecorder& recorder) {
    try {
        // Built inside the try, so an unreadable key is reported like any server failure.
        Session session(options.server, keyFrom(options.keyFile));
        for (int game = 1; game <= options.games; ++game) playAndCheck(session, options, player, recorder, game);
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vorn-monkey: %s\n", failure.what());
        return 1;
    }
}
