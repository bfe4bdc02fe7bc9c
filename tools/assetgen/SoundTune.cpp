// The title tune: a driving synthwave loop in A minor. Octave bass, a
// plucked arpeggio, a detuned pad, a lead with a dotted-eighth echo and a
// drum machine, in five patterns of four bars. The last bar ends on E major
// with a snare fill, so the jump back to the first pattern's A minor sounds
// like the next bar of the song.
#include "SoundAssets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace soundgen {

namespace {

// 6 ticks a row at 115 BPM: 0.13 s a row, four rows a beat.
constexpr int Speed = 6;
constexpr int Bpm = 115;
constexpr int Rows = 64;
constexpr int RowsPerBar = 16;
constexpr int BarsPerPattern = Rows / RowsPerBar;

enum Channel : int {
    BassChannel,
    LeadChannel,
    EchoChannel,
    ArpChannel,
    PadLowChannel,
    PadMidChannel,
    PadHighChannel,
    BeatChannel,
    HatChannel,
    CrashChannel,
    ChannelCount
};

// Instrument numbers as the patterns name them (1-based, as in the file).
enum Instrument : std::uint8_t {
    BassInstrument = 1,
    LeadInstrument,
    ArpInstrument,
    PadInstrument,
    KickInstrument,
    SnareInstrument,
    HatInstrument,
    CrashInstrument
};

// ---------------------------------------------------------------- samples

// The format's pitch reference: a sample played at note C-4 with no relative
// note or finetune runs at 8363 frames a second, and C-4 is to sound as
// middle C.
constexpr double XmMiddleCRate = 8363.0;
constexpr double MiddleCHz = 261.6255653;
constexpr int FinetuneSteps = 128;  // finetune units per semitone
constexpr double SamplePeak = 0.9;

// Drums are plain hits, rendered at the game's rate and played at C-4.
constexpr int DrumRate = EffectRate;
constexpr std::uint8_t DrumNote = 49;  // C-4

constexpr std::uint32_t KickSeed = 0x6B1C6u;
constexpr std::uint32_t SnareSeed = 0x54A2Eu;
constexpr std::uint32_t HatSeed = 0x4A7u;
constexpr std::uint32_t CrashSeed = 0xC2A54u;

// Stereo places: the arpeggio left, the lead's echo right, the pad spread.
constexpr std::uint8_t CentrePan = 128;
constexpr std::uint8_t LeadPan = 112;
constexpr std::uint8_t EchoPan = 176;
constexpr std::uint8_t ArpPan = 80;
constexpr std::uint8_t HatPan = 160;
constexpr std::uint8_t CrashPan = 96;
constexpr std::array<std::uint8_t, 3> PadPans = {96, 128, 160};

struct Tuning {
    std::int8_t relativeNote;
    std::int8_t finetune;
};

// Relative note and finetune that make a sample recorded at rateAtMiddleC
// frames a second sound at its own pitch when played at C-4.
Tuning tuningFor(double rateAtMiddleC) {
    const double semitones = 12.0 * std::log2(rateAtMiddleC / XmMiddleCRate);
    const long relative = std::lround(semitones);
    const long fine = std::clamp(std::lround((semitones - static_cast<double>(relative)) * FinetuneSteps), -128L, 127L);
    return {static_cast<std::int8_t>(relative), static_cast<std::int8_t>(fine)};
}

template <typename Amplitude>
std::vector<double> harmonicSeries(int count, Amplitude amplitude) {
    std::vector<double> series;
    for (int harmonic = 1; harmonic <= count; ++harmonic) series.push_back(amplitude(harmonic));
    return series;
}

// Sums oscillators that each run a whole number of cycles over the sample,
// so the whole sample loops without a seam; unequal cycle counts detune the
// oscillators against each other into a slow chorus-like beat.
Signal loopedWave(const std::vector<double>& harmonics, int length, const std::vector<int>& cycles) {
    constexpr double TwoPi = 6.28318530717958647692;
    Signal wave(static_cast<std::size_t>(length), 0.0f);
    for (int frame = 0; frame < length; ++frame) {
        double sum = 0.0;
        for (const int cycleCount : cycles) {
            const double phase = static_cast<double>(cycleCount) * frame / length;
            for (std::size_t k = 0; k < harmonics.size(); ++k)
                sum += harmonics[k] * std::sin(TwoPi * static_cast<double>(k + 1) * phase);
        }
        wave[static_cast<std::size_t>(frame)] = static_cast<float>(sum);
    }
    return wave;
}

double meanOf(const std::vector<int>& values) {
    double sum = 0.0;
    for (const int value : values) sum += value;
    return sum / static_cast<double>(values.size());
}

// A looping instrument from a looped wave; its pitch is set by the length
// of one (average) cycle.
XmInstrument pitchedInstrument(const char* name, const std::vector<double>& harmonics, int length,
                               const std::vector<int>& cycles, std::uint8_t panning) {
    Signal wave = loopedWave(harmonics, length, cycles);
    normalise(wave, SamplePeak);
    const double framesPerCycle = length / meanOf(cycles);
    const Tuning tuning = tuningFor(MiddleCHz * framesPerCycle);
    XmInstrument instrument;
    instrument.name = name;
    instrument.sample = toPcm16(wave);
    instrument.loopStart = 0;
    instrument.loopLength = static_cast<std::uint32_t>(instrument.sample.size());
    instrument.relativeNote = tuning.relativeNote;
    instrument.finetune = tuning.finetune;
    instrument.panning = panning;
    return instrument;
}

XmInstrument drumInstrument(const char* name, Signal hit, std::uint8_t panning) {
    normalise(hit, SamplePeak);
    const Tuning tuning = tuningFor(DrumRate);
    XmInstrument instrument;
    instrument.name = name;
    instrument.sample = toPcm16(hit);
    instrument.relativeNote = tuning.relativeNote;
    instrument.finetune = tuning.finetune;
    instrument.panning = panning;
    return instrument;
}

XmInstrument makeBass() {
    // A rounded saw with a strong fundamental; its envelope plucks each
    // eighth note.
    constexpr int CycleLength = 128;
    const auto harmonics = harmonicSeries(40, [](int k) {
        const double rollOff = 1.0 + (k / 8.0) * (k / 8.0);
        return (k == 1 ? 1.5 : 1.0) / k / rollOff;
    });
    XmInstrument bass = pitchedInstrument("bass", harmonics, CycleLength, {1}, CentrePan);
    bass.volumeEnvelope = {{0, 64}, {4, 48}, {12, 34}};
    bass.sustainPoint = 2;
    bass.fadeout = 4096;
    return bass;
}

XmInstrument makeLead() {
    // Two saw-square hybrids a few cents apart, with a delayed vibrato.
    constexpr int Length = 16384;
    const auto harmonics = harmonicSeries(10, [](int k) { return (k % 2 == 1 ? 1.0 : 0.55) / k; });
    XmInstrument lead = pitchedInstrument("lead", harmonics, Length, {255, 257}, LeadPan);
    lead.volumeEnvelope = {{0, 20}, {2, 64}, {10, 50}, {30, 44}};
    lead.sustainPoint = 3;
    lead.fadeout = 1536;
    lead.vibratoSweep = 40;
    lead.vibratoDepth = 4;
    lead.vibratoRate = 12;
    return lead;
}

XmInstrument makeArp() {
    // A hollow square pluck that dies within a beat.
    constexpr int CycleLength = 64;
    const std::vector<double> harmonics = {1.0, 0.12, 0.33, 0.08, 0.18, 0.04};
    XmInstrument arp = pitchedInstrument("arp", harmonics, CycleLength, {1}, ArpPan);
    arp.volumeEnvelope = {{0, 64}, {3, 40}, {10, 14}, {24, 0}};
    return arp;
}

XmInstrument makePad() {
    // Three detuned soft saws that swell in.
    constexpr int Length = 8192;
    const auto harmonics = harmonicSeries(14, [](int k) { return 1.0 / std::pow(k, 1.25); });
    XmInstrument pad = pitchedInstrument("pad", harmonics, Length, {127, 128, 129}, CentrePan);
    pad.volumeEnvelope = {{0, 0}, {10, 56}, {30, 48}};
    pad.sustainPoint = 2;
    pad.fadeout = 1024;
    return pad;
}

XmInstrument makeKick() {
    Signal body = glideTone(Wave::Sine, 160.0, 45.0, 0.35, DrumRate);
    shapePercussive(body, 0.001, 0.16, DrumRate);
    NoiseSource noise(KickSeed);
    Signal click = whiteNoise(0.01, noise, DrumRate);
    lowPass(click, 3000.0, 0.7, DrumRate);
    shapePercussive(click, 0.0003, 0.003, DrumRate);
    mixAt(body, click, 0.0, 0.3, DrumRate);
    return drumInstrument("kick", body, CentrePan);
}

XmInstrument makeSnare() {
    NoiseSource noise(SnareSeed);
    Signal rattle = whiteNoise(0.22, noise, DrumRate);
    highPass(rattle, 1200.0, 0.7, DrumRate);
    lowPass(rattle, 9000.0, 0.7, DrumRate);
    shapePercussive(rattle, 0.001, 0.06, DrumRate);
    Signal body = glideTone(Wave::Triangle, 220.0, 170.0, 0.12, DrumRate);
    shapePercussive(body, 0.001, 0.04, DrumRate);
    mixAt(rattle, body, 0.0, 0.55, DrumRate);
    return drumInstrument("snare", rattle, CentrePan);
}

XmInstrument makeHat() {
    NoiseSource noise(HatSeed);
    Signal hat = whiteNoise(0.07, noise, DrumRate);
    highPass(hat, 7000.0, 0.8, DrumRate);
    shapePercussive(hat, 0.0005, 0.015, DrumRate);
    return drumInstrument("hihat", hat, HatPan);
}

XmInstrument makeCrash() {
    NoiseSource noise(CrashSeed);
    Signal crash = whiteNoise(1.4, noise, DrumRate);
    highPass(crash, 3500.0, 0.7, DrumRate);
    shapePercussive(crash, 0.002, 0.45, DrumRate);
    return drumInstrument("crash", crash, CrashPan);
}

// In the order of the Instrument numbers.
std::vector<XmInstrument> makeInstruments() {
    return {makeBass(), makeLead(), makeArp(), makePad(), makeKick(), makeSnare(), makeHat(), makeCrash()};
}

// ---------------------------------------------------------------- notes

[[noreturn]] void failTune(const std::string& what) {
    std::fprintf(stderr, "vorn-assetgen: title tune: %s\n", what.c_str());
    std::exit(1);
}

// Tracker note names: "C-4", "G#3"; C-4 is note 49.
std::uint8_t xmNote(const std::string& name) {
    constexpr int SemitoneOf[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const bool wellFormed = name.size() == 3 && name[0] >= 'A' && name[0] <= 'G' &&
                            (name[1] == '-' || name[1] == '#') && name[2] >= '0' && name[2] <= '7';
    if (!wellFormed) failTune("bad note " + name);
    const int semitone = SemitoneOf[name[0] - 'A'] + (name[1] == '#' ? 1 : 0);
    const int octave = name[2] - '0';
    return static_cast<std::uint8_t>(octave * 12 + semitone + 1);
}

// A melody column, one token a row: a note, "..." to hold, "===" for key off.
// Yields per row the note to play, XmKeyOff, or 0 for nothing new.
std::vector<std::uint8_t> parseMelody(const char* column) {
    constexpr char Hold[] = "...";
    constexpr char Release[] = "===";
    std::vector<std::uint8_t> rows;
    std::string text(column);
    std::size_t at = 0;
    while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string token = text.substr(at, end - at);
        if (token == Hold) rows.push_back(0);
        else if (token == Release) rows.push_back(XmKeyOff);
        else rows.push_back(xmNote(token));
        at = end;
    }
    if (rows.size() != static_cast<std::size_t>(Rows)) failTune("a melody needs one token per row");
    return rows;
}

struct Chord {
    const char* name;
    const char* bass;                // root, low octave
    std::array<const char*, 3> pad;  // close voicing around middle C
    std::array<const char*, 3> arp;  // the triad an octave up
};

constexpr Chord Chords[] = {
    {"Am", "A-1", {"A-3", "C-4", "E-4"}, {"A-4", "C-5", "E-5"}},
    {"F", "F-1", {"A-3", "C-4", "F-4"}, {"F-4", "A-4", "C-5"}},
    {"C", "C-2", {"G-3", "C-4", "E-4"}, {"G-4", "C-5", "E-5"}},
    {"G", "G-1", {"G-3", "B-3", "D-4"}, {"G-4", "B-4", "D-5"}},
    {"Dm", "D-2", {"A-3", "D-4", "F-4"}, {"A-4", "D-5", "F-5"}},
    {"E", "E-1", {"G#3", "B-3", "E-4"}, {"G#4", "B-4", "E-5"}},
};

const Chord& chordNamed(const char* name) {
    for (const Chord& chord : Chords)
        if (std::strcmp(chord.name, name) == 0) return chord;
    failTune(std::string("unknown chord ") + name);
}

// Melodies, sixteen rows a bar.
constexpr char VerseMelody[] =
    "E-5 ... ... ... ... ... D-5 ... C-5 ... ... ... D-5 ... ... ... "
    "C-5 ... ... ... ... ... ... ... A-4 ... ... ... C-5 ... ... ... "
    "G-5 ... ... ... ... ... E-5 ... D-5 ... ... ... C-5 ... ... ... "
    "B-4 ... ... ... ... ... ... ... ... ... ... === D-5 ... ... ... ";
constexpr char BridgeMelody[] =
    "F-5 ... ... ... E-5 ... D-5 ... A-4 ... ... ... D-5 ... ... ... "
    "C-5 ... ... ... A-4 ... C-5 ... F-5 ... ... ... ... ... ... ... "
    "E-5 ... ... ... G-5 ... ... ... E-5 ... D-5 ... C-5 ... ... ... "
    "B-4 ... ... ... ... ... ... ... G#4 ... ... ... B-4 ... ... === ";
constexpr char HighVerseMelody[] =
    "A-5 ... ... ... ... ... G-5 ... E-5 ... ... ... C-5 ... ... ... "
    "F-5 ... ... ... ... ... E-5 ... C-5 ... ... ... A-4 ... ... ... "
    "G-5 ... ... ... E-5 ... ... ... G-5 ... ... ... C-6 ... ... ... "
    "B-5 ... ... ... ... ... ... ... G-5 ... ... ... D-5 ... ... === ";
constexpr char FinalMelody[] =
    "D-5 ... ... ... F-5 ... ... ... A-5 ... ... ... ... ... G-5 ... "
    "F-5 ... ... ... E-5 ... ... ... C-5 ... ... ... ... ... ... ... "
    "E-5 ... ... ... G-5 ... ... ... C-6 ... ... ... ... ... B-5 ... "
    "B-5 ... ... ... ... ... ... ... G#5 ... ... ... E-5 ... === ... ";

// Drum lines, one character a row: k kick, s snare, g ghost snare,
// h hi-hat, H accented hi-hat.
constexpr char GrooveBeat[] = "k...s...k.k.s...";
constexpr char TurnBeat[] = "k...s...k.k.s.gs";
constexpr char FillBeat[] = "k...s...s.gsgsss";
constexpr char HatLine[] = "h.H.h.H.h.H.h.H.";

struct Section {
    std::array<const char*, BarsPerPattern> chords;
    const char* melody;  // nullptr: the lead rests
    bool crash;          // a crash cymbal opens the section
    bool fill;           // a snare fill closes it, leading back to the top
};

constexpr Section Song[] = {
    {{"Am", "F", "C", "G"}, nullptr, true, false},      {{"Am", "F", "C", "G"}, VerseMelody, false, false},
    {{"Dm", "F", "C", "E"}, BridgeMelody, true, false}, {{"Am", "F", "C", "G"}, HighVerseMelody, true, false},
    {{"Dm", "F", "C", "E"}, FinalMelody, false, true},
};

// Mix levels, as volume-column values 0..64.
constexpr int BassAccent = 52;
constexpr int BassOffbeat = 40;
constexpr int ArpAccent = 30;
constexpr int ArpSoft = 22;
constexpr int PadVolume = 34;
constexpr int LeadVolume = 46;
constexpr int EchoVolume = 18;
constexpr int EchoDelayRows = 3;  // a dotted eighth
constexpr int KickVolume = 64;
constexpr int SnareVolume = 50;
constexpr int GhostVolume = 20;
constexpr int HatVolume = 16;
constexpr int HatAccentVolume = 30;
constexpr int CrashVolume = 36;

constexpr std::uint8_t SetVolume = 0x10;   // volume column: 0x10 + level
constexpr std::uint8_t SetPanning = 0x08;  // effect 8xx

XmCell noteCell(std::uint8_t note, std::uint8_t instrument, int volume) {
    XmCell cell;
    cell.note = note;
    cell.instrument = instrument;
    cell.volume = static_cast<std::uint8_t>(SetVolume + volume);
    return cell;
}

XmCell pannedNoteCell(std::uint8_t note, std::uint8_t instrument, int volume, std::uint8_t panning) {
    XmCell cell = noteCell(note, instrument, volume);
    cell.effect = SetPanning;
    cell.parameter = panning;
    return cell;
}

XmCell keyOffCell() {
    XmCell cell;
    cell.note = XmKeyOff;
    return cell;
}

class PatternBuilder {
public:
    PatternBuilder() { pattern_.cells.resize(static_cast<std::size_t>(Rows) * ChannelCount); }

    void set(int row, int channel, const XmCell& cell) {
        pattern_.cells[static_cast<std::size_t>(row) * ChannelCount + static_cast<std::size_t>(channel)] = cell;
    }

    XmPattern take() { return pattern_; }

private:
    XmPattern pattern_;
};

// Octave bass on the eighths: root, root an octave up, root, ...
void writeBass(PatternBuilder& builder, const Section& section) {
    for (int bar = 0; bar < BarsPerPattern; ++bar) {
        const std::uint8_t root = xmNote(chordNamed(section.chords[bar]).bass);
        for (int step = 0; step < RowsPerBar; step += 2) {
            const bool onBeat = step % 4 == 0;
            builder.set(bar * RowsPerBar + step, BassChannel,
                        noteCell(onBeat ? root : static_cast<std::uint8_t>(root + 12), BassInstrument,
                                 onBeat ? BassAccent : BassOffbeat));
        }
    }
}

// Sixteenth-note arpeggio up and down the triad across two octaves.
void writeArpeggio(PatternBuilder& builder, const Section& section) {
    constexpr int Walk[] = {0, 1, 2, 3, 4, 3, 2, 1};
    constexpr int WalkLength = sizeof(Walk) / sizeof(Walk[0]);
    for (int bar = 0; bar < BarsPerPattern; ++bar) {
        const Chord& chord = chordNamed(section.chords[bar]);
        const std::uint8_t low = xmNote(chord.arp[0]);
        const std::uint8_t middle = xmNote(chord.arp[1]);
        const std::array<std::uint8_t, 5> tones = {low, middle, xmNote(chord.arp[2]),
                                                   static_cast<std::uint8_t>(low + 12),
                                                   static_cast<std::uint8_t>(middle + 12)};
        for (int step = 0; step < RowsPerBar; ++step)
            builder.set(bar * RowsPerBar + step, ArpChannel,
                        noteCell(tones[static_cast<std::size_t>(Walk[step % WalkLength])], ArpInstrument,
                                 step % 4 == 0 ? ArpAccent : ArpSoft));
    }
}

// One pad voice per channel. A voice that keeps its note across a chord
// change is not struck again, so common tones ring on; every pattern strikes
// all voices on its first row, since it may follow any other pattern.
void writePad(PatternBuilder& builder, const Section& section) {
    constexpr std::array<int, 3> PadChannels = {PadLowChannel, PadMidChannel, PadHighChannel};
    for (std::size_t voice = 0; voice < PadChannels.size(); ++voice) {
        std::uint8_t sounding = 0;
        for (int bar = 0; bar < BarsPerPattern; ++bar) {
            const std::uint8_t note = xmNote(chordNamed(section.chords[bar]).pad[voice]);
            if (note == sounding) continue;
            builder.set(bar * RowsPerBar, PadChannels[voice],
                        pannedNoteCell(note, PadInstrument, PadVolume, PadPans[voice]));
            sounding = note;
        }
    }
}

// The lead, and the same line a dotted eighth later, softer and on the
// other side. The echo of the last rows is dropped at the pattern's end.
void writeLead(PatternBuilder& builder, const Section& section) {
    if (section.melody == nullptr) return;
    const std::vector<std::uint8_t> melody = parseMelody(section.melody);
    for (int row = 0; row < Rows; ++row) {
        const std::uint8_t note = melody[static_cast<std::size_t>(row)];
        if (note == 0) continue;
        const int echoRow = row + EchoDelayRows;
        if (note == XmKeyOff) {
            builder.set(row, LeadChannel, keyOffCell());
            if (echoRow < Rows) builder.set(echoRow, EchoChannel, keyOffCell());
            continue;
        }
        builder.set(row, LeadChannel, noteCell(note, LeadInstrument, LeadVolume));
        if (echoRow < Rows)
            builder.set(echoRow, EchoChannel, pannedNoteCell(note, LeadInstrument, EchoVolume, EchoPan));
    }
}

XmCell drumCell(char hit) {
    switch (hit) {
        case 'k': return noteCell(DrumNote, KickInstrument, KickVolume);
        case 's': return noteCell(DrumNote, SnareInstrument, SnareVolume);
        case 'g': return noteCell(DrumNote, SnareInstrument, GhostVolume);
        case 'h': return noteCell(DrumNote, HatInstrument, HatVolume);
        case 'H': return noteCell(DrumNote, HatInstrument, HatAccentVolume);
        default: return XmCell{};
    }
}

void writeDrumLine(PatternBuilder& builder, int bar, int channel, const char* line) {
    for (int step = 0; step < RowsPerBar; ++step) {
        const XmCell cell = drumCell(line[step]);
        if (cell.note != 0) builder.set(bar * RowsPerBar + step, channel, cell);
    }
}

void writeDrums(PatternBuilder& builder, const Section& section) {
    constexpr int LastBar = BarsPerPattern - 1;
    for (int bar = 0; bar < BarsPerPattern; ++bar) {
        const char* beat = bar != LastBar ? GrooveBeat : section.fill ? FillBeat : TurnBeat;
        writeDrumLine(builder, bar, BeatChannel, beat);
        writeDrumLine(builder, bar, HatChannel, HatLine);
    }
    if (section.crash) builder.set(0, CrashChannel, noteCell(DrumNote, CrashInstrument, CrashVolume));
}

XmPattern makePattern(const Section& section) {
    PatternBuilder builder;
    writeBass(builder, section);
    writeLead(builder, section);
    writeArpeggio(builder, section);
    writePad(builder, section);
    writeDrums(builder, section);
    return builder.take();
}

}  // namespace

XmModule composeTitleTune() {
    XmModule module;
    module.name = "Vorn title";
    module.channels = ChannelCount;
    module.speed = Speed;
    module.bpm = Bpm;
    // The whole song loops: the final fill leads back into the first pattern.
    module.restartPosition = 0;
    for (const Section& section : Song) {
        module.order.push_back(static_cast<std::uint8_t>(module.patterns.size()));
        module.patterns.push_back(makePattern(section));
    }
    module.instruments = makeInstruments();
    return module;
}

}  // namespace soundgen
