// The thirteen sound effects and the story clip, each built from a few
// synthesised layers. Levels are set by normalising to a named peak, well
// below full scale, so several effects can sound together without clipping.
#include "SoundAssets.h"

#include <algorithm>

namespace soundgen {

namespace {

constexpr int Rate = EffectRate;

// Peak levels: ticks stay in the background, events sit in the middle,
// celebrations and breakage come forward, the game-over blast loudest.
constexpr double TickPeak = 0.35;
constexpr double SoftPeak = 0.45;
constexpr double EventPeak = 0.55;
constexpr double LoudPeak = 0.62;
constexpr double CrashPeak = 0.72;

// Every effect starts and ends on silence through short fades.
constexpr double EdgeFadeIn = 0.002;
constexpr double EdgeFadeOut = 0.012;

// Fixed seeds, one per noisy effect, so each has its own texture.
constexpr std::uint32_t SelectSeed = 0x5E1EC7u;
constexpr std::uint32_t FocusSeed = 0xF0C05u;
constexpr std::uint32_t BonusSeed = 0xB0B05u;
constexpr std::uint32_t CrunchSeed = 0xC2C4u;
constexpr std::uint32_t ShatterSeed = 0x5AA77E2u;
constexpr std::uint32_t SparkleSeed = 0x5BA2Cu;
constexpr std::uint32_t BangSeed = 0xBA4Bu;
constexpr std::uint32_t CheerSeed = 0xC4EE2u;

// Notes by MIDI number (60 = middle C).
constexpr double G3 = 55, C4 = 60, G4 = 67;
constexpr double C5 = 72, D5 = 74, E5 = 76, G5 = 79, A5 = 81;
constexpr double C6 = 84, E6 = 88, G6 = 91, A6 = 93;
constexpr double C7 = 96, E7 = 100, G7 = 103;

Signal finish(Signal signal, double peak) {
    fadeEdges(signal, EdgeFadeIn, EdgeFadeOut, Rate);
    normalise(signal, peak);
    return signal;
}

// A struck metal bar: a few slightly stretched partials, the higher ones
// dying sooner, which reads as "chime" rather than "beep".
Signal bell(double hz, double seconds, double decaySeconds) {
    struct Partial {
        double ratio, gain, decayShare;
    };
    constexpr Partial Partials[] = {{1.0, 1.0, 1.0}, {2.0, 0.45, 0.6}, {3.01, 0.22, 0.4}, {4.2, 0.12, 0.3}};
    Signal out(samplesFor(seconds, Rate), 0.0f);
    for (const Partial& partial : Partials) {
        Signal layer = tone(Wave::Sine, hz * partial.ratio, seconds, Rate);
        shapePercussive(layer, 0.001, decaySeconds * partial.decayShare, Rate);
        mixAt(out, layer, 0.0, partial.gain, Rate);
    }
    return out;
}

Signal pluck(Wave wave, double hz, double seconds, double decaySeconds) {
    Signal note = tone(wave, hz, seconds, Rate);
    shapePercussive(note, 0.002, decaySeconds, Rate);
    return note;
}

// A brass-like note: two slightly detuned saws behind a filter that opens
// as the note starts ("bwah").
Signal brass(double hz, double seconds) {
    constexpr double Detune = 1.004;
    Signal note = tone(Wave::Saw, hz, seconds, Rate);
    mixAt(note, tone(Wave::Saw, hz * Detune, seconds, Rate), 0.0, 0.8, Rate);
    lowPassSweep(note, hz * 2.0, hz * 8.0, 1.1, Rate);
    shapeSustained(note, 0.02, std::min(0.2, seconds / 2.0), Rate);
    return note;
}

// A short burst of filtered noise with a given colour and decay.
Signal noiseBurst(NoiseSource& noise, double seconds, double decaySeconds) {
    Signal burst = whiteNoise(seconds, noise, Rate);
    shapePercussive(burst, 0.0005, decaySeconds, Rate);
    return burst;
}

// High glassy pings scattered over a time span, fading as they go.
void addSparkles(Signal& target, NoiseSource& noise, int count, double from, double to, double lowHz, double highHz,
                 double gain) {
    for (int i = 0; i < count; ++i) {
        const double at = noise.nextIn(from, to);
        const double hz = noise.nextIn(lowHz, highHz);
        const double lateness = (at - from) / (to - from);
        Signal ping = pluck(Wave::Sine, hz, 0.15, noise.nextIn(0.02, 0.06));
        mixAt(target, ping, at, gain * (1.0 - 0.7 * lateness), Rate);
    }
}

// A soft woody tick: a triangle blip with a faint inharmonic overtone.
Signal focusTick(double midiNote) {
    constexpr double Length = 0.09;
    const double hz = midiHz(midiNote);
    Signal out = pluck(Wave::Triangle, hz, Length, 0.022);
    mixAt(out, pluck(Wave::Sine, hz * 2.76, Length, 0.01), 0.0, 0.2, Rate);
    NoiseSource noise(FocusSeed);
    Signal click = noiseBurst(noise, 0.01, 0.002);
    highPass(click, 4000.0, 0.7, Rate);
    mixAt(out, click, 0.0, 0.15, Rate);
    return finish(out, TickPeak);
}

Signal makeBonus() {
    // A magic flourish: a fast rising arpeggio over an upward whoosh.
    constexpr double Arpeggio[] = {C6, E6, G6, C7, E7};
    constexpr double NoteGap = 0.04;
    Signal out;
    double at = 0.0;
    for (const double note : Arpeggio) {
        mixAt(out, pluck(Wave::Triangle, midiHz(note), 0.3, 0.08), at, 1.0, Rate);
        at += NoteGap;
    }
    NoiseSource noise(BonusSeed);
    Signal whoosh = whiteNoise(0.35, noise, Rate);
    lowPassSweep(whoosh, 500.0, 7000.0, 2.0, Rate);
    highPass(whoosh, 400.0, 0.7, Rate);
    shapeSustained(whoosh, 0.15, 0.2, Rate);
    normalise(whoosh, 1.0);
    mixAt(out, whoosh, 0.0, 0.25, Rate);
    return finish(out, EventPeak);
}

Signal makeNewBall() {
    // A ball drops into its column: a falling "bloop" and a small bounce.
    Signal drop = glideTone(Wave::Sine, 1100.0, 380.0, 0.12, Rate);
    shapePercussive(drop, 0.002, 0.045, Rate);
    Signal bounce = glideTone(Wave::Sine, 800.0, 420.0, 0.08, Rate);
    shapePercussive(bounce, 0.002, 0.03, Rate);
    Signal out;
    mixAt(out, drop, 0.0, 1.0, Rate);
    mixAt(out, bounce, 0.11, 0.35, Rate);
    return finish(out, SoftPeak);
}

Signal makeNewRound() {
    // Round won: a quick run up the scale into a bright major chord with a
    // high chime on top.
    constexpr double Run[] = {C5, D5, E5, G5, A5, C6};
    constexpr double RunGap = 0.045;
    constexpr double Chord[] = {C5, E5, G5, C6};
    constexpr double ChordLength = 0.8;
    Signal out;
    double at = 0.0;
    for (const double note : Run) {
        Signal step = pluck(Wave::Square, midiHz(note), 0.15, 0.07);
        lowPass(step, 4000.0, 0.7, Rate);
        mixAt(out, step, at, 0.5, Rate);
        at += RunGap;
    }
    for (const double note : Chord) {
        Signal voice = tone(Wave::Saw, midiHz(note), ChordLength, Rate);
        lowPassSweep(voice, 4000.0, 900.0, 0.9, Rate);
        shapePercussive(voice, 0.005, 0.35, Rate);
        mixAt(out, voice, at, 0.35, Rate);
    }
    mixAt(out, bell(midiHz(C7), 0.6, 0.25), at, 0.3, Rate);
    mixAt(out, bell(midiHz(G7), 0.5, 0.2), at + 0.08, 0.2, Rate);
    return finish(out, LoudPeak);
}

Signal makeReleaseDestroyed() {
    // A column breaks: a gritty falling growl, a thud and crumbling debris.
    constexpr double Length = 0.45;
    Signal grit = glideTone(Wave::Saw, 150.0, 45.0, Length, Rate);
    crush(grit, 6, 12);
    shapePercussive(grit, 0.002, 0.14, Rate);
    Signal thud = glideTone(Wave::Sine, 120.0, 50.0, 0.3, Rate);
    shapePercussive(thud, 0.002, 0.1, Rate);
    NoiseSource noise(CrunchSeed);
    Signal debris = noiseBurst(noise, Length, 0.1);
    lowPassSweep(debris, 5000.0, 250.0, 1.2, Rate);
    normalise(debris, 1.0);
    Signal out;
    mixAt(out, grit, 0.0, 0.6, Rate);
    mixAt(out, thud, 0.0, 0.7, Rate);
    mixAt(out, debris, 0.0, 0.8, Rate);
    return finish(out, LoudPeak);
}

Signal makeRight() {
    // Scored: a rising three-note chime.
    constexpr double Chime[] = {A5, E6, A6};
    constexpr double NoteGap = 0.06;
    Signal out;
    double at = 0.0;
    double gain = 0.7;
    for (const double note : Chime) {
        mixAt(out, bell(midiHz(note), 0.33, 0.12), at, gain, Rate);
        at += NoteGap;
        gain += 0.15;
    }
    return finish(out, EventPeak);
}

Signal makeWrong() {
    // Lost points: a dull, sagging buzz of two clashing low saws.
    constexpr double Length = 0.36;
    Signal out = glideTone(Wave::Saw, 116.0, 98.0, Length, Rate);
    mixAt(out, glideTone(Wave::Saw, 123.0, 103.0, Length, Rate), 0.0, 0.8, Rate);
    lowPass(out, 900.0, 0.9, Rate);
    shapeTremolo(out, 18.0, 0.3, Rate);
    shapeSustained(out, 0.006, 0.15, Rate);
    return finish(out, EventPeak);
}

Signal makeSelect() {
    // Menu choice: a short soft tick that drops a little in pitch.
    Signal out = glideTone(Wave::Sine, 1900.0, 1500.0, 0.07, Rate);
    shapePercussive(out, 0.001, 0.012, Rate);
    NoiseSource noise(SelectSeed);
    Signal click = noiseBurst(noise, 0.02, 0.003);
    highPass(click, 3000.0, 0.7, Rate);
    mixAt(out, click, 0.0, 0.25, Rate);
    return finish(out, TickPeak);
}

Signal makeTileDestroyed() {
    // Two balls smash a tile: a sharp crack, then glass shards and grit.
    NoiseSource noise(ShatterSeed);
    Signal crack = noiseBurst(noise, 0.05, 0.012);
    highPass(crack, 1800.0, 0.7, Rate);
    Signal grit = noiseBurst(noise, 0.4, 0.09);
    highPass(grit, 3000.0, 0.7, Rate);
    Signal knock = pluck(Wave::Sine, 300.0, 0.1, 0.03);
    Signal out;
    mixAt(out, crack, 0.0, 1.0, Rate);
    mixAt(out, grit, 0.0, 0.35, Rate);
    mixAt(out, knock, 0.0, 0.4, Rate);
    addSparkles(out, noise, 12, 0.005, 0.28, 2400.0, 6000.0, 0.5);
    return finish(out, EventPeak);
}

Signal makeAchievement() {
    // Achievement: a brass fanfare up the major triad, held under a shower
    // of sparkles.
    constexpr double Fanfare[] = {G4, C5, E5};
    constexpr double NoteGap = 0.11;
    constexpr double HeldLength = 0.95;
    constexpr double Held[] = {C5, E5, G5};
    Signal out;
    double at = 0.0;
    for (const double note : Fanfare) {
        mixAt(out, brass(midiHz(note), NoteGap * 0.9), at, 0.6, Rate);
        at += NoteGap;
    }
    for (const double note : Held) mixAt(out, brass(midiHz(note), HeldLength), at, 0.4, Rate);
    NoiseSource noise(SparkleSeed);
    addSparkles(out, noise, 16, at, at + 0.95, 2500.0, 5200.0, 0.35);
    return finish(out, LoudPeak);
}

Signal makeBang() {
    // Game over: a crack, a deep falling thump and a long rolling blast.
    constexpr double Length = 1.5;
    NoiseSource noise(BangSeed);
    Signal crack = noiseBurst(noise, 0.08, 0.02);
    highPass(crack, 2500.0, 0.7, Rate);
    Signal thump = glideTone(Wave::Sine, 95.0, 28.0, 1.2, Rate);
    shapePercussive(thump, 0.003, 0.35, Rate);
    Signal blast = noiseBurst(noise, Length, 0.4);
    lowPassSweep(blast, 4500.0, 120.0, 0.8, Rate);
    normalise(blast, 1.0);
    Signal rumble = whiteNoise(Length, noise, Rate);
    lowPass(rumble, 110.0, 0.9, Rate);
    shapePercussive(rumble, 0.05, 0.6, Rate);
    normalise(rumble, 1.0);
    Signal out;
    mixAt(out, crack, 0.0, 0.4, Rate);
    mixAt(out, thump, 0.0, 0.9, Rate);
    mixAt(out, blast, 0.0, 0.7, Rate);
    mixAt(out, rumble, 0.0, 0.6, Rate);
    fadeEdges(out, 0.0, 0.3, Rate);
    return finish(out, CrashPeak);
}

Signal makeBonusSelect() { return focusTick(E6); }
Signal makeGridSelect() { return focusTick(G5); }
Signal makeReleaseSelect() { return focusTick(C6); }

// One hand clap in the crowd: a band of noise that dies in a few milliseconds.
Signal clap(NoiseSource& noise) {
    Signal burst = noiseBurst(noise, 0.04, 0.008);
    bandPass(burst, noise.nextIn(1100.0, 2000.0), 1.5, Rate);
    return burst;
}

// One "woo!" of the crowd: a buzzy voice gliding up behind a vowel filter.
Signal cheerVoice(NoiseSource& noise) {
    const double pitch = noise.nextIn(220.0, 420.0);
    const double length = noise.nextIn(0.45, 0.75);
    Signal voice = glideTone(Wave::Saw, pitch, pitch * 1.45, length, Rate);
    bandPass(voice, noise.nextIn(700.0, 1000.0), 2.5, Rate);
    shapeSustained(voice, 0.08, length * 0.6, Rate);
    normalise(voice, 1.0);
    return voice;
}

// The jingle of the clip: a bouncy square-wave tune up the C major triad
// over a plucked bass.
Signal triumphJingle() {
    struct Note {
        double note, at, length;
    };
    constexpr Note Melody[] = {{G5, 0.00, 0.11}, {C6, 0.12, 0.11}, {E6, 0.24, 0.11},
                               {G6, 0.36, 0.22}, {E6, 0.60, 0.11}, {G6, 0.72, 0.95}};
    constexpr Note Bass[] = {{C4, 0.00, 0.34}, {G3, 0.36, 0.34}, {C4, 0.72, 0.95}};
    constexpr double Held[] = {E5, G5};
    constexpr double HeldAt = 0.72;
    constexpr double HeldLength = 0.95;
    Signal out;
    for (const Note& note : Melody) {
        Signal lead = tone(Wave::Square, midiHz(note.note), note.length, Rate);
        lowPass(lead, 3500.0, 0.7, Rate);
        shapeSustained(lead, 0.005, std::min(0.4, note.length / 2.0), Rate);
        mixAt(out, lead, note.at, 0.35, Rate);
    }
    for (const Note& note : Bass)
        mixAt(out, pluck(Wave::Triangle, midiHz(note.note), note.length, 0.2), note.at, 0.6, Rate);
    for (const double note : Held) {
        Signal pad = tone(Wave::Saw, midiHz(note), HeldLength, Rate);
        lowPass(pad, 2000.0, 0.7, Rate);
        shapeSustained(pad, 0.01, 0.5, Rate);
        mixAt(out, pad, HeldAt, 0.15, Rate);
    }
    return out;
}

}  // namespace

const std::vector<EffectAsset>& soundEffects() {
    static const std::vector<EffectAsset> effects = {
        {"bonus.wav", makeBonus},        {"newball.wav", makeNewBall},
        {"newround.wav", makeNewRound},  {"releasedestroied.wav", makeReleaseDestroyed},
        {"right.wav", makeRight},        {"wrong.wav", makeWrong},
        {"select.wav", makeSelect},      {"tiledestroied.wav", makeTileDestroyed},
        {"ach.wav", makeAchievement},    {"bonussel.wav", makeBonusSelect},
        {"gridsel.wav", makeGridSelect}, {"releasesel.wav", makeReleaseSelect},
        {"bang.wav", makeBang},
    };
    return effects;
}

Signal makeTriumphClip() {
    // The balls' triumph: the jingle, and a crowd that claps and cheers
    // louder as it goes.
    constexpr int Claps = 70;
    constexpr int Voices = 7;
    constexpr double CrowdFrom = 0.25;
    constexpr double CrowdTo = 1.45;
    NoiseSource noise(CheerSeed);
    Signal out = triumphJingle();
    for (int i = 0; i < Claps; ++i) {
        const double at = noise.nextIn(CrowdFrom, CrowdTo);
        const double swell = (at - CrowdFrom) / (CrowdTo - CrowdFrom);
        mixAt(out, clap(noise), at, 0.25 + 0.35 * swell, Rate);
    }
    for (int i = 0; i < Voices; ++i) mixAt(out, cheerVoice(noise), noise.nextIn(0.4, 0.9), 0.12, Rate);
    fadeEdges(out, 0.0, 0.25, Rate);
    return finish(out, LoudPeak);
}

}  // namespace soundgen
