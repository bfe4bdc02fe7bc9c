// A game sent to the board server, as the server reads it before it plays
// it: the gzip file in memory, its header and its ticket. An input that is
// not gzip is packed first, so that the content behind the gzip layer is
// searched too. Whatever it holds, it is refused in a few printable words or
// taken with a ticket of this server and a length the server ranks.
#include "FuzzSupport.h"

#include "Submission.h"
#include "online/BoardApi.h"

#include <zlib.h>

#include <string>

namespace {

constexpr std::size_t LongestReason = 300;
constexpr std::size_t MostBytesHeld = std::size_t{200} << 20;

std::string gzipped(const std::uint8_t* data, std::size_t size) {
    uLongf packedSize = compressBound(static_cast<uLong>(size)) + 32;
    std::string packed(packedSize, '\0');
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bool gzip = size >= 2 && data[0] == 0x1f && data[1] == 0x8b;
    const std::string bytes = gzip ? std::string(reinterpret_cast<const char*>(data), size) : gzipped(data, size);
    SubmittedGame game;
    AllocationPeak::start();
    const std::optional<std::string> refusal = refusalBeforePlay(bytes, game);
    require(AllocationPeak::peak() <= MostBytesHeld, "reading a game holds bounded memory");
    if (refusal) {
        require(!refusal->empty() && printable(*refusal) && refusal->size() <= LongestReason,
                "a refusal says why in a few words");
        return 0;
    }
    require(!game.deal.ticket.id.empty() && printable(game.deal.ticket.id), "a game taken names its ticket");
    require(game.claimedMs >= 0 && game.claimedMs <= boardapi::MostGameMs, "a game taken is one the server ranks");
    return 0;
}
