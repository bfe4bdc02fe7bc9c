// The board server's pure parts: what a request may say, the ISO weeks of
// the boards, the page's escaping, the keys' hashes, the rate limit and the
// ticket as the API writes and a client reads it.
#include "BoardPage.h"
#include "Keys.h"
#include "RateLimit.h"
#include "Requests.h"
#include "TicketJson.h"
#include "Verifier.h"

#include "online/BoardApi.h"

#include <gtest/gtest.h>

#include <string>

TEST(ServerRequests, NamesKeepToTheirLettersAndLengths) {
    struct Case {
        std::string name;
        bool valid;
    };
    // The lengths run from 3 to 16: "a-b_c.d e 123456" has exactly 16 characters and passes, one
    // digit more fails. The last name is built with its length, 5, because a plain literal would
    // stop at the zero byte and leave "nul", which is valid.
    for (const Case& c : {Case{"Ann", true}, Case{"a-b_c.d e 1234567", false}, Case{"a-b_c.d e 123456", true},
                          Case{"ab", false}, Case{"", false}, Case{"tab\there", false}, Case{"<b>", false},
                          Case{"caf\xc3\xa9", false}, Case{std::string("nul\0x", 5), false}}) {
        EXPECT_EQ(validPlayerName(c.name), c.valid) << c.name;
    }
}

TEST(ServerRequests, AKeyIsAnIdADotAndSixtyFourHexDigits) {
    const std::string secret(64, 'a');
    struct Case {
        std::string header;
        bool taken;
    };
    // Each refused header differs from the good one in one thing: id 0, a small "b", a 65th digit,
    // capital hex digits, a 19-digit id, a space for the dot. The 19-digit id would still fit a
    // signed 64-bit number, so it is refused before any overflow.
    for (const Case& c :
         {Case{"Bearer 12." + secret, true}, Case{"Bearer 0." + secret, false}, Case{"bearer 12." + secret, false},
          Case{"Bearer 12." + secret + "a", false}, Case{"Bearer 12." + std::string(64, 'A'), false},
          Case{"Bearer 1234567890123456789." + secret, false}, Case{"Bearer 12 " + secret, false}, Case{"", false}}) {
        const std::optional<BearerKey> key = parseBearer(c.header);
        EXPECT_EQ(key.has_value(), c.taken) << c.header;
        if (key) {
            EXPECT_EQ(key->player, 12);
        }
    }
}

TEST(ServerRequests, AGameCountsOnTheWeekOfItsIsoCalendar) {
    struct Case {
        CivilDate date;
        const char* week;
    };
    // An ISO week belongs to the year that holds its Thursday. 1 January 2027 is a Friday, its
    // Thursday is 31 December 2026, hence 2026-W53; 30 December 2024 is a Monday whose Thursday is
    // 2 January 2025, hence 2025-W01.
    for (const Case& c :
         {Case{{2027, 1, 1}, "2026-W53"}, Case{{2027, 1, 4}, "2027-W01"}, Case{{2024, 12, 30}, "2025-W01"},
          Case{{2021, 1, 3}, "2020-W53"}, Case{{2026, 12, 31}, "2026-W53"}}) {
        EXPECT_EQ(isoWeekText(c.date), c.week) << dateText(c.date);
    }
    // One hour into a Monday that starts both a day and an ISO week, so the keys and the timestamp
    // must all count in UTC.
    const std::int64_t moment = daysSince1970({2027, 1, 4}) * SecondsPerDay + 3600;
    const BoardKeys daily = boardKeysOf(boardapi::DailyBoard, moment);
    EXPECT_EQ(daily.all, "all");
    EXPECT_EQ(daily.week, "week/2027-W01");
    EXPECT_EQ(daily.day, "daily/2027-01-04");
    EXPECT_EQ(boardKeysOf(boardapi::AllBoard, moment).day, "");
    EXPECT_EQ(timestampText(moment), "2027-01-04T01:00:00Z");
}

TEST(ServerPage, EveryNameIsEscaped) {
    const std::string page = boardPage("Vorn", {BoardEntry{1, "<script>alert('x')</script>&\"", 120, 3, 2, 0, 7}});
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&amp;&quot;"), std::string::npos);
    EXPECT_NE(page.find("href=\"/api/v1/games/7/replay\""), std::string::npos);
    EXPECT_EQ(page.find("/play/"), std::string::npos) << "no page to watch it on";
    // The last field, 7, is the number in both links; the third argument adds the link to the page
    // that plays the replay.
    const std::string served = boardPage("Vorn", {BoardEntry{1, "Ann", 120, 3, 2, 0, 7}}, true);
    EXPECT_NE(served.find("href=\"/play/#replay=/api/v1/games/7/replay\""), std::string::npos);
    EXPECT_EQ(escapedHtml("a < b > c & \"d\" 'e'"), "a &lt; b &gt; c &amp; &quot;d&quot; &#39;e&#39;");
}

TEST(ServerKeys, HashedBySha256AndComparedWhole) {
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const std::string one = randomHex(boardapi::KeySecretBytes);
    EXPECT_EQ(one.size(), 2 * boardapi::KeySecretBytes);
    EXPECT_NE(one, randomHex(boardapi::KeySecretBytes));
    EXPECT_TRUE(sameHash(sha256Hex(one), sha256Hex(one)));
    EXPECT_FALSE(sameHash(sha256Hex(one), sha256Hex(one + "x")));
    // Cut to 63 digits, the hash must be unequal rather than match on the part that is there.
    EXPECT_FALSE(sameHash(sha256Hex(one), sha256Hex(one).substr(1)));
}

TEST(ServerLimits, ARateLetsItsMinutesWorthThroughThenSaysWhenToComeBack) {
    RateLimit limit(3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(limit.take("a"), 0);
    // Three a minute is one every 20 seconds, so the fourth take in a row waits at most 20. A
    // range is checked because the time between the calls counts too.
    const int wait = limit.take("a");
    EXPECT_GT(wait, 0);
    EXPECT_LE(wait, 20);
    EXPECT_EQ(limit.take("b"), 0) << "each key or address has its own";
}

TEST(ServerLimits, AVerificationMayTakeAFewCpuSecondsAMinuteOfPlay) {
    EXPECT_EQ(cpuSecondsFor(0), boardapi::VerifyCpuSecondsFloor);
    // Minutes are rounded up: 61 seconds count as two. Past the longest game allowed the limit
    // stops growing, as the next check shows.
    EXPECT_EQ(cpuSecondsFor(61 * 1000), boardapi::VerifyCpuSecondsFloor + 2 * boardapi::VerifyCpuSecondsPerGameMinute);
    EXPECT_EQ(cpuSecondsFor(100 * boardapi::MostGameMs), cpuSecondsFor(boardapi::MostGameMs));
}

TEST(ServerTickets, ReadBackAsWrittenAndNothingElse) {
    // The seed is the largest 32-bit value; 4294967296 and -1, one step outside either end, are
    // refused below, as are a short id, capital hex digits and a missing field.
    const GameTicket ticket{std::string(32, 'f'), 4294967295u, 1800000000};
    const std::optional<GameTicket> read = parseTicketJson(ticketJson(ticket));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->id, ticket.id);
    EXPECT_EQ(read->seed, ticket.seed);
    EXPECT_EQ(read->issued, ticket.issued);
    for (const char* text : {"", "[]", "{\"ticket\": \"ff\", \"seed\": 1, \"issued\": 2}",
                             "{\"ticket\": \"ffffffffffffffffffffffffffffffff\", \"seed\": -1, \"issued\": 2}",
                             "{\"ticket\": \"ffffffffffffffffffffffffffffffff\", \"seed\": 4294967296, \"issued\": 2}",
                             "{\"ticket\": \"FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\", \"seed\": 1, \"issued\": 2}",
                             "{\"ticket\": \"ffffffffffffffffffffffffffffffff\", \"seed\": 1}"}) {
        EXPECT_FALSE(parseTicketJson(text).has_value()) << text;
    }
}
