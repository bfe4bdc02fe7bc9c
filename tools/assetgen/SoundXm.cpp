// The FastTracker 2 "Extended Module" encoder, format version 1.04: song
// header, packed patterns, then each instrument with its one sample stored
// as 16-bit deltas.
#include "SoundAssets.h"

#include <algorithm>

namespace soundgen {

namespace {

constexpr char XmIdText[] = "Extended Module: ";
constexpr std::size_t XmIdLength = sizeof(XmIdText) - 1;
constexpr std::size_t ModuleNameWidth = 20;
constexpr std::uint8_t NameTerminator = 0x1A;
constexpr char TrackerName[] = "Vorn assetgen";
constexpr std::size_t TrackerNameWidth = 20;
constexpr std::uint16_t XmVersion = 0x0104;

// The song header counts its own size field and everything after it:
// nine 16/32-bit fields (20 bytes) and the 256-entry order table.
constexpr std::size_t OrderTableSize = 256;
constexpr std::uint32_t SongHeaderSize = 20 + OrderTableSize;
constexpr std::uint16_t LinearFrequencyTable = 1;

// Pattern header: size field, packing type, row count, data size.
constexpr std::uint32_t PatternHeaderSize = 9;
constexpr std::uint8_t PatternPackingType = 0;
constexpr std::uint8_t PackedCell = 0x80;
constexpr std::uint8_t HasNote = 0x01;
constexpr std::uint8_t HasInstrument = 0x02;
constexpr std::uint8_t HasVolume = 0x04;
constexpr std::uint8_t HasEffect = 0x08;
constexpr std::uint8_t HasParameter = 0x10;

// Instrument header of a 1.04 file with samples: 29 bytes of name and
// counts, 212 bytes of keymap, envelopes and vibrato, and 22 reserved bytes.
constexpr std::uint32_t InstrumentHeaderSize = 263;
constexpr std::uint32_t EmptyInstrumentHeaderSize = 29;
constexpr std::size_t InstrumentNameWidth = 22;
constexpr std::size_t InstrumentReservedBytes = 22;
constexpr std::uint8_t InstrumentType = 0;
constexpr std::uint32_t SampleHeaderSize = 40;
constexpr std::size_t KeymapSize = 96;
constexpr std::size_t EnvelopePointSlots = 12;
constexpr std::uint8_t EnvelopeOn = 0x01;
constexpr std::uint8_t EnvelopeSustain = 0x02;
constexpr std::uint8_t SineVibrato = 0;

constexpr std::uint8_t ForwardLoop = 0x01;
constexpr std::uint8_t SixteenBitSample = 0x10;
constexpr std::uint32_t BytesPerSampleFrame = 2;
constexpr std::size_t SampleNameWidth = 22;

void putSongHeader(Bytes& out, const XmModule& module) {
    putText(out, XmIdText, XmIdLength);
    putText(out, module.name, ModuleNameWidth);
    out.push_back(NameTerminator);
    putText(out, TrackerName, TrackerNameWidth);
    putLe16(out, XmVersion);
    putLe32(out, SongHeaderSize);
    putLe16(out, static_cast<std::uint16_t>(module.order.size()));
    putLe16(out, static_cast<std::uint16_t>(module.restartPosition));
    putLe16(out, static_cast<std::uint16_t>(module.channels));
    putLe16(out, static_cast<std::uint16_t>(module.patterns.size()));
    putLe16(out, static_cast<std::uint16_t>(module.instruments.size()));
    putLe16(out, LinearFrequencyTable);
    putLe16(out, static_cast<std::uint16_t>(module.speed));
    putLe16(out, static_cast<std::uint16_t>(module.bpm));
    for (std::size_t i = 0; i < OrderTableSize; ++i) out.push_back(i < module.order.size() ? module.order[i] : 0);
}

// A cell packs to a flag byte naming the fields that follow; an empty cell
// is the flag byte alone.
void putPackedCell(Bytes& out, const XmCell& cell) {
    std::uint8_t flags = PackedCell;
    if (cell.note != 0) flags |= HasNote;
    if (cell.instrument != 0) flags |= HasInstrument;
    if (cell.volume != 0) flags |= HasVolume;
    if (cell.effect != 0) flags |= HasEffect;
    if (cell.parameter != 0) flags |= HasParameter;
    out.push_back(flags);
    if (flags & HasNote) out.push_back(cell.note);
    if (flags & HasInstrument) out.push_back(cell.instrument);
    if (flags & HasVolume) out.push_back(cell.volume);
    if (flags & HasEffect) out.push_back(cell.effect);
    if (flags & HasParameter) out.push_back(cell.parameter);
}

void putPattern(Bytes& out, const XmPattern& pattern, int channels) {
    const XmCell empty;
    const std::size_t cellCount = static_cast<std::size_t>(pattern.rows) * static_cast<std::size_t>(channels);
    Bytes packed;
    for (std::size_t i = 0; i < cellCount; ++i)
        putPackedCell(packed, i < pattern.cells.size() ? pattern.cells[i] : empty);
    putLe32(out, PatternHeaderSize);
    out.push_back(PatternPackingType);
    putLe16(out, static_cast<std::uint16_t>(pattern.rows));
    putLe16(out, static_cast<std::uint16_t>(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
}

void putEnvelope(Bytes& out, const std::vector<XmEnvelopePoint>& points) {
    for (std::size_t i = 0; i < EnvelopePointSlots; ++i) {
        const XmEnvelopePoint point = i < points.size() ? points[i] : XmEnvelopePoint{0, 0};
        putLe16(out, point.tick);
        putLe16(out, point.level);
    }
}

std::uint8_t volumeEnvelopeType(const XmInstrument& instrument) {
    if (instrument.volumeEnvelope.empty()) return 0;
    return instrument.sustainPoint >= 0 ? EnvelopeOn | EnvelopeSustain : EnvelopeOn;
}

// Everything after the sample count: keymap (every note plays sample 0),
// envelopes, vibrato, fadeout and the reserved tail.
void putInstrumentBody(Bytes& out, const XmInstrument& instrument) {
    const std::vector<XmEnvelopePoint> noPanning;
    const auto volumePoints = static_cast<std::uint8_t>(std::min(instrument.volumeEnvelope.size(), EnvelopePointSlots));
    putLe32(out, SampleHeaderSize);
    out.insert(out.end(), KeymapSize, 0);
    putEnvelope(out, instrument.volumeEnvelope);
    putEnvelope(out, noPanning);
    out.push_back(volumePoints);
    out.push_back(0);  // panning points
    out.push_back(static_cast<std::uint8_t>(std::max(0, instrument.sustainPoint)));
    out.push_back(0);  // volume loop start
    out.push_back(0);  // volume loop end
    out.push_back(0);  // panning sustain
    out.push_back(0);  // panning loop start
    out.push_back(0);  // panning loop end
    out.push_back(volumeEnvelopeType(instrument));
    out.push_back(0);  // panning envelope off
    out.push_back(SineVibrato);
    out.push_back(instrument.vibratoSweep);
    out.push_back(instrument.vibratoDepth);
    out.push_back(instrument.vibratoRate);
    putLe16(out, instrument.fadeout);
    out.insert(out.end(), InstrumentReservedBytes, 0);
}

void putSampleHeader(Bytes& out, const XmInstrument& instrument) {
    const auto frames = static_cast<std::uint32_t>(instrument.sample.size());
    const std::uint8_t loop = instrument.loopLength > 0 ? ForwardLoop : 0;
    putLe32(out, frames * BytesPerSampleFrame);
    putLe32(out, instrument.loopStart * BytesPerSampleFrame);
    putLe32(out, instrument.loopLength * BytesPerSampleFrame);
    out.push_back(instrument.volume);
    out.push_back(static_cast<std::uint8_t>(instrument.finetune));
    out.push_back(static_cast<std::uint8_t>(SixteenBitSample | loop));
    out.push_back(instrument.panning);
    out.push_back(static_cast<std::uint8_t>(instrument.relativeNote));
    out.push_back(0);  // reserved
    putText(out, instrument.name, SampleNameWidth);
}

// Sample data is stored as the difference to the previous sample, which
// wraps around in 16 bits exactly as the players undo it.
void putDeltaSamples(Bytes& out, const std::vector<std::int16_t>& samples) {
    std::uint16_t previous = 0;
    for (const std::int16_t sample : samples) {
        const auto current = static_cast<std::uint16_t>(sample);
        putLe16(out, static_cast<std::uint16_t>(current - previous));
        previous = current;
    }
}

void putInstrument(Bytes& out, const XmInstrument& instrument) {
    const bool hasSample = !instrument.sample.empty();
    putLe32(out, hasSample ? InstrumentHeaderSize : EmptyInstrumentHeaderSize);
    putText(out, instrument.name, InstrumentNameWidth);
    out.push_back(InstrumentType);
    putLe16(out, hasSample ? 1 : 0);
    if (!hasSample) return;
    putInstrumentBody(out, instrument);
    putSampleHeader(out, instrument);
    putDeltaSamples(out, instrument.sample);
}

}  // namespace

Bytes encodeXm(const XmModule& module) {
    Bytes out;
    putSongHeader(out, module);
    for (const XmPattern& pattern : module.patterns) putPattern(out, pattern, module.channels);
    for (const XmInstrument& instrument : module.instruments) putInstrument(out, instrument);
    return out;
}

}  // namespace soundgen
