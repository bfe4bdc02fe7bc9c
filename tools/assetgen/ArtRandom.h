#pragma once
// A small random generator of our own (SplitMix64): the standard library's
// distributions differ between implementations, and the pictures must come
// out the same everywhere. Each picture seeds its own generator.
#include <cstdint>

namespace art {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A float in 0 (included) .. 1 (excluded).
    float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }

    // A float in low .. high.
    float between(float low, float high) { return low + (high - low) * unit(); }

    // An int in low .. high - 1.
    int below(int low, int high) { return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low)); }

private:
    std::uint64_t state_;
};

}  // namespace art
