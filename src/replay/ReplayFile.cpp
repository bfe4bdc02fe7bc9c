#include "replay/ReplayFile.h"

#include "achievements/AchievementRecord.h"
#include "platform/WholeFile.h"
#include "replay/ReplayStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace {

constexpr char Magic[] = {'V', 'O', 'R', 'N', 'R', 'P', 'L', 'Y'};
constexpr std::size_t MagicSize = sizeof Magic;
constexpr std::size_t MostUnpackedBytes = MostReplayUnpackedBytes;
constexpr std::size_t MostVersionLength = 64;
constexpr std::size_t MostStartValues = 1u << 16;
constexpr std::size_t ReadChunk = 1u << 16;
// The most bytes a read holds: a file unpacked to the limit, and one chunk
// more as it is read.
constexpr std::size_t MostHeld = MostUnpackedBytes + ReadChunk;
constexpr int GzipBestSize = 9;
// A gzip wrapper (16) around zlib's largest window, and zlib's usual memory
// level: the stream gzwrite makes.
constexpr int GzipWindowBits = 15 + 16;
constexpr int GzipMemoryLevel = 8;
constexpr std::uint8_t GzipMagic[] = {0x1f, 0x8b};

void appendBytes(std::vector<std::uint8_t>& bytes, const void* data, std::size_t size) {
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), first, first + size);
}

// Writes the length in front of the bytes, the form Cursor::block reads. No limit is applied here,
// so a block longer than its reader's limit is written but will not load.
void appendBlock(std::vector<std::uint8_t>& bytes, const void* data, std::size_t size) {
    appendUnsigned(bytes, size);
    appendBytes(bytes, data, size);
}

class Cursor {
public:
    Cursor(const std::vector<std::uint8_t>& bytes, std::size_t at) : bytes_(bytes), at_(at) {}

    bool whole(std::uint64_t& value, std::uint64_t most) { return readUnsigned(bytes_, at_, value) && value <= most; }
    bool signedWhole(std::int64_t& value, std::int64_t least, std::int64_t most) {
        return readSigned(bytes_, at_, value) && value >= least && value <= most;
    }
    // Gives a pointer into the cursor's bytes, not a copy; it is valid while that vector stays
    // unchanged.
    bool block(std::size_t most, const std::uint8_t*& data, std::size_t& size) {
        std::uint64_t length = 0;
        // Compares with the bytes left instead of adding length to at_, a sum that could wrap
        // around. With 100 bytes and at_ at 40, a length of 60 passes and 61 is refused.
        if (!whole(length, most) || length > bytes_.size() - at_) return false;
        data = bytes_.data() + at_;
        size = static_cast<std::size_t>(length);
        at_ += size;
        return true;
    }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_;
};

// The version is printed when a replay departs from its game: a name with
// bytes that are not printable text is damage, and never reaches a terminal.
bool printableText(const std::uint8_t* text, std::size_t length) {
    return std::all_of(text, text + length, [](std::uint8_t c) { return c >= ' ' && c <= '~'; });
}

// Takes the limits from the field's type, so the cast cannot change the value. The field is
// written only on success.
template <typename Field>
bool readField(Cursor& in, Field& field) {
    std::int64_t value = 0;
    if (!in.signedWhole(value, std::numeric_limits<Field>::min(), std::numeric_limits<Field>::max())) return false;
    field = static_cast<Field>(value);
    return true;
}

bool readText(Cursor& in, std::size_t most, std::string& text) {
    const std::uint8_t* data = nullptr;
    std::size_t length = 0;
    if (!in.block(most, data, length) || !printableText(data, length)) return false;
    text.assign(reinterpret_cast<const char*>(data), length);
    return true;
}

// A flag, then the ticket when the flag is 1.
bool readTicket(Cursor& in, ReplayHeader& header) {
    std::uint8_t present = 0;
    if (!readField(in, present) || present > 1) return false;
    if (present == 0) return true;
    TicketDeal deal;
    if (!readText(in, MostTicketIdLength, deal.ticket.id) || !readField(in, deal.ticket.seed) ||
        !readField(in, deal.ticket.issued) || !readField(in, deal.dealtAt)) {
        return false;
    }
    header.ticket = deal;
    return true;
}

void appendTicket(std::vector<std::uint8_t>& bytes, const std::optional<TicketDeal>& ticket) {
    appendSigned(bytes, ticket ? 1 : 0);
    if (!ticket) return;
    appendBlock(bytes, ticket->ticket.id.data(), ticket->ticket.id.size());
    appendSigned(bytes, ticket->ticket.seed);
    appendSigned(bytes, ticket->ticket.issued);
    appendSigned(bytes, ticket->dealtAt);
}

bool readHeaderFields(Cursor& in, ReplayHeader& header) {
    if (!readText(in, MostVersionLength, header.gameVersion)) return false;
    std::uint8_t ending = 0;
    if (!readField(in, header.difficulty) || !readField(in, header.finalScore) || !readField(in, header.rounds) ||
        !readField(in, header.frames) || !readField(in, ending) || !readField(in, header.startedAt) ||
        !readField(in, header.durationMs)) {
        return false;
    }
    if (ending != static_cast<std::uint8_t>(ReplayEnding::GameOver) &&
        ending != static_cast<std::uint8_t>(ReplayEnding::Left)) {
        return false;
    }
    header.ending = static_cast<ReplayEnding>(ending);
    return header.formatVersion < FirstTicketFormat || readTicket(in, header);
}

// Everything but the passes, which are the file's last block: passesSize
// says how long it is, for the caller to take them in place.
bool readBody(Cursor& in, Replay& replay, std::size_t& passesSize) {
    std::uint64_t count = 0;
    if (!in.whole(count, MostStartValues)) return false;
    replay.start.resize(static_cast<std::size_t>(count));
    for (std::int64_t& value : replay.start) {
        if (!in.signedWhole(value, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()))
            return false;
    }
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    if (!in.block(AchievementCountedBytes, data, size)) return false;
    replay.achievementRecord.assign(reinterpret_cast<const char*>(data), size);
    if (!in.block(MostUnpackedBytes, data, passesSize)) return false;
    return in.atEnd() && passesSize > 0 && data[passesSize - 1] == static_cast<std::uint8_t>(ReplayOp::End);
}

// Grows bytes for `more` bytes, never past the largest file taken: doubling
// alone would reserve twice that for a file that unpacks to the limit.
void makeRoom(std::vector<std::uint8_t>& bytes, std::size_t more) {
    if (bytes.size() + more <= bytes.capacity()) return;
    bytes.reserve(std::min(std::max(bytes.capacity() * 2, bytes.size() + more), MostHeld));
}

// The size the gzip trailer gives for what the file unpacks to, so that the
// bytes are held in one piece from the start; only a hint (a damaged file
// may say anything), never more than deflate can pack into the file (1032
// to 1 at best) and never past the largest file taken.
std::size_t unpackedSizeHint(int descriptor, off_t fileSize) {
    constexpr off_t SizeFieldBytes = 4;
    constexpr std::size_t MostDeflateRatio = 1032;
    std::uint8_t field[SizeFieldBytes];
    if (fileSize < SizeFieldBytes ||
        pread(descriptor, field, sizeof field, fileSize - SizeFieldBytes) != SizeFieldBytes)
        return 0;
    const std::uint32_t size = field[0] | field[1] << 8 | field[2] << 16 | static_cast<std::uint32_t>(field[3]) << 24;
    return std::min({static_cast<std::size_t>(size), static_cast<std::size_t>(fileSize) * MostDeflateRatio, MostHeld});
}

// A replay is one gzip stream: a file that does not open with gzip's two
// bytes is refused there, not read to the limit first.
bool startsAsGzip(int descriptor) {
    std::uint8_t start[sizeof GzipMagic] = {};
    return pread(descriptor, start, sizeof start, 0) == static_cast<ssize_t>(sizeof start) &&
           std::memcmp(start, GzipMagic, sizeof start) == 0;
}

bool readWholeGzip(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& problem) {
    // Not blocking: a named pipe given as the file must not hang the start.
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        problem = std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        problem = S_ISDIR(status.st_mode) ? std::strerror(EISDIR) : "not a Vorn replay";
        return false;
    }
    if (!startsAsGzip(descriptor)) {
        close(descriptor);
        problem = "not a Vorn replay";
        return false;
    }
    bytes.reserve(unpackedSizeHint(descriptor, status.st_size));
    gzFile file = gzdopen(descriptor, "rb");
    if (file == nullptr) {
        close(descriptor);
        problem = "cannot be read";
        return false;
    }
    std::uint8_t chunk[ReadChunk];
    int got = 0;
    while ((got = gzread(file, chunk, sizeof chunk)) > 0 && bytes.size() <= MostUnpackedBytes) {
        makeRoom(bytes, static_cast<std::size_t>(got));
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    int error = Z_OK;
    gzerror(file, &error);
    const bool packed = gzdirect(file) == 0;
    gzclose_r(file);
    if (!packed) problem = "not a Vorn replay";
    else if (bytes.size() > MostUnpackedBytes) problem = "too large to be a Vorn replay";
    else if (got < 0 || error != Z_OK) problem = "damaged or truncated";
    return problem.empty();
}

// The bytes as one gzip stream, packed in memory so that the file is
// written whole at once.
bool gzipped(const std::vector<std::uint8_t>& bytes, std::string& packed) {
    z_stream stream{};
    if (deflateInit2(&stream, GzipBestSize, Z_DEFLATED, GzipWindowBits, GzipMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    packed.resize(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    const bool finished = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return finished;
}

// Inflates one gzip stream held in memory, never past the largest replay.
bool gunzipped(const std::string& packed, std::vector<std::uint8_t>& bytes, std::string& problem) {
    if (packed.size() < sizeof GzipMagic || std::memcmp(packed.data(), GzipMagic, sizeof GzipMagic) != 0) {
        problem = "not a Vorn replay";
        return false;
    }
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK) {
        problem = "cannot be read";
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    std::uint8_t chunk[ReadChunk];
    int status = Z_OK;
    while (status == Z_OK && bytes.size() <= MostUnpackedBytes) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_OK || status == Z_STREAM_END) bytes.insert(bytes.end(), chunk, stream.next_out);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;
    }
    inflateEnd(&stream);
    if (bytes.size() > MostUnpackedBytes) problem = "too large to be a Vorn replay";
    else if (status != Z_STREAM_END) problem = "damaged or truncated";
    return problem.empty();
}

}  // namespace

bool readReplayBytes(const std::string& packed, Replay& replay, std::string& problem) {
    std::vector<std::uint8_t> bytes;
    return gunzipped(packed, bytes, problem) && decodeReplay(std::move(bytes), replay, problem);
}

std::vector<std::uint8_t> encodeReplay(const Replay& replay) {
    const ReplayHeader& header = replay.header;
    std::vector<std::uint8_t> bytes;
    appendBytes(bytes, Magic, MagicSize);
    bytes.push_back(static_cast<std::uint8_t>(header.formatVersion & 0xff));
    bytes.push_back(static_cast<std::uint8_t>(header.formatVersion >> 8));
    appendBlock(bytes, header.gameVersion.data(), header.gameVersion.size());
    appendSigned(bytes, header.difficulty);
    appendSigned(bytes, header.finalScore);
    appendSigned(bytes, header.rounds);
    appendSigned(bytes, header.frames);
    appendSigned(bytes, static_cast<std::uint8_t>(header.ending));
    appendSigned(bytes, header.startedAt);
    appendSigned(bytes, header.durationMs);
    if (header.formatVersion >= FirstTicketFormat) appendTicket(bytes, header.ticket);
    appendUnsigned(bytes, replay.start.size());
    for (const std::int64_t value : replay.start) appendSigned(bytes, value);
    appendBlock(bytes, replay.achievementRecord.data(), replay.achievementRecord.size());
    appendBlock(bytes, replay.passes.data(), replay.passes.size());
    return bytes;
}

bool decodeReplay(std::vector<std::uint8_t> bytes, Replay& replay, std::string& problem) {
    constexpr std::size_t VersionBytes = 2;
    if (bytes.size() < MagicSize + VersionBytes || std::memcmp(bytes.data(), Magic, MagicSize) != 0) {
        problem = "not a Vorn replay";
        return false;
    }
    const auto version = static_cast<std::uint16_t>(bytes[MagicSize] | bytes[MagicSize + 1] << 8);
    // The first format is 1: no Vorn ever wrote a 0.
    if (version == 0) {
        problem = "not a Vorn replay (no Vorn writes replay format 0)";
        return false;
    }
    if (version > ReplayFormatVersion) {
        problem = "made by a newer Vorn (replay format " + std::to_string(version) + "; this one reads format " +
                  std::to_string(ReplayFormatVersion) + ")";
        return false;
    }
    Cursor in(bytes, MagicSize + VersionBytes);
    replay = Replay{};
    replay.header.formatVersion = version;
    std::size_t passesSize = 0;
    if (!readHeaderFields(in, replay.header) || !readBody(in, replay, passesSize)) {
        problem = "damaged or truncated";
        return false;
    }
    // The passes are most of the file: they keep the file's own bytes,
    // moved down over what was read before them, never copied.
    bytes.erase(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(passesSize));
    replay.passes = std::move(bytes);
    return true;
}

bool saveReplay(const std::string& path, const Replay& replay, std::string& problem) {
    std::string packed;
    if (!gzipped(encodeReplay(replay), packed)) {
        problem = "cannot pack " + path;
        return false;
    }
    return replaceFileWhole(path, packed, problem);
}

bool loadReplay(const std::string& path, Replay& replay, std::string& problem) {
    std::vector<std::uint8_t> bytes;
    return readWholeGzip(path, bytes, problem) && decodeReplay(std::move(bytes), replay, problem);
}
