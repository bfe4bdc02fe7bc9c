// Little-endian fields, 16-bit rounding and the RIFF WAVE container.
#include "SoundAssets.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// The positive limit of 16 bits scales both ends, so 1.0 becomes 32767 and -1.0 becomes -32767;
// -32768 is not produced.
constexpr double FullScale = 32767.0;
constexpr std::uint16_t PcmFormatTag = 1;
constexpr std::uint16_t MonoChannels = 1;
constexpr std::uint16_t BitsPerSample = 16;
constexpr std::uint16_t BytesPerFrame = MonoChannels * BitsPerSample / 8;
constexpr std::uint32_t FormatChunkSize = 16;
// "WAVE" plus the headers of the "fmt " and "data" chunks and the format body.
constexpr std::uint32_t RiffOverhead = 4 + 8 + FormatChunkSize + 8;

}  // namespace

void putLe16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putLe32(Bytes& out, std::uint32_t value) {
    putLe16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    putLe16(out, static_cast<std::uint16_t>(value >> 16));
}

// Fills a field of exactly width bytes: longer text is cut, shorter text is padded with zeros, and
// text that fills the field gets no terminator.
void putText(Bytes& out, const std::string& text, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) out.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
}

std::vector<std::int16_t> toPcm16(const Signal& signal) {
    std::vector<std::int16_t> pcm;
    pcm.reserve(signal.size());
    for (const float sample : signal) {
        // Clamping has to come before the narrowing: 1.2 would scale to about 39320, which 16 bits
        // can't hold.
        const double clamped = std::clamp(static_cast<double>(sample), -1.0, 1.0);
        pcm.push_back(static_cast<std::int16_t>(std::lround(clamped * FullScale)));
    }
    return pcm;
}

Bytes encodeWav(const Signal& signal, int rate) {
    const std::vector<std::int16_t> pcm = toPcm16(signal);
    const auto dataSize = static_cast<std::uint32_t>(pcm.size() * BytesPerFrame);
    const auto sampleRate = static_cast<std::uint32_t>(rate);

    Bytes out;
    // The extra 8 bytes are "RIFF" and its size field, which that size leaves out. Header and
    // overhead make 44 bytes before the samples.
    out.reserve(RiffOverhead + 8 + dataSize);
    putText(out, "RIFF", 4);
    putLe32(out, RiffOverhead + dataSize);
    putText(out, "WAVE", 4);

    putText(out, "fmt ", 4);
    putLe32(out, FormatChunkSize);
    putLe16(out, PcmFormatTag);
    putLe16(out, MonoChannels);
    putLe32(out, sampleRate);
    // Bytes per second: at a rate of 44100 with 2 bytes per frame this is 88200.
    putLe32(out, sampleRate * BytesPerFrame);
    putLe16(out, BytesPerFrame);
    putLe16(out, BitsPerSample);

    putText(out, "data", 4);
    putLe32(out, dataSize);
    // The cast keeps the bit pattern, so -1 is written as FF FF.
    for (const std::int16_t sample : pcm) putLe16(out, static_cast<std::uint16_t>(sample));
    return out;
}

}  // namespace soundgen
