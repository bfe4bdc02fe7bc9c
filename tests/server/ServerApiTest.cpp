// The board server over real HTTP on the loopback, against a real store:
// the servers are started by tests/server/api.sh (on SQLite or PostgreSQL),
// which names them in the environment. Games are played here, headless, on
// the server's own tickets, and edited into each refusal the server makes.
#include "Requests.h"
#include "TicketJson.h"
#include "online/BoardApi.h"

#include "GameState.h"
#include "HeadlessEnvironment.h"
#include "HeadlessSession.h"
#include "ScriptLines.h"
#include "ScriptRunner.h"
#include "TicketGames.h"

#include "app/FrameTimer.h"
#include "base/GameTap.h"
#include "base/Singletons.h"
#include "base/Ticket.h"
#include "board/DailyBoard.h"
#include "menu/Menu.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplayStream.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Drives running board servers as a client would: a test joins as a new player, takes a ticket,
// plays a headless game on it in this process, turns the replay into file bytes, posts them and
// polls until the game is no longer queued. The tests of one server share its store, so player
// names are made unique and boards may hold entries of other tests. Games are cut short or edited
// before posting to bring out refusals. Expired tickets, real time and small limits are tried
// against servers of their own, since those settings would spoil the other tests.
const auto* const headlessGame = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment("vorn-server-tests"));

// An unset variable reads as an empty string, because building a std::string from a null pointer
// is undefined.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// std::stoi throws on text that holds no number, so a limit the environment does not name fails
// the test instead of passing as zero.
int limitFromEnvironment(const char* name) { return std::stoi(environment(name)); }

// A verification is looked at this often, this many times at most.
constexpr int MostStatusLooks = 600;
// 600 looks with 100 ms of sleep between them give a verification about 60 seconds, plus the time
// of the requests themselves.
constexpr auto StatusLookEvery = std::chrono::milliseconds(100);

// The default values are what newPlayer returns when joining failed: id 0 and no key, so the
// requests that follow go out without authorization.
struct Player {
    std::int64_t id = 0;
    std::string name;
    std::string key;
};

// One HTTP client with the request paths the tests repeat. The helpers record a failed expectation
// and return a placeholder instead of throwing on a refused request, so the caller runs on and
// must expect id 0, a default ticket or null JSON.
class Server {
public:
    // The timeout bounds the wait for an answer; when it runs out the result holds no response and
    // tests false.
    explicit Server(const std::string& url) : client_(url) { client_.set_read_timeout(std::chrono::seconds(30)); }

    // An empty key sends no Authorization header at all, which is how a player joins and how the
    // missing key is tested. The result must be tested before it is dereferenced, since a failed
    // connection leaves it without a response.
    httplib::Result post(const std::string& path, const std::string& body, const std::string& key = "") {
        httplib::Headers headers;
        if (!key.empty()) headers.emplace("Authorization", "Bearer " + key);
        return client_.Post(path.c_str(), headers, body, "application/json");
    }
    httplib::Result get(const std::string& path) { return client_.Get(path.c_str()); }

    Player newPlayer(const std::string& name) {
        const httplib::Result answer = post(boardapi::PlayersPath, json{{"name", name}}.dump());
        EXPECT_TRUE(answer && answer->status == 201) << name << ": " << (answer ? answer->body : "no answer");
        if (!answer || answer->status != 201) return {};
        const json body = json::parse(answer->body);
        return Player{body.at("id").get<std::int64_t>(), body.at("name"), body.at("key")};
    }
    // Goes through parseTicketJson, so a ticket the server writes in a form that function cannot
    // read fails here too.
    GameTicket ticket(const Player& player, const std::string& board = boardapi::AllBoard) {
        const httplib::Result answer = post(boardapi::TicketsPath, json{{"board", board}}.dump(), player.key);
        EXPECT_TRUE(answer && answer->status == 201) << (answer ? answer->body : "no answer");
        const std::optional<GameTicket> read = answer ? parseTicketJson(answer->body) : std::nullopt;
        EXPECT_TRUE(read.has_value());
        return read.value_or(GameTicket{});
    }
    // 202 says only that the game was taken into the queue; whether it is any good comes later
    // from verdict. Returns 0 when it was not taken.
    std::int64_t submit(const Player& player, const std::string& replay) {
        const httplib::Result answer = post(boardapi::GamesPath, replay, player.key);
        EXPECT_TRUE(answer && answer->status == 202) << (answer ? answer->body : "no answer");
        return answer && answer->status == 202 ? json::parse(answer->body).at("id").get<std::int64_t>() : 0;
    }
    // Polls until the status is something other than queued. Every way out yields an object with a
    // "status", "missing" and "still queued" being made up here, so callers can read that field
    // without checking and see in the failure message what happened.
    json verdict(std::int64_t id) {
        for (int look = 0; look < MostStatusLooks; ++look) {
            const httplib::Result answer = get(std::string(boardapi::GamesPath) + "/" + std::to_string(id));
            if (!answer || answer->status != 200) return json{{"status", "missing"}};
            const json status = json::parse(answer->body);
            if (status.at("status") != boardapi::Queued) return status;
            std::this_thread::sleep_for(StatusLookEvery);
        }
        return json{{"status", "still queued"}};
    }
    // The path may carry a query, as in "all?limit=5". On failure the result is null JSON, on
    // which a caller's at("entries") throws and ends the test.
    json board(const std::string& path) {
        const httplib::Result answer = get(std::string(boardapi::BoardsPath) + "/" + path);
        EXPECT_TRUE(answer && answer->status == 200) << path << ": " << (answer ? answer->body : "no answer");
        return answer && answer->status == 200 ? json::parse(answer->body) : json{};
    }

private:
    httplib::Client client_;
};

// Built on first use, inside a test, and then shared by the tests that need no special server
// settings.
Server& mainServer() {
    static Server server(environment("VORN_SERVER"));
    return server;
}

// The clock part keeps names apart between runs on the same store, the counter within one run. The
// name must stay within the server's 16 characters: "Other" with five clock digits, the dot and a
// two-digit counter takes 5 + 5 + 1 + 2 = 13.
std::string uniqueName(const std::string& stem) {
    static int made = 0;
    return stem + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 100000) + "." +
           std::to_string(++made);
}

// A file that cannot be opened reads as an empty string.
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A game on the ticket, played from the title: balls called into the columns
// until they die (about a minute of play), or left after `leftAfterFrames`.
Replay playOnTicket(const GameTicket& ticket, int leftAfterFrames = 0) {
    // The limit is tested after each round of 25 frames, so leaving comes slightly late: with 200,
    // rounds 0 to 8 are run, 9 * 25 = 225 frames, and the loop breaks at 8 * 25 >= 200. With 0
    // only the game over or the 400 calls end it, the latter at 10000 frames.
    return recordOnTicket(ticket, VORN_VERSION, [leftAfterFrames](ScriptRunner& runner) {
        constexpr int MostCalls = 400;
        for (int call = 0; call < MostCalls && !menu().gameOverMode; ++call) {
            runLines(runner, {"key q", "frames 25"});
            if (leftAfterFrames > 0 && call * 25 >= leftAfterFrames) break;
        }
    });
}

// Goes through a real file because saveReplay writes to a path. The bytes are read back before the
// file is removed, and the unique name keeps one replay from landing on another.
std::string fileOf(const Replay& replay) {
    const std::string path = (fs::temp_directory_path() / ("vorn-server-test-" + uniqueName("r"))).string();
    std::string problem;
    EXPECT_TRUE(saveReplay(path, replay, problem)) << problem;
    const std::string bytes = readWhole(path);
    fs::remove(path);
    return bytes;
}

// The recorded passes with the first key pressed another key.
std::vector<std::uint8_t> otherFirstKey(const std::vector<std::uint8_t>& passes) {
    // Decodes the stream and encodes it again item by item, so the result is still well formed and
    // differs in one key alone. The refusal then has to come from playing the game, not from
    // reading the file.
    ReplayReader reader(passes);
    ReplayWriter writer;
    ReplayItem item;
    bool changed = false;
    while (reader.next(item)) {
        switch (item.op) {
            case ReplayOp::Pass: writer.pass(); break;
            case ReplayOp::Ticks: writer.ticks(static_cast<Ticks>(item.value)); break;
            case ReplayOp::Wall: writer.wall(static_cast<std::time_t>(item.value)); break;
            case ReplayOp::Pointer: writer.pointer(item.point); break;
            case ReplayOp::Frame: writer.frame(static_cast<std::uint16_t>(item.value)); break;
            case ReplayOp::End: writer.end(); break;
            case ReplayOp::Event:
                // The flag confines the change to the first key press; later ones are copied as
                // they were.
                if (!changed && item.event.type == SDL_KEYDOWN) {
                    item.event.key.keysym.sym = SDLK_e;
                    changed = true;
                }
                writer.event(item.event);
                break;
        }
        if (item.op == ReplayOp::End) break;
    }
    // Without a key press the replay would come back unedited, and its case would test nothing.
    EXPECT_TRUE(changed) << "the game holds a key to change";
    return writer.takeBytes();
}

// Submits and waits for the verdict, which must be a refusal. A verdict without a reason gives an
// empty text, so the caller's comparison with the expected words fails as well.
std::string reasonOf(Server& server, const Player& player, const std::string& replay) {
    const json verdict = server.verdict(server.submit(player, replay));
    EXPECT_EQ(verdict.at("status"), boardapi::Refused) << verdict.dump();
    return verdict.value("reason", "");
}

// rfind from position 0 can match only at the very start, so the rest of the text is not searched.
bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

}  // namespace

// A name of 3 to 16 letters, digits, spaces, '-', '_' and '.', unique in any
// case; a key of 256 bits after the player's id, shown once.
TEST(Players, TakeAValidUnusedNameAndGetAKey) {
    Server& server = mainServer();
    const std::string name = uniqueName("Ann");
    const Player ann = server.newPlayer(name);
    EXPECT_EQ(ann.name, name);
    // The key reads as the id, a dot and the secret in two characters a byte: player 12 gets "12."
    // and then the secret.
    EXPECT_EQ(ann.key.substr(0, ann.key.find('.')), std::to_string(ann.id));
    EXPECT_EQ(ann.key.size() - ann.key.find('.') - 1, 2 * boardapi::KeySecretBytes);
    struct Case {
        std::string body;
        int status;
    };
    std::string upper = name;
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char can hold.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The same name in capitals is taken, a conflict, while the others are malformed: one letter
    // too few, one too many, characters outside the allowed set, a number for a name, JSON cut
    // short and JSON that is no object.
    const std::vector<Case> cases{
        {json{{"name", upper}}.dump(), 409},
        {json{{"name", "ab"}}.dump(), 400},
        {json{{"name", std::string(17, 'a')}}.dump(), 400},
        {json{{"name", "a<b>c"}}.dump(), 400},
        {json{{"name", "caf\xc3\xa9"}}.dump(), 400},
        {json{{"name", 12345}}.dump(), 400},
        {"{\"name\": ", 400},
        {"[\"Ann\"]", 400},
    };
    for (const Case& c : cases) {
        const httplib::Result answer = server.post(boardapi::PlayersPath, c.body);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status) << c.body << ": " << answer->body;
    }
}

TEST(Players, EveryWriteButJoiningNeedsTheirKey) {
    Server& server = mainServer();
    const Player ann = server.newPlayer(uniqueName("Key"));
    std::string wrong = ann.key;
    // Changes the last character to one it surely was not, so the id and the length stay right and
    // only the secret is wrong.
    wrong.back() = wrong.back() == '0' ? '1' : '0';
    const std::string ticket = json{{"board", "all"}}.dump();
    // No key, a wrong secret, a secret of the wrong form and a right key with one character too
    // many. Both paths get a ticket request as body, so the games path must answer for the key
    // before it judges the body.
    for (const std::string& key : {std::string(), wrong, std::string("1.abc"), ann.key + "0"}) {
        for (const char* path : {boardapi::TicketsPath, boardapi::GamesPath}) {
            const httplib::Result answer = server.post(path, ticket, key);
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->status, 401) << path << " with key \"" << key << "\"";
        }
    }
}

// Every player of a day plays that day's board: the seed from the date.
TEST(Tickets, TheDailyBoardIsTheSameForEveryPlayerOfTheDay) {
    Server& server = mainServer();
    const GameTicket first = server.ticket(server.newPlayer(uniqueName("Day")), boardapi::DailyBoard);
    const GameTicket second = server.ticket(server.newPlayer(uniqueName("Day")), boardapi::DailyBoard);
    // The two tickets may fall on either side of midnight UTC, and then their seeds rightly
    // differ.
    if (daysSince1970(utcDateOf(first.issued)) == daysSince1970(utcDateOf(second.issued))) {
        EXPECT_EQ(first.seed, second.seed);
    }
    EXPECT_EQ(first.seed, dailySeed(utcDateOf(first.issued)));
    EXPECT_NE(first.id, second.id);
    const httplib::Result bad =
        server.post(boardapi::TicketsPath, json{{"board", "weekly"}}.dump(), server.newPlayer(uniqueName("B")).key);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
}

// A game played on its ticket is verified with what it played to, kept, and
// shown on the boards it counts on, once for its player, the best.
TEST(Games, AGameOnItsTicketIsVerifiedAndShownOnItsBoards) {
    Server& server = mainServer();
    const Player ann = server.newPlayer(uniqueName("Best"));
    const GameTicket ticket = server.ticket(ann, boardapi::DailyBoard);
    const Replay replay = playOnTicket(ticket);
    const std::string bytes = fileOf(replay);
    const std::int64_t id = server.submit(ann, bytes);
    const json verdict = server.verdict(id);
    ASSERT_EQ(verdict.at("status"), boardapi::Verified) << verdict.dump();
    EXPECT_EQ(verdict.at("total"), replay.header.finalScore);
    EXPECT_EQ(verdict.at("rounds"), replay.header.rounds);
    EXPECT_EQ(verdict.at("frames"), replay.header.frames);
    EXPECT_EQ(verdict.at("difficulty"), replay.header.difficulty);
    EXPECT_EQ(verdict.at("player"), ann.name);
    EXPECT_EQ(verdict.at("board"), boardapi::DailyBoard);
    const httplib::Result kept = server.get(std::string(boardapi::GamesPath) + "/" + std::to_string(id) + "/replay");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->body, bytes);

    // The day is taken from the ticket, not from this machine's clock, which may have passed
    // midnight or differ from the server's.
    const std::string day = dateText(utcDateOf(ticket.issued));
    // Asking around the player finds the entry however far down a board filled by other tests it
    // stands.
    const std::string around = "?around=" + ann.name;
    for (const std::string& board : {std::string("all"), "daily/" + day}) {
        const json shown = server.board(board + around);
        const auto mine = std::find_if(shown.at("entries").begin(), shown.at("entries").end(),
                                       [&](const json& entry) { return entry.at("player") == ann.name; });
        ASSERT_NE(mine, shown.at("entries").end()) << board << ": " << shown.dump();
        EXPECT_EQ(mine->at("game"), id);
        EXPECT_EQ(mine->at("total"), replay.header.finalScore);
    }
    // A known player without an entry on the board asked for gives an empty list, unlike an
    // unknown name, which is answered with 404.
    const json otherLevel = server.board("daily/" + day + "?difficulty=5" + "&around=" + ann.name);
    EXPECT_TRUE(otherLevel.at("entries").empty()) << otherLevel.dump();
}

// The player's neighbours are the board's own entries at their ranks, the
// player's among them, one entry a player.
TEST(Boards, AroundAPlayerAreTheEntriesOfTheWholeBoard) {
    Server& server = mainServer();
    const Player ann = server.newPlayer(uniqueName("Mid"));
    // Each game has its own ticket, and its verdict is awaited so that both are settled before the
    // boards are read. Two games by one player are what puts the rule of one entry a player to the
    // test.
    for (int game = 0; game < 2; ++game) server.verdict(server.submit(ann, fileOf(playOnTicket(server.ticket(ann)))));
    const json whole = server.board("all?limit=" + std::to_string(boardapi::MostBoardLimit)).at("entries");
    const json around = server.board("all?around=" + ann.name).at("entries");
    ASSERT_FALSE(around.empty());
    int mine = 0;
    for (const json& entry : around) {
        // Ranks count from 1, so rank 3 is whole[2]. A rank of 0 would wrap to a huge index, which
        // the next check stops. The entries must also rank within MostBoardLimit, as the whole
        // board is read no further.
        const std::size_t at = entry.at("rank").get<std::size_t>() - 1;
        ASSERT_LT(at, whole.size());
        EXPECT_EQ(entry, whole[at]);
        mine += entry.at("player") == ann.name ? 1 : 0;
    }
    EXPECT_EQ(mine, 1);
    // At most AroundNeighbours on either side, and the player.
    EXPECT_LE(around.size(), 2u * boardapi::AroundNeighbours + 1);
}

TEST(Boards, NamesAndQueriesOutsideTheirRulesAreRefused) {
    Server& server = mainServer();
    struct Case {
        const char* path;
        int status;
    };
    // A board that cannot exist is 404, a query value outside its rules 400. 2024 is a leap year
    // and 2023 is not; 2026 has 53 ISO weeks and 2027 only 52. "nobody-at-all" is a well-formed
    // name that no player has, while %3Cb%3E decodes to "<b>", which no name may be.
    for (const Case& c :
         {Case{"all", 200}, Case{"week/2027-W01", 200}, Case{"daily/2024-02-29", 200}, Case{"daily/2023-02-29", 404},
          Case{"week/2026-W53", 200}, Case{"week/2027-W53", 404}, Case{"monthly/2027-01", 404},
          Case{"all?limit=0", 400}, Case{"all?limit=501", 400}, Case{"all?difficulty=6", 400},
          Case{"all?around=nobody-at-all", 404}, Case{"all?around=%3Cb%3E", 400}}) {
        const httplib::Result answer = server.get(std::string(boardapi::BoardsPath) + "/" + c.path);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status) << c.path << ": " << answer->body;
    }
}

// Each way a replay may try to choose its luck, its length or its total, and
// the first words of its refusal.
TEST(Games, AReplayThatIsNotTheGameItsTicketDealtIsRefused) {
    Server& server = mainServer();
    const Player ann = server.newPlayer(uniqueName("Edit"));
    const Player bob = server.newPlayer(uniqueName("Other"));
    // The replay is a function so that each game is played only when its case comes up, on a
    // ticket taken just before.
    struct Case {
        const char* name;
        std::function<std::string()> replay;
        const char* refusal;
    };
    // Turns an edit into a case's replay: a genuine game on a new ticket, changed only after it
    // was played, so that the edit alone can be what is refused. The inner lambda copies `edit`,
    // because it is called after `edited` has returned and a reference would dangle.
    const auto edited = [&](const std::function<void(Replay&)>& edit) {
        return [&server, &ann, edit] {
            Replay replay = playOnTicket(server.ticket(ann));
            edit(replay);
            return fileOf(replay);
        };
    };
    // Flipping the seed's lowest bit changes any seed, whatever the server dealt. The damaged file
    // begins with gzip's two magic bytes, so it looks like gzip until it is unpacked.
    const std::vector<Case> cases{
        {"its inputs", edited([](Replay& r) { r.passes = otherFirstKey(r.passes); }),
         "the replay departs from the recorded game"},
        {"its header's total", edited([](Replay& r) { r.header.finalScore += 16; }),
         "the replay ended differently: score"},
        {"its ticket's name", edited([](Replay& r) { r.header.ticket->ticket.id = std::string(32, 'a'); }),
         "the ticket is unknown"},
        {"its ticket's seed", edited([](Replay& r) { r.header.ticket->ticket.seed ^= 1; }),
         "the replay's ticket holds another seed"},
        {"its length", edited([](Replay& r) { r.header.durationMs = boardapi::MostGameMs + 1; }),
         "the game is longer than three hours"},
        {"its game version", edited([](Replay& r) { r.header.gameVersion = "0.9"; }), "recorded by Vorn 0.9"},
        {"another player's ticket", [&] { return fileOf(playOnTicket(server.ticket(bob))); },
         "the ticket is another player's"},
        {"left before its game over", [&] { return fileOf(playOnTicket(server.ticket(ann), 200)); },
         "the game is not at a game over"},
        {"a damaged file", [] { return std::string("\x1f\x8b not really gzip"); }, "a damaged file"},
        {"a game on no ticket",
         [] { return readWhole(VORN_REPLAY_DIR "/game-over-clear-column-plus-column.vrnreplay"); },
         "played on no ticket of this server"},
    };
    for (const Case& c : cases) {
        const std::string reason = reasonOf(server, ann, c.replay());
        EXPECT_TRUE(startsWith(reason, c.refusal)) << c.name << ": " << reason;
    }
}

TEST(Games, ATicketIsUsedOnce) {
    Server& server = mainServer();
    const Player ann = server.newPlayer(uniqueName("Once"));
    const std::string bytes = fileOf(playOnTicket(server.ticket(ann)));
    // Waits for the first verdict before sending the same bytes again, so the ticket is already
    // used by then. The second upload is still accepted with 202 and refused only when it is
    // verified.
    EXPECT_EQ(server.verdict(server.submit(ann, bytes)).at("status"), boardapi::Verified);
    EXPECT_TRUE(startsWith(reasonOf(server, ann, bytes), "the ticket was used by another game"));
}

// The server's clock runs as the real one: a game of a minute and more that
// arrives a moment after its ticket was not played on it.
TEST(Games, AGameLongerThanItsTicketsAgeIsRefused) {
    Server server(environment("VORN_REAL_TIME_SERVER"));
    const Player ann = server.newPlayer(uniqueName("Young"));
    EXPECT_TRUE(startsWith(reasonOf(server, ann, fileOf(playOnTicket(server.ticket(ann)))),
                           "the game is longer than the time from its ticket to its arrival"));
}

// The server's clock runs fast enough that every ticket has expired when
// its game arrives.
TEST(Games, AGameOnAnExpiredTicketIsRefused) {
    Server server(environment("VORN_EXPIRING_SERVER"));
    const Player ann = server.newPlayer(uniqueName("Late"));
    // The ticket is taken before the pause, so that the pause counts towards its age.
    const GameTicket ticket = server.ticket(ann);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(startsWith(reasonOf(server, ann, fileOf(playOnTicket(ticket))), "the ticket expired"));
}

TEST(Limits, ABodyOverItsLimitIsRefusedWhole) {
    Server& server = mainServer();
    const Player ann = server.newPlayer(uniqueName("Big"));
    // One byte over the limit. The answer comes to the upload itself, so there is no game id and
    // no verdict to wait for.
    const httplib::Result answer =
        server.post(boardapi::GamesPath, std::string(boardapi::MostReplayBytes + 1, 'x'), ann.key);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 413);
}

// A server with small limits and no worker, so that its queue only fills:
// the tickets a player may hold, the queue's length, the writes of a key and
// the requests of an address, each answered with when to come back. Buckets
// refill as the test runs: a limit may let a request or two more through.
TEST(Limits, TicketsQueueKeysAndAddressesHaveTheirLimits) {
    Server server(environment("VORN_LIMITED_SERVER"));
    const int tickets = limitFromEnvironment("VORN_LIMITED_TICKETS");
    const int queued = limitFromEnvironment("VORN_LIMITED_QUEUE");
    const int writes = limitFromEnvironment("VORN_LIMITED_KEY_RATE");
    const int requests = limitFromEnvironment("VORN_LIMITED_ADDRESS_RATE");
    constexpr int Leeway = 3;
    // Counts every request of this test, since the address limit adds up those of both players and
    // of the page.
    int sent = 0;
    // How many requests went until the first answered `status`, at most `most`.
    const auto until = [&sent](const std::function<httplib::Result()>& request, int status, int most) {
        for (int count = 1; count <= most; ++count) {
            const httplib::Result answer = request();
            ++sent;
            if (!answer) return -1;
            if (answer->status != status) continue;
            EXPECT_TRUE(answer->has_header("Retry-After")) << status;
            return count;
        }
        return most + 1;
    };
    const Player ann = server.newPlayer(uniqueName("Lim"));
    const Player bob = server.newPlayer(uniqueName("Lim"));
    // The two players joined without going through `until`, so their requests are added by hand.
    sent += 2;
    const std::string ticket = json{{"board", "all"}}.dump();
    // With a limit of 3 tickets, three are dealt and the fourth request is refused, so the count
    // is 4. The key's write limit answers 429 too, so it must be set above the ticket limit for
    // this to count tickets.
    EXPECT_EQ(until([&] { return server.post(boardapi::TicketsPath, ticket, ann.key); }, 429, tickets + Leeway),
              tickets + 1);
    // Bob's key has written nothing yet, so Ann's requests do not eat into his allowance. The body
    // need not be a replay, for the queue takes it unread.
    EXPECT_EQ(until([&] { return server.post(boardapi::GamesPath, "a game", bob.key); }, 503, queued + Leeway),
              queued + 1);
    // Bob's key has already spent queued + 1 writes, the one refused by the full queue included.
    // With a queue of 4 and 10 writes, 5 are spent, and without refill the sixth more is refused:
    // 5 + 6 = 11, writes + 1.
    const int writesMore = until([&] { return server.post(boardapi::GamesPath, "a game", bob.key); }, 429, writes);
    EXPECT_GE(queued + 1 + writesMore, writes + 1);
    EXPECT_LE(queued + 1 + writesMore, writes + 1 + Leeway);
    // Taken before the call, because `until` raises `sent` itself. This limit comes last, as once
    // it is reached the address is refused whatever it asks for.
    const int before = sent;
    const int requestsMore = until([&] { return server.get("/"); }, 429, requests + Leeway);
    EXPECT_GE(before + requestsMore, requests + 1);
    EXPECT_LE(before + requestsMore, requests + 1 + Leeway);
}

TEST(Page, TheBoardPageReadsWithoutScriptUnderAStrictPolicy) {
    const httplib::Result page = mainServer().get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    const std::string policy = page->get_header_value("Content-Security-Policy");
    EXPECT_TRUE(startsWith(policy, "default-src 'none'")) << policy;
    // Without a script-src of its own, the policy falls back to default-src 'none' for scripts, so
    // the browser runs none.
    EXPECT_EQ(policy.find("script-src"), std::string::npos) << policy;
    EXPECT_EQ(page->body.find("<script"), std::string::npos);
    // Needs at least one entry on the board, such as the verified games of the tests above leave
    // in the store.
    EXPECT_NE(page->body.find("/replay\">replay</a>"), std::string::npos) << "each entry links to its replay";
}
