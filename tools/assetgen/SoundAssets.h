#pragma once
// The game's sounds, synthesised at build time: the thirteen effects of the
// sound bank, the title tune "sound/intro.xm" and the clip that ends the
// fourth achievement story. Everything is computed from fixed numbers and a
// seeded noise generator, so every run writes the same bytes.
#include "AssetFiles.h"

#include <cstdint>
#include <string>
#include <vector>

// Writes every sound file of the game below dataDir.
void writeSoundAssets(const std::string& dataDir);

// The building blocks shared by the Sound*.cpp files.
namespace soundgen {

// Rate of the effect WAV files, the rate the game opens the mixer at.
constexpr int EffectRate = 22050;

// Mono samples, nominally within -1 .. 1 until normalised.
using Signal = std::vector<float>;

// Fixed-seed xorshift generator: the only source of "randomness", so noise is
// the same on every run and every machine.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed);
    // Uniform in [-1, 1).
    float nextSigned();
    // Uniform in [low, high).
    double nextIn(double low, double high);

private:
    std::uint32_t state_;
};

// Oscillator shapes. All but Sine are summed from their harmonics and leave
// out those above the Nyquist limit, so high or gliding tones do not alias.
enum class Wave { Sine, Triangle, Square, Saw };

std::size_t samplesFor(double seconds, int rate);
double midiHz(double midiNote);

// A tone whose pitch glides exponentially from fromHz to toHz.
Signal glideTone(Wave wave, double fromHz, double toHz, double seconds, int rate);
Signal tone(Wave wave, double hz, double seconds, int rate);
Signal whiteNoise(double seconds, NoiseSource& noise, int rate);

// Multiplies by a linear attack then an exponential decay with the given
// time constant (the level falls to 1/e after decaySeconds); the last
// milliseconds taper to silence.
void shapePercussive(Signal& signal, double attackSeconds, double decaySeconds, int rate);
// Multiplies by a linear attack, a hold at full level and a linear release
// that reaches zero at the end of the signal.
void shapeSustained(Signal& signal, double attackSeconds, double releaseSeconds, int rate);
// Adds a slow pitch-free tremolo: depth 0..1 at rateHz.
void shapeTremolo(Signal& signal, double rateHz, double depth, int rate);
// Linear fade-in and fade-out at the edges so playback starts and stops
// without a click.
void fadeEdges(Signal& signal, double inSeconds, double outSeconds, int rate);

// Resonant two-pole filters (q 0.707 is flat). The low pass sweeps its cutoff
// exponentially from fromHz to toHz over the signal.
void lowPassSweep(Signal& signal, double fromHz, double toHz, double q, int rate);
void lowPass(Signal& signal, double hz, double q, int rate);
void highPass(Signal& signal, double hz, double q, int rate);
void bandPass(Signal& signal, double hz, double q, int rate);
// Holds every holdSamples-th sample and rounds to the given number of levels:
// the gritty "crunch" of a broken machine.
void crush(Signal& signal, int holdSamples, int levels);

// Adds part into target starting atSeconds in, growing target if needed.
void mixAt(Signal& target, const Signal& part, double atSeconds, double gain, int rate);
double peakOf(const Signal& signal);
// Scales so the largest magnitude is exactly peak.
void normalise(Signal& signal, double peak);

// Little-endian field writers shared by the WAV and XM encoders.
void putLe16(Bytes& out, std::uint16_t value);
void putLe32(Bytes& out, std::uint32_t value);
void putText(Bytes& out, const std::string& text, std::size_t width);  // zero padded

// Rounds to 16-bit samples; -1 .. 1 maps to -32767 .. 32767.
std::vector<std::int16_t> toPcm16(const Signal& signal);
// A mono 16-bit PCM RIFF WAVE file.
Bytes encodeWav(const Signal& signal, int rate);

// The thirteen effects, in the sound bank's order, and the story clip.
struct EffectAsset {
    const char* fileName;  // below "sound/"
    Signal (*make)();
};
const std::vector<EffectAsset>& soundEffects();
Signal makeTriumphClip();

// A FastTracker 2 module, described field by field, and its encoder.
struct XmEnvelopePoint {
    std::uint16_t tick;
    std::uint16_t level;  // 0..64
};

struct XmInstrument {
    std::string name;
    std::vector<std::int16_t> sample;
    std::uint32_t loopStart = 0;   // in sample frames
    std::uint32_t loopLength = 0;  // in sample frames; 0 means no loop
    std::uint8_t volume = 64;
    std::int8_t finetune = 0;
    std::int8_t relativeNote = 0;
    std::uint8_t panning = 128;
    std::vector<XmEnvelopePoint> volumeEnvelope;  // empty: envelope off
    int sustainPoint = -1;                        // -1: no sustain
    std::uint16_t fadeout = 0;
    std::uint8_t vibratoSweep = 0;
    std::uint8_t vibratoDepth = 0;
    std::uint8_t vibratoRate = 0;
};

struct XmCell {
    std::uint8_t note = 0;        // 1..96, 97 = key off, 0 = none
    std::uint8_t instrument = 0;  // 1-based, 0 = none
    std::uint8_t volume = 0;      // volume column byte, 0 = none
    std::uint8_t effect = 0;
    std::uint8_t parameter = 0;
};

struct XmPattern {
    int rows = 64;
    std::vector<XmCell> cells;  // row by row, channels side by side
};

struct XmModule {
    std::string name;
    int channels = 4;
    int speed = 6;  // ticks per row
    int bpm = 125;  // a tick lasts 2.5 / bpm seconds
    int restartPosition = 0;
    std::vector<std::uint8_t> order;
    std::vector<XmPattern> patterns;
    std::vector<XmInstrument> instruments;
};

constexpr std::uint8_t XmKeyOff = 97;

Bytes encodeXm(const XmModule& module);
XmModule composeTitleTune();

}  // namespace soundgen
