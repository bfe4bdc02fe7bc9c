// The replay file: its passes read back exactly as written, any damage is
// refused with a few words and never read past, and the replays folder keeps
// the newest games and the best one.
#include "replay/ReplayFile.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplayStream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Builds a key event holding only the type and the key symbol, the two fields the round trip
// compares. SDL_Event is a union whose type byte lies at the start of every member, so filling in
// key.keysym.sym afterwards leaves the type intact.
SDL_Event keyEvent(Uint8 type, SDLKey sym) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = sym;
    return event;
}

SDL_Event buttonEvent(Uint8 type, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    return event;
}

// Here state says which kind of focus changed and gain whether it came or went: gain 0 with
// SDL_APPINPUTFOCUS means the keyboard focus was lost.
SDL_Event focusEvent(Uint8 gain, Uint8 state) {
    SDL_Event event{};
    event.type = SDL_ACTIVEEVENT;
    event.active.gain = gain;
    event.active.state = state;
    return event;
}

// A pass of every kind of item, the clock crossing its 32-bit wrap.
std::vector<std::uint8_t> everyKindOfItem() {
    // The order of these calls is a contract with EveryItemReadsBackAsWritten, which expects the
    // same 16 items in the same sequence; an item added here needs its expectation there.
    ReplayWriter writer;
    writer.pass();
    writer.ticks(0xfffffff0u);
    writer.ticks(0xfffffff0u);
    // From 0xfffffff0 to 0x10 is 32 ticks forward across the wrap. The repeated value before it
    // covers a clock that has not moved at all.
    writer.ticks(0x00000010u);
    writer.wall(1000000000);
    // Ten less than the value before: a wall clock that is set back must survive the round trip
    // too.
    writer.wall(999999990);
    writer.pointer({397, 557});
    // Both coordinates shrink, by 397 and by 554, so a step towards the corner is covered as well
    // as the first position.
    writer.pointer({0, 3});
    writer.event(keyEvent(SDL_KEYDOWN, SDLK_F6));
    writer.event(keyEvent(SDL_KEYUP, SDLK_e));
    writer.event(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    writer.event(buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    writer.event(motion);
    writer.event(focusEvent(0, SDL_APPINPUTFOCUS));
    writer.frame(0xbeef);
    writer.end();
    return writer.bytes();
}

// A replay with every part filled in, on no ticket and in the default format; tests change single
// fields of it. Its passes finish with the End item, which the damage tests rely on.
Replay smallReplay() {
    Replay replay;
    replay.header.gameVersion = "1.2.3";
    replay.header.difficulty = 4;
    replay.header.finalScore = 806;
    replay.header.rounds = 7;
    replay.header.frames = 18000;
    replay.header.ending = ReplayEnding::GameOver;
    replay.header.startedAt = 1797000000;
    replay.header.durationMs = 600000;
    // The values include a negative one and both 4294967295, the largest unsigned 32-bit number,
    // and -2147483648, the smallest signed one, so storing them in too narrow a type would show up
    // as a difference.
    replay.start = {0, -1, 1337, 4294967295LL, -2147483648LL};
    // Raw bytes rather than text, the first above 0x7f; the explicit length takes exactly two.
    replay.achievementRecord = std::string("\xac\x60", 2);
    replay.passes = everyKindOfItem();
    return replay;
}

// A fresh folder that lives as long as the object. Tests hold it as a local, so the folder goes
// away even when a failed ASSERT leaves the test early.
class ScratchDir {
public:
    ScratchDir() {
        std::string name = (fs::temp_directory_path() / "vorn-replay-test-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, which is why the name is a writable
        // string and not a literal; the path is then copied out of it before that string ends.
        path = mkdtemp(name.data());
    }
    ~ScratchDir() {
        std::error_code ignored;
        // The overload with an error code does not throw when something cannot be removed; an
        // exception leaving a destructor would end the whole test program.
        fs::remove_all(path, ignored);
    }
    std::string file(const std::string& name) const { return (fs::path(path) / name).string(); }

    std::string path;
};

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the caller opens it. An empty string still creates the file, which the "empty" case
// needs.
void writeBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

void writeGzip(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    gzFile file = gzopen(path.c_str(), "wb");
    // A failed ASSERT returns only from this helper, not from the test that called it.
    ASSERT_NE(file, nullptr);
    gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
    // Closing writes out the remaining packed data and the gzip trailer; before that the file
    // would be incomplete for a reader.
    gzclose(file);
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators take the bytes unformatted, whitespace and zeros included. A file
    // that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(ReplayStream, EveryItemReadsBackAsWritten) {
    const std::vector<std::uint8_t> bytes = everyKindOfItem();
    ReplayReader reader(bytes);
    ReplayItem item;
    // Reads the next item into the shared variable, so the checks after each call look at the item
    // just read. Calling it twice in a row would skip the first one's values.
    const auto expectOp = [&](ReplayOp op) {
        ASSERT_TRUE(reader.next(item));
        EXPECT_EQ(item.op, op);
    };
    expectOp(ReplayOp::Pass);
    // Ticks come back as unsigned 32-bit values held in 64 bits: 0xfffffff0 is not -16, and the
    // one after the wrap is 0x10, not 0x100000010.
    for (const std::int64_t ticks : {0xfffffff0LL, 0xfffffff0LL, 0x10LL}) {
        expectOp(ReplayOp::Ticks);
        EXPECT_EQ(item.value, ticks);
    }
    for (const std::int64_t wall : {1000000000LL, 999999990LL}) {
        expectOp(ReplayOp::Wall);
        EXPECT_EQ(item.value, wall);
    }
    expectOp(ReplayOp::Pointer);
    EXPECT_EQ(item.point.x, 397);
    EXPECT_EQ(item.point.y, 557);
    expectOp(ReplayOp::Pointer);
    EXPECT_EQ(item.point.x, 0);
    EXPECT_EQ(item.point.y, 3);
    expectOp(ReplayOp::Event);
    EXPECT_EQ(item.event.type, SDL_KEYDOWN);
    EXPECT_EQ(item.event.key.keysym.sym, SDLK_F6);
    expectOp(ReplayOp::Event);
    EXPECT_EQ(item.event.type, SDL_KEYUP);
    EXPECT_EQ(item.event.key.keysym.sym, SDLK_e);
    expectOp(ReplayOp::Event);
    EXPECT_EQ(item.event.type, SDL_MOUSEBUTTONDOWN);
    EXPECT_EQ(item.event.button.button, SDL_BUTTON_LEFT);
    expectOp(ReplayOp::Event);
    EXPECT_EQ(item.event.type, SDL_MOUSEBUTTONUP);
    EXPECT_EQ(item.event.button.button, SDL_BUTTON_RIGHT);
    expectOp(ReplayOp::Event);
    EXPECT_EQ(item.event.type, SDL_MOUSEMOTION);
    expectOp(ReplayOp::Event);
    EXPECT_EQ(item.event.type, SDL_ACTIVEEVENT);
    EXPECT_EQ(item.event.active.gain, 0);
    EXPECT_EQ(item.event.active.state, SDL_APPINPUTFOCUS);
    expectOp(ReplayOp::Frame);
    EXPECT_EQ(item.value, 0xbeef);
    expectOp(ReplayOp::End);
    EXPECT_FALSE(reader.next(item));
}

TEST(ReplayStream, CuttingBackForgetsThePassAndItsDifferences) {
    ReplayWriter writer;
    writer.pass();
    writer.ticks(100);
    // The mark is taken with the clock at 100, and cutting back must restore that as well as the
    // length. A following 130 is then 30 further on; counted from the dropped 5000 it would be
    // 4870 back, which a reader standing at 100 would turn into another number.
    const ReplayWriter::Mark mark = writer.mark();
    writer.pass();
    writer.ticks(5000);
    writer.pointer({10, 10});
    writer.cutBackTo(mark);
    writer.pass();
    writer.ticks(130);
    ReplayReader reader(writer.bytes());
    ReplayItem item;
    // Each round reads two items, the Pass and then its Ticks, and only the second is left in the
    // variable to be checked.
    for (const std::int64_t ticks : {100, 130}) {
        ASSERT_TRUE(reader.next(item));
        ASSERT_TRUE(reader.next(item));
        EXPECT_EQ(item.value, ticks);
    }
    // No End was written, so the stream simply runs out here; anything left of the dropped pass
    // would still be read.
    EXPECT_FALSE(reader.next(item));
}

// Every cut of a good stream and every single-byte change either reads as
// items or stops with false; none reads past the bytes (ASan watches).
TEST(ReplayStream, DamagedBytesStopTheReaderWithinTheStream) {
    const std::vector<std::uint8_t> good = everyKindOfItem();
    for (std::size_t size = 0; size < good.size(); ++size) {
        // Each cut gets a vector of its own, so a read beyond the cut leaves the allocation and
        // ASan can see it; within the full stream it would go unnoticed. The full length is left
        // out of the loop because End is the last item, and no shorter cut may report one.
        const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(size));
        ReplayReader reader(cut);
        ReplayItem item;
        bool sawEnd = false;
        while (reader.next(item)) sawEnd = sawEnd || item.op == ReplayOp::End;
        EXPECT_FALSE(sawEnd) << "cut at " << size;
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (const std::uint8_t value : {0x00, 0x08, 0x7f, 0x80, 0xff}) {
            std::vector<std::uint8_t> changed = good;
            changed[at] = value;
            ReplayReader reader(changed);
            ReplayItem item;
            // The good stream has 16 items, so a limit of 100 leaves room for a changed byte to
            // split items differently while keeping the loop finite.
            for (int items = 0; items < 100 && reader.next(item); ++items) {
                // A changed byte may alter a position, but the reader must stop rather than hand
                // out a coordinate below zero.
                if (item.op == ReplayOp::Pointer) {
                    EXPECT_GE(item.point.x, 0);
                    EXPECT_GE(item.point.y, 0);
                }
            }
        }
    }
}

TEST(ReplayFile, SavedAndLoadedAsItWas) {
    const ScratchDir scratch;
    const Replay saved = smallReplay();
    std::string problem;
    ASSERT_TRUE(saveReplay(scratch.file("game.vrnreplay"), saved, problem)) << problem;
    EXPECT_EQ(readBytes(scratch.file("game.vrnreplay")).substr(0, 2), "\x1f\x8b") << "a gzip file";
    Replay loaded;
    ASSERT_TRUE(loadReplay(scratch.file("game.vrnreplay"), loaded, problem)) << problem;
    // Comparing the encoded bytes covers whatever encodeReplay writes, without listing fields. It
    // cannot notice a field the encoding leaves out, so some are also compared directly below.
    EXPECT_EQ(encodeReplay(loaded), encodeReplay(saved));
    EXPECT_EQ(loaded.header.gameVersion, "1.2.3");
    EXPECT_EQ(loaded.header.finalScore, 806);
    EXPECT_EQ(loaded.header.ending, ReplayEnding::GameOver);
    EXPECT_EQ(loaded.start, saved.start);
    EXPECT_EQ(fs::directory_iterator(scratch.path)->path().filename(), "game.vrnreplay") << "no temporary file left";
}

// A game on a ticket keeps it; a game on none, and every replay of the
// first format, read back with none, and a first-format file is written
// back byte for byte as it was.
TEST(ReplayFile, KeepsTheTicketAndReadsTheFirstFormatAsItWas) {
    Replay onTicket = smallReplay();
    // The seed and the deal time both lie above 2147483647 and would come back negative from a
    // signed 32-bit field.
    onTicket.header.ticket = TicketDeal{GameTicket{"0123abcd", 4000000000u, 1800000000}, 0xfffffff0u};
    Replay read;
    std::string problem;
    ASSERT_TRUE(decodeReplay(encodeReplay(onTicket), read, problem)) << problem;
    ASSERT_TRUE(read.header.ticket.has_value());
    EXPECT_EQ(read.header.ticket->ticket.id, "0123abcd");
    EXPECT_EQ(read.header.ticket->ticket.seed, 4000000000u);
    EXPECT_EQ(read.header.ticket->ticket.issued, 1800000000);
    EXPECT_EQ(read.header.ticket->dealtAt, 0xfffffff0u);
    // The same variable still holds the ticket from the decode above, so decoding a replay without
    // one must clear it, not just leave it alone.
    ASSERT_TRUE(decodeReplay(encodeReplay(smallReplay()), read, problem)) << problem;
    EXPECT_FALSE(read.header.ticket.has_value());

    Replay first = smallReplay();
    // The version in the header chooses the layout that is written. Decoding has to keep it at 1,
    // or encoding the result again would give the newer layout and different bytes.
    first.header.formatVersion = 1;
    const std::vector<std::uint8_t> firstBytes = encodeReplay(first);
    ASSERT_TRUE(decodeReplay(firstBytes, read, problem)) << problem;
    EXPECT_EQ(read.header.formatVersion, 1);
    EXPECT_FALSE(read.header.ticket.has_value());
    EXPECT_EQ(encodeReplay(read), firstBytes);
    Replay corpus;
    // A stored file checks the decoder against bytes that this test did not encode itself, where a
    // matching mistake in both directions would cancel out.
    ASSERT_TRUE(loadReplay(VORN_REPLAY_DIR "/first-achievement-then-its-story.vrnreplay", corpus, problem)) << problem;
    EXPECT_EQ(corpus.header.formatVersion, 1);
    EXPECT_FALSE(corpus.header.ticket.has_value());
}

// A ticket's name of control bytes, or longer than a replay keeps, is damage.
TEST(ReplayFile, RefusesATicketItCannotKeep) {
    // The second name is one character over the limit, so a comparison that is off by one is
    // caught.
    for (const std::string& id : {std::string("a\nb"), std::string(MostTicketIdLength + 1, 'a')}) {
        Replay replay = smallReplay();
        replay.header.ticket = TicketDeal{GameTicket{id, 1, 2}, 3};
        Replay read;
        std::string problem;
        EXPECT_FALSE(decodeReplay(encodeReplay(replay), read, problem));
        EXPECT_EQ(problem, "damaged or truncated");
    }
}

TEST(ReplayFile, RefusesWhatIsNotAWholeReplayOfThisFormat) {
    const ScratchDir scratch;
    const std::vector<std::uint8_t> good = encodeReplay(smallReplay());
    std::vector<std::uint8_t> newer = good;
    // The format number starts at index 8. The expected messages below spell out 3 and 2, so
    // raising ReplayFormatVersion means changing them too.
    newer[8] = ReplayFormatVersion + 1;
    std::vector<std::uint8_t> formatZero = good;
    formatZero[8] = 0;
    std::vector<std::uint8_t> bareEnd = good;
    // The passes come last in the encoding, so its final byte is the End item. Replacing it keeps
    // the length right but leaves a stream that never ends properly.
    bareEnd[bareEnd.size() - 1] = static_cast<std::uint8_t>(ReplayOp::Pass);
    std::vector<std::uint8_t> longer = good;
    // One byte after End is already damage: the replay must finish exactly where its data does.
    longer.push_back(0);
    // This half is packed as a complete gzip file below, so unpacking succeeds and the decoder
    // itself has to notice the loss.
    const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::string gzipBytes;
    {
        writeGzip(scratch.file("whole"), good);
        gzipBytes = readBytes(scratch.file("whole"));
    }
    struct Case {
        const char* name;
        std::string problem;
    };
    writeGzip(scratch.file("newer"), newer);
    writeGzip(scratch.file("format-0"), formatZero);
    writeGzip(scratch.file("no-end"), bareEnd);
    writeGzip(scratch.file("longer"), longer);
    writeGzip(scratch.file("cut-inside"), cut);
    // Valid gzip around foreign contents, here the opening of a zip archive: the packing is
    // accepted and the contents are refused.
    writeGzip(scratch.file("foreign"), std::vector<std::uint8_t>{'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0});
    // The reverse: a good replay that was never packed is refused as well.
    writeBytes(scratch.file("plain"), std::string(good.begin(), good.end()));
    // The gzip trailer takes eight bytes, so dropping nine also loses the last byte of the packed
    // data.
    writeBytes(scratch.file("truncated"), gzipBytes.substr(0, gzipBytes.size() - 9));
    writeBytes(scratch.file("empty"), "");
    // Each name is a file made above, except "missing", which is never written and so brings back
    // the system's own error text.
    const std::vector<Case> cases = {
        {"newer", "made by a newer Vorn (replay format 3; this one reads format 2)"},
        {"format-0", "not a Vorn replay (no Vorn writes replay format 0)"},
        {"no-end", "damaged or truncated"},
        {"longer", "damaged or truncated"},
        {"cut-inside", "damaged or truncated"},
        {"foreign", "not a Vorn replay"},
        {"plain", "not a Vorn replay"},
        {"truncated", "damaged or truncated"},
        {"empty", "not a Vorn replay"},
        {"missing", "No such file or directory"},
    };
    for (const Case& c : cases) {
        Replay replay;
        std::string problem;
        EXPECT_FALSE(loadReplay(scratch.file(c.name), replay, problem)) << c.name;
        EXPECT_EQ(problem, c.problem) << c.name;
    }
}

// The bytes this process has read from files so far, by the kernel's count.
std::uint64_t bytesReadSoFar() {
    // Linux lists the counters here as pairs of name and number. The rchar count covers bytes
    // returned by read calls, even when they come from the page cache.
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") return value;
    }
    return 0;
}

// A file that is not gzip is refused at its first two bytes: a large one is
// never read to the unpacking limit first.
TEST(ReplayFile, ALargeFileThatIsNotGzipIsRefusedAtItsFirstBytes) {
    const ScratchDir scratch;
    // 256 MiB against an allowance of 64 KiB. zlib passes files that are not gzip through
    // unchanged, so without an early check the reader would go on through the zeros.
    constexpr std::uintmax_t LargeFile = 256u << 20;
    constexpr std::uint64_t MostBytesRead = 64u << 10;
    writeBytes(scratch.file("large"), "VORNRPLY");
    // Growing the file fills it with zeros without this test having to write them.
    fs::resize_file(scratch.file("large"), LargeFile);
    const std::uint64_t before = bytesReadSoFar();
    Replay replay;
    std::string problem;
    EXPECT_FALSE(loadReplay(scratch.file("large"), replay, problem));
    EXPECT_EQ(problem, "not a Vorn replay");
    EXPECT_LT(bytesReadSoFar() - before, MostBytesRead);
}

TEST(ReplayFolder, NamesSayWhenAndHowMuch) {
    // File names carry local time, so the zone is fixed to give the same names on every machine;
    // tzset makes the C library take up the change.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(replayFileName(1797000000, 806), "2026-12-11-144000-806.vrnreplay");
    EXPECT_EQ(replayFileName(0, 0), "1970-01-01-000000-0.vrnreplay");
}

TEST(ReplayFolder, KeepsTheNewestAndTheBest) {
    std::vector<std::string> names;
    for (int day = 1; day <= 25; ++day) {
        char name[64];
        // Day 3 holds the best score; day 7 has a second game in the same
        // second, which counts as newer.
        std::snprintf(name, sizeof name, "2026-12-%02d-120000-%d.vrnreplay", day, day == 3 ? 900 : day);
        names.push_back(name);
    }
    // It comes last in the list, so its age must be taken from the name. Plain text order would
    // get it wrong: after the shared "-7" it has '-', which sorts before the '.' of the first game
    // and would make it the older one.
    names.push_back("2026-12-07-120000-7-2.vrnreplay");
    names.push_back("notes.txt");
    names.push_back("2026-12-01-120000-1.vrnreplay.Xa1b2c");
    // There are 26 replays. The 20 newest are days 8 to 25 and both games of day 7; day 3 stays on
    // top of these as the best, which leaves days 1, 2, 4, 5 and 6 to remove.
    std::vector<std::string> removed = replaysToRemove(names, KeptRecentReplays);
    // With one fewer kept, the first game of day 7 is the next to go, and it stands at the front
    // because the newest of the removed comes first.
    EXPECT_EQ(replaysToRemove(names, KeptRecentReplays - 1).front(), "2026-12-07-120000-7.vrnreplay");
    std::sort(removed.begin(), removed.end());
    const std::vector<std::string> expected = {"2026-12-01-120000-1.vrnreplay", "2026-12-02-120000-2.vrnreplay",
                                               "2026-12-04-120000-4.vrnreplay", "2026-12-05-120000-5.vrnreplay",
                                               "2026-12-06-120000-6.vrnreplay"};
    EXPECT_EQ(removed, expected);
    // Keeping no recent games leaves only the best one.
    EXPECT_TRUE(replaysToRemove({"2026-12-01-120000-5.vrnreplay", "2026-12-02-120000-5.vrnreplay"}, 0) ==
                std::vector<std::string>{"2026-12-02-120000-5.vrnreplay"})
        << "of equal scores the oldest is the best";
}

// Only the names the recorder writes are its replays: MOMENT-SCORE.vrnreplay
// or MOMENT-SCORE-COUNT.vrnreplay. A file of any other name beside them is
// never removed, nor taken for the best or the newest game.
TEST(ReplayFolder, OnlyTheRecordersNamesAreReplays) {
    const std::string best = "2026-12-01-120000-900.vrnreplay";
    // The names go wrong in the ending, the score, the count or the moment: eleven digits are too
    // many for a score, four too many for a count, and the month needs two.
    const std::string others[] = {
        "2026-12-02-120000-5.vrnreplay.part",
        "2026-12-02-120000-5.VRNREPLAY",
        "2026-12-02-120000-5vrnreplay",
        "2026-12-02-120000.vrnreplay",
        "2026-12-02-120000-.vrnreplay",
        "2026-12-02-120000---5.vrnreplay",
        "2026-12-02-120000-+5.vrnreplay",
        "2026-12-02-120000-5 .vrnreplay",
        "2026-12-02-120000-12345678901.vrnreplay",
        "2026-12-02-120000-5-1234.vrnreplay",
        "2026-12-02-120000-5-.vrnreplay",
        "2026-12-02-120000-5-2-3.vrnreplay",
        "2026-12-2-120000-5.vrnreplay",
        "2026-12-02-12000-5.vrnreplay",
        "2026-12-02_120000-5.vrnreplay",
        "x2026-12-02-120000-5.vrnreplay",
        "202\xb2-12-02-120000-5.vrnreplay",
        ".vrnreplay",
        "",
    };
    for (const std::string& other : others) {
        // With none kept for being recent, a name wrongly taken for a replay would show either
        // way: with score 5 it would be removed itself, and with a higher score it would push out
        // the 900. Both orders are tried so that position in the list plays no part.
        EXPECT_TRUE(replaysToRemove({best, other}, 0).empty()) << other;
        EXPECT_TRUE(replaysToRemove({other, best}, 0).empty()) << other;
    }
    // A score below zero, ten digits and a three-digit count are the recorder's.
    std::vector<std::string> removed =
        replaysToRemove({best, "2026-12-02-120000--5.vrnreplay", "2026-12-03-120000-0000000001-999.vrnreplay"}, 0);
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<std::string>{"2026-12-02-120000--5.vrnreplay",
                                                 "2026-12-03-120000-0000000001-999.vrnreplay"}));
    // 9999999999 does not fit in 32 bits, so scores have to be compared in a wider type for the
    // 900 to lose here.
    EXPECT_EQ(replaysToRemove({best, "2026-12-02-120000-9999999999.vrnreplay"}, 0), std::vector<std::string>{best})
        << "ten digits make the best score";
}
