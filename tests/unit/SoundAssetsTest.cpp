// The generated sound tree plays in SDL_mixer opened as the sound bank opens
// it: every effect and the story clip are 16-bit 22050 Hz WAVs with headroom,
// and the title tune is a module of at least four channels and 30 seconds.
#include "TestSupport.h"
#include "audio/SoundBank.h"
#include "board/StoryPages.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Tag 1 in a WAV's format chunk means plain uncompressed PCM. A file parseWav does not recognise
// keeps tag 0 and fails the comparison.
constexpr std::uint16_t PcmFormatTag = 1;
constexpr int WavBits = 16;
// The largest positive 16-bit sample. Peaks must stay below it, since a wave that reaches it may
// have been cut off there.
constexpr int FullScale = 32767;
// Quieter than this, an effect would hardly be heard at all.
constexpr int AudiblePeak = 4000;

constexpr char TunePath[] = "sound/intro.xm";
constexpr char XmIdText[] = "Extended Module: ";
constexpr std::uint16_t XmVersion = 0x0104;
// Byte offset of the song header, which starts with its own size. The other header fields are read
// relative to this point.
constexpr std::size_t XmSongHeaderAt = 60;
constexpr int MinTuneChannels = 4;
constexpr double MinTuneSeconds = 30.0;
// A tick of a module lasts 2.5 / BPM seconds.
constexpr double SecondsPerTickAtOneBpm = 2.5;

// A missing file gives an empty vector and no error, so callers must check for content first.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Unpacks in 4096-byte pieces. gzread returns 0 at the end and a negative number on an error, and
// both end the loop, so a damaged file gives whatever was unpacked before the damage. A file that
// cannot be opened gives no bytes.
Bytes readGzipFile(const std::string& path) {
    Bytes bytes;
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) return bytes;
    std::uint8_t buffer[4096];
    int got = 0;
    while ((got = gzread(file, buffer, sizeof buffer)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
    gzclose(file);
    return bytes;
}

// Puts the low byte first whatever the host's byte order: 0x22 then 0x56 gives 0x5622, which is
// 22050. Reading past the end throws from at(), which fails the test instead of reading stray
// memory.
std::uint16_t le16(const Bytes& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes.at(at) | bytes.at(at + 1) << 8);
}

// The upper half is widened before the shift; as a promoted int, a set top bit would be shifted
// into the sign.
std::uint32_t le32(const Bytes& bytes, std::size_t at) {
    return le16(bytes, at) | static_cast<std::uint32_t>(le16(bytes, at + 2)) << 16;
}

// The length is checked first, so a file that is too short gives false here, where le16 would
// throw.
bool textAt(const Bytes& bytes, std::size_t at, const std::string& text) {
    return bytes.size() >= at + text.size() && std::equal(text.begin(), text.end(), bytes.begin() + at);
}

// Zeros and an empty sample list mean the matching chunk was not found. Samples of several
// channels lie interleaved in one list.
struct Wav {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;
    std::vector<std::int16_t> samples;
};

// Walks the RIFF chunks for "fmt " and "data".
Wav parseWav(const Bytes& bytes) {
    // Skips "RIFF", the 4-byte file size and "WAVE", 4 bytes each.
    constexpr std::size_t FirstChunkAt = 12;
    Wav wav;
    if (!textAt(bytes, 0, "RIFF") || !textAt(bytes, 8, "WAVE")) return wav;
    // Goes on only while a full 8-byte chunk header, name and size, is left. Each round moves
    // forward by at least those 8 bytes, so a chunk of size 0 cannot stall the loop.
    for (std::size_t at = FirstChunkAt; at + 8 <= bytes.size();) {
        const std::uint32_t size = le32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (textAt(bytes, at, "fmt ")) {
            wav.formatTag = le16(bytes, body);
            wav.channels = le16(bytes, body + 2);
            wav.rate = le32(bytes, body + 4);
            wav.bits = le16(bytes, body + 14);
        } else if (textAt(bytes, at, "data")) {
            // Stops at the end of the chunk or of the file, whichever comes first, so a size field
            // that is too large reads nothing beyond the bytes present. An odd last byte is left
            // out.
            for (std::size_t i = body; i + 1 < body + size && i + 1 < bytes.size(); i += 2)
                wav.samples.push_back(static_cast<std::int16_t>(le16(bytes, i)));
        }
        // RIFF pads chunks to an even length without counting the pad byte in the size: a body of
        // 5 bytes takes up 6. Without this step the next name would be read one byte early.
        at = body + size + (size & 1);
    }
    return wav;
}

// Widening to int lets -32768 become 32768, which does not fit 16 bits; such a sample then fails
// the headroom check. No samples give 0.
int peakOf(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (const std::int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
}

struct Clip {
    const char* path;
    bool packed;  // a gzip ".vrn" file, unpacked by the game before use
    double minSeconds;
    double maxSeconds;
};

// Upper length limits in seconds for the table below.
constexpr double TickMax = 0.2;
constexpr double EffectMax = 0.5;
constexpr double LongEffectMax = 1.6;

// Each row becomes a test case of its own for both SoundClip tests. StoryClipPath is the only
// packed entry and has its own limits.
const Clip Clips[] = {
    {"sound/bonus.wav", false, 0.1, EffectMax},        {"sound/newball.wav", false, 0.05, EffectMax},
    {"sound/newround.wav", false, 0.5, LongEffectMax}, {"sound/releasedestroied.wav", false, 0.1, EffectMax},
    {"sound/right.wav", false, 0.1, EffectMax},        {"sound/wrong.wav", false, 0.1, EffectMax},
    {"sound/select.wav", false, 0.03, TickMax},        {"sound/tiledestroied.wav", false, 0.1, EffectMax},
    {"sound/ach.wav", false, 0.5, LongEffectMax},      {"sound/bonussel.wav", false, 0.03, TickMax},
    {"sound/gridsel.wav", false, 0.03, TickMax},       {"sound/releasesel.wav", false, 0.03, TickMax},
    {"sound/bang.wav", false, 0.5, LongEffectMax},     {StoryClipPath, true, 1.0, 2.0},
};

// Names a clip by its path in test messages.
void PrintTo(const Clip& clip, std::ostream* out) { *out << clip.path; }

Bytes clipBytes(const Clip& clip) {
    const std::string path = dataPath(clip.path);
    return clip.packed ? readGzipFile(path) : readFile(path);
}

// SDL_mixer on the silent driver, opened with the sound bank's format.
class Mixer : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before SDL_Init, which picks the audio driver from this variable. The 1
        // replaces a value already set, so the tests need no sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(MixFrequency, MixFormat, MixChannels, MixBufferFrames), 0) << Mix_GetError();
    }
    // Closes in the reverse order of SetUp. Chunks and music must already be freed by the test,
    // while the mixer is still open.
    void TearDown() override {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

class SoundClip : public Mixer, public ::testing::WithParamInterface<Clip> {};

TEST_P(SoundClip, Is16BitPcmAt22050HzWithHeadroomAndFitsItsLength) {
    const Wav wav = parseWav(clipBytes(GetParam()));
    EXPECT_EQ(wav.formatTag, PcmFormatTag);
    EXPECT_TRUE(wav.channels == 1 || wav.channels == 2) << wav.channels;
    EXPECT_EQ(wav.rate, static_cast<std::uint32_t>(MixFrequency));
    EXPECT_EQ(wav.bits, WavBits);
    // Stops here when no data chunk was read, since peak and length would mean nothing.
    ASSERT_FALSE(wav.samples.empty());
    const int peak = peakOf(wav.samples);
    EXPECT_LT(peak, FullScale);
    EXPECT_GT(peak, AudiblePeak);
    // The list counts samples of both channels, so 22050 values in stereo are 0.5 seconds. The
    // floor of 1 avoids dividing by zero when no format chunk was found, because the channel check
    // above does not stop the test.
    const double seconds = static_cast<double>(wav.samples.size()) / std::max<int>(1, wav.channels) / MixFrequency;
    EXPECT_GE(seconds, GetParam().minSeconds);
    EXPECT_LE(seconds, GetParam().maxSeconds);
}

TEST_P(SoundClip, LoadsIntoTheMixer) {
    const Bytes bytes = clipBytes(GetParam());
    ASSERT_FALSE(bytes.empty());
    // SDL reads straight from bytes, which must therefore outlive the load. The final 1 has the
    // mixer close the stream itself, even when loading fails.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    EXPECT_GT(chunk->alen, 0u);
    Mix_FreeChunk(chunk);
}

// GoogleTest takes only letters, digits and underscores in these names, so "sound/bonus.wav"
// becomes bonus_wav. File names must stay distinct after this change, because duplicate test names
// are refused.
std::string clipTestName(const ::testing::TestParamInfo<Clip>& info) {
    std::string name = info.param.path;
    name = name.substr(name.find_last_of('/') + 1);
    // The cast in the test matters because isalnum is undefined for negative char values.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryClip, SoundClip, ::testing::ValuesIn(Clips), clipTestName);

using TitleTune = Mixer;

TEST_F(TitleTune, LoadsAndPlaysAsAModule) {
    Mix_Music* music = Mix_LoadMUS(dataPath(TunePath).c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    const Mix_MusicType type = Mix_GetMusicType(music);
    // Which of the two types comes back depends on the decoder SDL_mixer was built with; both mean
    // a tracker module.
    EXPECT_TRUE(type == MUS_MOD || type == MUS_MODPLUG) << type;
    // Loops without end, so the tune cannot finish before the next check.
    EXPECT_EQ(Mix_PlayMusic(music, -1), 0) << Mix_GetError();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    Mix_HaltMusic();
    Mix_FreeMusic(music);
}

// Where the patterns end and how many rows each has, read from their headers.
struct PatternWalk {
    std::vector<int> rows;
    // Offset just past the last pattern, where the instruments begin.
    std::size_t end = 0;
};

PatternWalk walkPatterns(const Bytes& xm) {
    PatternWalk walk;
    // The header's size counts from its own size field, so a size of 276 puts the first pattern at
    // 60 + 276 = 336.
    walk.end = XmSongHeaderAt + le32(xm, XmSongHeaderAt);
    const std::uint16_t patternCount = le16(xm, XmSongHeaderAt + 10);
    for (int i = 0; i < patternCount; ++i) {
        // The row count is taken before end moves on to the next pattern. The step then adds the
        // pattern's header length and its packed data size: from 336, a 9-byte header and 256
        // bytes of data lead to 601.
        walk.rows.push_back(le16(xm, walk.end + 5));
        walk.end += le32(xm, walk.end) + le16(xm, walk.end + 7);
    }
    return walk;
}

// Steps over every instrument by its own size fields: header, sample
// headers, sample data.
std::size_t endOfInstruments(const Bytes& xm, std::size_t at) {
    constexpr std::size_t SampleCountAt = 27;
    constexpr std::size_t SampleHeaderSizeAt = 29;
    const std::uint16_t instrumentCount = le16(xm, XmSongHeaderAt + 12);
    for (int i = 0; i < instrumentCount; ++i) {
        const std::uint16_t samples = le16(xm, at + SampleCountAt);
        // Read only when there are samples, since an instrument without any may have a shorter
        // header that lacks this field.
        const std::uint32_t sampleHeaderSize = samples > 0 ? le32(xm, at + SampleHeaderSizeAt) : 0;
        at += le32(xm, at);
        std::size_t dataBytes = 0;
        // An instrument's sample headers all come before its sample data, so the lengths are
        // summed first and skipped together afterwards. Two 40-byte headers for 100 and 50 bytes
        // move at by 80, then by 150.
        for (int s = 0; s < samples; ++s, at += sampleHeaderSize) dataBytes += le32(xm, at);
        at += dataBytes;
    }
    return at;
}

// Song length in seconds: the rows of every pattern in the order list, at
// the module's own speed and BPM (the tune changes neither).
double songSeconds(const Bytes& xm) {
    const std::uint16_t songLength = le16(xm, XmSongHeaderAt + 4);
    const std::uint16_t speed = le16(xm, XmSongHeaderAt + 16);
    const std::uint16_t bpm = le16(xm, XmSongHeaderAt + 18);
    const std::size_t orderAt = XmSongHeaderAt + 20;
    const PatternWalk patterns = walkPatterns(xm);
    // Counted by position in the order list, one byte each, so a pattern played twice counts
    // twice. An entry naming a pattern that does not exist throws from at().
    int rows = 0;
    for (int position = 0; position < songLength; ++position)
        rows += patterns.rows.at(xm.at(orderAt + static_cast<std::size_t>(position)));
    // Rows times ticks per row times seconds per tick: 64 rows at speed 6 and 125 BPM last 64 * 6
    // * 2.5 / 125 = 7.68 seconds, so four such patterns pass the 30-second mark.
    return rows * speed * SecondsPerTickAtOneBpm / bpm;
}

TEST(TitleTuneFile, HasAtLeastFourChannelsAndThirtySecondsOfSong) {
    const Bytes xm = readFile(dataPath(TunePath));
    // Stops at a missing or foreign file before header fields are read from it.
    ASSERT_TRUE(textAt(xm, 0, XmIdText));
    EXPECT_EQ(le16(xm, 58), XmVersion);
    EXPECT_GE(le16(xm, XmSongHeaderAt + 8), MinTuneChannels);
    // Where the tune starts again when it loops; it must be a position within the order list.
    EXPECT_LT(le16(xm, XmSongHeaderAt + 6), le16(xm, XmSongHeaderAt + 4)) << "restart position inside the song";
    EXPECT_GE(songSeconds(xm), MinTuneSeconds);
}

TEST(TitleTuneFile, EveryByteBelongsToAPatternOrAnInstrument) {
    const Bytes xm = readFile(dataPath(TunePath));
    ASSERT_TRUE(textAt(xm, 0, XmIdText));
    // The end of the patterns is handed on as the start of the instruments, and the walk must stop
    // exactly at the file's end. Leftover bytes or a wrong size field along the way make the two
    // differ or throw.
    EXPECT_EQ(endOfInstruments(xm, walkPatterns(xm).end), xm.size());
}

}  // namespace
