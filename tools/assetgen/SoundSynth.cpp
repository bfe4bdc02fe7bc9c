// Oscillators, envelopes, filters and mixing for the synthesised sounds.
#include "SoundAssets.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2.0 * Pi;

// Harmonics stop a little below Nyquist and fade in over a band below that,
// so a gliding tone never switches a partial on or off with a click.
constexpr double HarmonicCeiling = 0.45;
constexpr double HarmonicFadeBand = 0.05;
constexpr int MaxHarmonics = 64;

// Filters never go below this cutoff, nor above 45 % of the rate, where the
// two-pole design stays stable and meaningful.
constexpr double MinCutoffHz = 10.0;
constexpr double MaxCutoffShare = 0.45;

// Percussive tails end with this linear taper.
constexpr double TailTaperSeconds = 0.01;

// The swept low pass recomputes its coefficients this often.
constexpr std::size_t SweepStep = 16;

// Signed Fourier-series weight of one partial, scaled so that the full series peaks near 1. The
// signs matter, because they line the partials up into the wave's shape: for a triangle's harmonic
// 3, 3 / 2 = 1 is odd, giving -8 / (9 * Pi^2), about -0.09.
double harmonicAmplitude(Wave wave, int harmonic) {
    const bool odd = harmonic % 2 == 1;
    switch (wave) {
        case Wave::Sine: return harmonic == 1 ? 1.0 : 0.0;
        case Wave::Triangle: {
            if (!odd) return 0.0;
            const double sign = (harmonic / 2) % 2 == 0 ? 1.0 : -1.0;
            return sign * 8.0 / (Pi * Pi * harmonic * harmonic);
        }
        case Wave::Square: return odd ? 4.0 / (Pi * harmonic) : 0.0;
        case Wave::Saw: return (odd ? 2.0 : -2.0) / (Pi * harmonic);
    }
    return 0.0;
}

// Weight of a partial at partialHz: 1 well below the ceiling, 0 above it.
double bandLimitWeight(double partialHz, int rate) {
    // At a rate of 44100 the ceiling is 19845 Hz and the band 2205 Hz, so partials up to 17640 Hz
    // keep full weight and one at 18742.5 Hz gets 0.5.
    const double ceiling = HarmonicCeiling * rate;
    const double band = HarmonicFadeBand * rate;
    return std::clamp((ceiling - partialHz) / band, 0.0, 1.0);
}

// One sample of the wave at phase (in cycles) and fundamental hz.
double waveSample(Wave wave, double phase, double hz, int rate) {
    double sum = 0.0;
    for (int harmonic = 1; harmonic <= MaxHarmonics; ++harmonic) {
        const double weight = bandLimitWeight(hz * harmonic, rate);
        // Partials rise with the harmonic number, so once one is silenced the rest would be too.
        if (weight <= 0.0) break;
        const double amplitude = harmonicAmplitude(wave, harmonic);
        if (amplitude != 0.0) sum += weight * amplitude * std::sin(TwoPi * harmonic * phase);
    }
    return sum;
}

// Robert Bristow-Johnson's two-pole filters in direct form I.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    // Replaces only the coefficients and leaves the sample history alone, which lets lowPassSweep
    // retune in mid-signal without restarting the filter. q is a divisor, so it must not be zero.
    void tune(Kind kind, double hz, double q, int rate) {
        const double cutoff = std::clamp(hz, MinCutoffHz, MaxCutoffShare * rate);
        const double w0 = TwoPi * cutoff / rate;
        const double cosW0 = std::cos(w0);
        const double alpha = std::sin(w0) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        switch (kind) {
            case Kind::LowPass:
                b0_ = (1.0 - cosW0) / 2.0;
                b1_ = 1.0 - cosW0;
                b2_ = b0_;
                break;
            case Kind::HighPass:
                b0_ = (1.0 + cosW0) / 2.0;
                b1_ = -(1.0 + cosW0);
                b2_ = b0_;
                break;
            case Kind::BandPass:
                b0_ = alpha;
                b1_ = 0.0;
                b2_ = -alpha;
                break;
        }
        // Dividing everything by a0 here, as a1_ and a2_ are below, spares process() a division
        // per sample.
        b0_ /= a0;
        b1_ /= a0;
        b2_ /= a0;
        a1_ = -2.0 * cosW0 / a0;
        a2_ = (1.0 - alpha) / a0;
    }

    double process(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        // The older slot is filled first; in the other order both slots would hold the newest
        // value.
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    // Until tune() is called these coefficients pass the input through unchanged.
    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

// Each call starts a new filter with a silent history, so nothing carries over from one signal to
// the next.
void filterFixed(Signal& signal, Biquad::Kind kind, double hz, double q, int rate) {
    Biquad filter;
    filter.tune(kind, hz, q, rate);
    for (float& sample : signal) sample = static_cast<float>(filter.process(sample));
}

}  // namespace

// A xorshift state of zero would stay zero for good, so a zero seed becomes 1.
NoiseSource::NoiseSource(std::uint32_t seed) : state_(seed == 0 ? 1u : seed) {}

float NoiseSource::nextSigned() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits give an exact float in [0, 1).
    const float unit = static_cast<float>(state_ >> 8) / 16777216.0f;
    // Stretches [0, 1) to [-1, 1): -1 can occur, +1 cannot.
    return unit * 2.0f - 1.0f;
}

// Undoes the stretch of nextSigned() to get a fraction in [0, 1), and uses up one step of the
// noise sequence.
double NoiseSource::nextIn(double low, double high) {
    const double unit = (static_cast<double>(nextSigned()) + 1.0) / 2.0;
    return low + unit * (high - low);
}

// Rounds to the nearest sample and treats negative times as zero; 0.01 s at 44100 gives 441.
std::size_t samplesFor(double seconds, int rate) {
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * rate));
}

// Fractional notes work too. Note 60 lies nine semitones below the reference: 440 * 2^(-9 / 12),
// about 261.63 Hz.
double midiHz(double midiNote) {
    constexpr double ConcertA = 440.0;
    constexpr double ConcertANote = 69.0;
    return ConcertA * std::pow(2.0, (midiNote - ConcertANote) / 12.0);
}

// Both frequencies must be above zero, since their ratio is raised to a fractional power.
Signal glideTone(Wave wave, double fromHz, double toHz, double seconds, int rate) {
    Signal signal(samplesFor(seconds, rate));
    // An empty signal would make the exponent below divide by zero.
    if (signal.empty()) return signal;
    // A constant per-sample ratio makes the glide exponential, i.e. even in pitch.
    const double ratio = std::pow(toHz / fromHz, 1.0 / static_cast<double>(signal.size()));
    double hz = fromHz;
    double phase = 0.0;
    for (float& sample : signal) {
        sample = static_cast<float>(waveSample(wave, phase, hz, rate));
        // Phase is accumulated from the current frequency rather than computed from elapsed time,
        // so a changing pitch causes no jump in the wave.
        phase += hz / rate;
        // Dropping whole cycles keeps the phase small and precise, and harmonics are whole
        // multiples, so their sines are unaffected.
        phase -= std::floor(phase);
        hz *= ratio;
    }
    return signal;
}

Signal tone(Wave wave, double hz, double seconds, int rate) { return glideTone(wave, hz, hz, seconds, rate); }

Signal whiteNoise(double seconds, NoiseSource& noise, int rate) {
    Signal signal(samplesFor(seconds, rate));
    for (float& sample : signal) sample = noise.nextSigned();
    return signal;
}

// Rises linearly from zero, then decays exponentially: decaySeconds after the peak the level is
// 1/e, about 0.37.
void shapePercussive(Signal& signal, double attackSeconds, double decaySeconds, int rate) {
    // At least one sample, so a zero attack or decay cannot divide by zero.
    const double attack = std::max(1.0, attackSeconds * rate);
    const double decay = std::max(1.0, decaySeconds * rate);
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double t = static_cast<double>(i);
        const double level = t < attack ? t / attack : std::exp(-(t - attack) / decay);
        signal[i] = static_cast<float>(signal[i] * level);
    }
    // A tail cut off before it has died away would end in a click.
    fadeEdges(signal, 0.0, TailTaperSeconds, rate);
}

void shapeSustained(Signal& signal, double attackSeconds, double releaseSeconds, int rate) {
    const double attack = std::max(1.0, attackSeconds * rate);
    const double release = std::max(1.0, releaseSeconds * rate);
    const double length = static_cast<double>(signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double t = static_cast<double>(i);
        // Rise and fall are multiplied, so a signal shorter than attack plus release still gets a
        // continuous envelope with a lower peak.
        const double rise = std::min(1.0, t / attack);
        const double fall = std::clamp((length - t) / release, 0.0, 1.0);
        signal[i] = static_cast<float>(signal[i] * rise * fall);
    }
}

void shapeTremolo(Signal& signal, double rateHz, double depth, int rate) {
    for (std::size_t i = 0; i < signal.size(); ++i) {
        // Swings from 0 to 1 and back once per cycle, starting at 0. The tremolo therefore begins
        // at full level, and a depth of 0.3 moves the gain between 1.0 and 0.7.
        const double swing = 0.5 - 0.5 * std::cos(TwoPi * rateHz * static_cast<double>(i) / rate);
        signal[i] = static_cast<float>(signal[i] * (1.0 - depth * swing));
    }
}

void fadeEdges(Signal& signal, double inSeconds, double outSeconds, int rate) {
    // Capping at the signal's length keeps both loops in bounds; on short signals the two ramps
    // may overlap and multiply.
    const std::size_t fadeIn = std::min(signal.size(), samplesFor(inSeconds, rate));
    const std::size_t fadeOut = std::min(signal.size(), samplesFor(outSeconds, rate));
    for (std::size_t i = 0; i < fadeIn; ++i)
        signal[i] = static_cast<float>(signal[i] * static_cast<double>(i) / static_cast<double>(fadeIn));
    for (std::size_t i = 0; i < fadeOut; ++i) {
        // Counts back from the end, so i = 0 sets the very last sample to exactly zero.
        float& sample = signal[signal.size() - 1 - i];
        sample = static_cast<float>(sample * static_cast<double>(i) / static_cast<double>(fadeOut));
    }
}

void lowPassSweep(Signal& signal, double fromHz, double toHz, double q, int rate) {
    if (signal.empty()) return;
    Biquad filter;
    const double steps = static_cast<double>(signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i) {
        if (i % SweepStep == 0) {
            // Interpolates evenly in pitch rather than in hertz: from 8000 to 500 Hz, the halfway
            // cutoff is 2000 Hz.
            const double hz = fromHz * std::pow(toHz / fromHz, static_cast<double>(i) / steps);
            filter.tune(Biquad::Kind::LowPass, hz, q, rate);
        }
        signal[i] = static_cast<float>(filter.process(signal[i]));
    }
}

void lowPass(Signal& signal, double hz, double q, int rate) { filterFixed(signal, Biquad::Kind::LowPass, hz, q, rate); }

void highPass(Signal& signal, double hz, double q, int rate) {
    filterFixed(signal, Biquad::Kind::HighPass, hz, q, rate);
}

void bandPass(Signal& signal, double hz, double q, int rate) {
    filterFixed(signal, Biquad::Kind::BandPass, hz, q, rate);
}

// Lowers the amplitude resolution and the effective sample rate together. Both holdSamples and
// levels must be at least 1, as each is used as a divisor.
void crush(Signal& signal, int holdSamples, int levels) {
    const double step = 2.0 / levels;
    float held = 0.0f;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        // Only every holdSamples-th input is read and rounded to a multiple of step; with 4
        // levels, step is 0.5 and 0.3 becomes 0.5.
        if (i % static_cast<std::size_t>(holdSamples) == 0)
            held = static_cast<float>(std::round(signal[i] / step) * step);
        signal[i] = held;
    }
}

void mixAt(Signal& target, const Signal& part, double atSeconds, double gain, int rate) {
    const std::size_t offset = samplesFor(atSeconds, rate);
    // Grows the target when the part runs past its end, filling any gap with silence; it never
    // shrinks. Sums are not limited here, so overlapping parts can exceed 1 until normalise()
    // rescales them.
    if (target.size() < offset + part.size()) target.resize(offset + part.size(), 0.0f);
    for (std::size_t i = 0; i < part.size(); ++i)
        target[offset + i] = static_cast<float>(target[offset + i] + gain * part[i]);
}

double peakOf(const Signal& signal) {
    double peak = 0.0;
    for (const float sample : signal) peak = std::max(peak, std::fabs(static_cast<double>(sample)));
    return peak;
}

void normalise(Signal& signal, double peak) {
    const double current = peakOf(signal);
    // A silent or empty signal has no peak to scale from, so it is left as it is.
    if (current <= 0.0) return;
    const double gain = peak / current;
    for (float& sample : signal) sample = static_cast<float>(sample * gain);
}

}  // namespace soundgen
