// The game's side of the board server that needs no network: which
// addresses it may reach, the server's rule for names, the answers read
// into tickets and keys, the key's own file, and the settings' server line.
#include "TestSupport.h"
#include "online/BoardApi.h"
#include "online/HttpWorker.h"
#include "online/PlayerKey.h"
#include "online/ServerAddress.h"
#include "online/ServerCalls.h"
#include "overlay/OnlineOverlay.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct AddressCase {
    const char* url;
    bool allowed;
};

TEST(ServerAddress, HttpsAnywherePlainHttpOnlyToThisMachine) {
    const std::vector<AddressCase> cases = {
        {"https://boards.example.org", true},
        {"https://boards.example.org:8443/vorn/", true},
        {"http://127.0.0.1:8080", true},
        {"http://[::1]:8080", true},
        {"http://localhost:8080", true},
        {"http://boards.example.org", false},
        {"http://127.0.0.2:8080", false},
        {"http://localhost.example.org", false},
        {"ftp://boards.example.org", false},
        {"https://user:secret@boards.example.org", false},
        {"https://boards.example.org/?board=all", false},
        {"boards.example.org", false},
        {"", false},
    };
    for (const AddressCase& c : cases) EXPECT_EQ(serverAddressProblem(c.url).empty(), c.allowed) << c.url;
    EXPECT_NE(serverAddressProblem("http://boards.example.org").find("https://"), std::string::npos);
    // A request's own query is the API's, the rule for its host the same.
    EXPECT_EQ(requestAddressProblem("http://127.0.0.1:8080/api/v1/boards/all?around=ann"), "");
    EXPECT_NE(requestAddressProblem("http://boards.example.org/api/v1/boards/all?around=ann"), "");
}

TEST(ServerAddress, PathsJoinWithoutDoubledSlashes) {
    EXPECT_EQ(serverPathUrl("https://b.example.org/", "/api/v1/players"), "https://b.example.org/api/v1/players");
    EXPECT_EQ(serverPathUrl("http://127.0.0.1:8080", "/api/v1/tickets"), "http://127.0.0.1:8080/api/v1/tickets");
}

TEST(HttpWorker, RefusesPlainHttpOffTheLoopbackWithoutSending) {
    HttpWorker worker(HttpLimits{500, 1000});
    HttpRequest request;
    request.url = "http://boards.example.org/api/v1/boards/all";
    const RequestId id = worker.send(request);
    ASSERT_TRUE(worker.waitForAnswer(5000));
    const std::vector<HttpAnswer> answers = worker.takeAnswers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].id, id);
    EXPECT_FALSE(answers[0].reached);
    EXPECT_NE(answers[0].problem.find("plain http://"), std::string::npos);
}

TEST(HttpWorker, ANothingListeningLoopbackPortIsAnAnswerInWords) {
    HttpWorker worker(HttpLimits{500, 1000});
    HttpRequest request;
    request.url = "http://127.0.0.1:9/api/v1/boards/all";
    worker.send(request);
    ASSERT_TRUE(worker.waitForAnswer(5000));
    const std::vector<HttpAnswer> answers = worker.takeAnswers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].reached);
    EXPECT_FALSE(answers[0].problem.empty());
}

TEST(PlayerName, TheServersRuleInWords) {
    EXPECT_EQ(playerNameProblem("ann"), "");
    EXPECT_EQ(playerNameProblem("Ann-Marie_2.0 x"), "");
    EXPECT_EQ(playerNameProblem("abcdefghijklmnop"), "");
    EXPECT_EQ(playerNameProblem("an"), "a name has at least 3 characters");
    EXPECT_EQ(playerNameProblem("abcdefghijklmnopq"), "a name has at most 16 characters");
    EXPECT_EQ(playerNameProblem("ann!"), "a name has only letters, digits, spaces, - _ and .");
    EXPECT_EQ(playerNameProblem("an\xc3\xa9"), "a name has only letters, digits, spaces, - _ and .");
}

TEST(PlayerName, KeysTypeTheCharactersANameMayHold) {
    EXPECT_EQ(nameCharacterOf(SDLK_a, false), 'a');
    EXPECT_EQ(nameCharacterOf(SDLK_z, true), 'Z');
    EXPECT_EQ(nameCharacterOf(SDLK_7, false), '7');
    EXPECT_EQ(nameCharacterOf(SDLK_7, true), 0);
    EXPECT_EQ(nameCharacterOf(SDLK_MINUS, false), '-');
    EXPECT_EQ(nameCharacterOf(SDLK_MINUS, true), '_');
    EXPECT_EQ(nameCharacterOf(SDLK_PERIOD, false), '.');
    EXPECT_EQ(nameCharacterOf(SDLK_SPACE, false), ' ');
    EXPECT_EQ(nameCharacterOf(SDLK_SLASH, false), 0);
}

HttpAnswer answered(long status, const std::string& body) {
    HttpAnswer answer;
    answer.reached = true;
    answer.status = status;
    answer.body = body;
    return answer;
}

TEST(ServerAnswers, ATicketIsReadWholeOrNotAtAll) {
    const TicketResult good =
        readTicketAnswer(answered(201, R"({"ticket":"ab12","seed":4000000000,"issued":1800000000})"));
    ASSERT_TRUE(good.ticket);
    EXPECT_EQ(good.ticket->id, "ab12");
    EXPECT_EQ(good.ticket->seed, 4000000000u);
    EXPECT_EQ(good.ticket->issued, 1800000000);
    for (const char* body :
         {R"({"ticket":"ab12","seed":4294967296,"issued":1})", R"({"ticket":"","seed":1,"issued":1})",
          R"({"ticket":"ab12","seed":-1,"issued":1})", R"({"seed":1,"issued":1})", "not json", "[]"}) {
        const TicketResult bad = readTicketAnswer(answered(201, body));
        EXPECT_FALSE(bad.ticket) << body;
        EXPECT_EQ(bad.problem, "the server's ticket could not be read") << body;
    }
    EXPECT_EQ(readTicketAnswer(answered(401, R"({"error":"no key"})")).problem,
              "the server does not know this player's key");
    EXPECT_EQ(readTicketAnswer(answered(429, "")).problem, "the server is busy: try again in a minute");
}

TEST(ServerAnswers, JoiningGivesTheKeyOrWhyNotInWords) {
    const JoinResult joined = readJoinAnswer(answered(201, R"({"id":3,"name":"ann","key":"3.secret"})"));
    EXPECT_EQ(joined.key, "3.secret");
    EXPECT_EQ(joined.name, "ann");
    EXPECT_EQ(joined.problem, "");
    EXPECT_EQ(readJoinAnswer(answered(409, R"({"error":"taken"})")).problem, "that name is taken: choose another");
    EXPECT_EQ(readJoinAnswer(answered(400, R"({"error":"a name is 3 to 16 letters"})")).problem,
              "the server refused that name: a name is 3 to 16 letters");
    EXPECT_EQ(readJoinAnswer(answered(500, "{\"error\":\"bad\\u001b[31m\"}")).problem, "the server said: bad[31m");
    HttpAnswer unanswered;
    unanswered.problem = "Couldn't connect to server";
    EXPECT_EQ(readJoinAnswer(unanswered).problem, "the server did not answer: Couldn't connect to server");
}

TEST(ServerAnswers, RequestsCarryTheKeyOnlyWhereTheServerAsksForIt) {
    const HttpRequest join = joinRequest("https://b.example.org/", "ann");
    EXPECT_EQ(join.url, "https://b.example.org/api/v1/players");
    EXPECT_EQ(join.method, "POST");
    EXPECT_EQ(join.body, R"({"name":"ann"})");
    EXPECT_EQ(join.bearer, "");
    const HttpRequest ticket = ticketRequest("https://b.example.org", "3.secret", boardapi::DailyBoard);
    EXPECT_EQ(ticket.url, "https://b.example.org/api/v1/tickets");
    EXPECT_EQ(ticket.body, R"({"board":"daily"})");
    EXPECT_EQ(ticket.bearer, "3.secret");
}

class KeyFolder : public ::testing::Test {
protected:
    std::string path(const char* name) const { return (std::filesystem::path(scratch_.path()) / name).string(); }
    ScratchFolder scratch_;
};

TEST_F(KeyFolder, TheKeyIsItsOneLineReadableByThePlayerAlone) {
    const std::string file = path(PlayerKeyFileName);
    std::string problem;
    EXPECT_EQ(readPlayerKey(file, problem), "");
    EXPECT_EQ(problem, "");
    const mode_t before = umask(0);
    const bool written = writePlayerKey(file, "3.secret", problem);
    umask(before);
    ASSERT_TRUE(written) << problem;
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "3.secret\n");
    EXPECT_EQ(readPlayerKey(file, problem), "3.secret");
}

TEST_F(KeyFolder, ALinkInTheKeysPlaceIsReplacedNeverWrittenThrough) {
    const std::string elsewhere = path("elsewhere");
    std::ofstream(elsewhere) << "the player's own\n";
    const std::string file = path(PlayerKeyFileName);
    ASSERT_EQ(symlink(elsewhere.c_str(), file.c_str()), 0);
    std::string problem;
    ASSERT_TRUE(writePlayerKey(file, "3.secret", problem)) << problem;
    std::ifstream in(elsewhere);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "the player's own");
    EXPECT_FALSE(std::filesystem::is_symlink(file));
}

TEST_F(KeyFolder, AFileHoldingNoKeyIsSaidSoAndGivesNone) {
    const std::string file = path(PlayerKeyFileName);
    for (const char* text : {"", "\n", "two words\n", "key\x01\n"}) {
        std::ofstream(file, std::ios::trunc) << text;
        std::string problem;
        EXPECT_EQ(readPlayerKey(file, problem), "") << text;
        EXPECT_NE(problem.find("holds no player's key"), std::string::npos) << text;
    }
    std::ofstream(file, std::ios::trunc) << "3.secret\r\nanything after\n";
    std::string problem;
    EXPECT_EQ(readPlayerKey(file, problem), "3.secret");
}

TEST(SettingsServer, TheServerLineIsReadKeptAndWrittenOnlyWhenNamed) {
    std::vector<std::string> warnings;
    const StoredSettings named = parseSettings("server = https://b.example.org\n", "s.ini", warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(named.server, "https://b.example.org");
    EXPECT_EQ(formatSettings(StoredSettings{}).find("server"), std::string::npos);
    EXPECT_NE(formatSettings(named).find("server = https://b.example.org\n"), std::string::npos);
    // A change elsewhere leaves the player's line as it stands.
    StoredSettings harder = named;
    harder.difficulty = 3;
    EXPECT_EQ(updatedSettingsText("# mine\nserver = https://b.example.org\n", named, harder),
              "# mine\nserver = https://b.example.org\ndifficulty = 3\n");
    for (const char* bad : {"server = b.example.org\n", "server = https://b.example.org/a b\n", "server =\n"}) {
        std::vector<std::string> found;
        EXPECT_EQ(parseSettings(bad, "s.ini", found).server, "") << bad;
        ASSERT_EQ(found.size(), 1u) << bad;
        EXPECT_NE(found[0].find("server takes an address"), std::string::npos) << found[0];
    }
}

}  // namespace
