#include "web/GlibcRandom.h"

#include <cstddef>

namespace {

// The one kind of state the game asks for: 128 bytes, a lagged Fibonacci
// generator over 31 words with the second tap 3 words on.
constexpr int AdditiveType = 3;
constexpr int Degree = 31;
constexpr int Separation = 3;
constexpr std::size_t AdditiveStateBytes = 128;
// How the first word of a saved state tells the kind and the rear tap.
constexpr int KindsOfState = 5;
// The outputs thrown away after seeding, so that the seed's pattern is gone.
constexpr int DiscardedPerWord = 10;

// The words after the first are filled by the minimal standard generator,
// x * 16807 mod (2^31 - 1), computed without overflow (Schrage's method).
constexpr std::int32_t Multiplier = 16807;
constexpr std::int32_t Modulus = 2147483647;
constexpr std::int32_t Quotient = Modulus / Multiplier;
constexpr std::int32_t Remainder = Modulus % Multiplier;

std::int32_t nextMinimalStandard(std::int32_t word) {
    const std::int32_t high = word / Quotient;
    const std::int32_t low = word % Quotient;
    std::int32_t next = Multiplier * low - Remainder * high;
    if (next < 0) next += Modulus;
    return next;
}

}  // namespace

extern "C" {

int random_r(struct random_data* buf, std::int32_t* result) {
    // The sum wraps as unsigned; the lowest bit, the weakest, is dropped.
    const std::uint32_t sum = static_cast<std::uint32_t>(*buf->fptr) + static_cast<std::uint32_t>(*buf->rptr);
    *buf->fptr = static_cast<std::int32_t>(sum);
    *result = static_cast<std::int32_t>((sum >> 1) & 0x7fffffffu);
    ++buf->fptr;
    if (buf->fptr >= buf->end_ptr) {
        buf->fptr = buf->state;
        ++buf->rptr;
    } else {
        ++buf->rptr;
        if (buf->rptr >= buf->end_ptr) buf->rptr = buf->state;
    }
    return 0;
}

int srandom_r(unsigned int seed, struct random_data* buf) {
    std::int32_t* const state = buf->state;
    // A zero seed would leave every word zero.
    std::int32_t word = seed == 0 ? 1 : static_cast<std::int32_t>(seed);
    state[0] = word;
    for (int i = 1; i < buf->rand_deg; ++i) {
        word = nextMinimalStandard(word);
        state[i] = word;
    }
    buf->fptr = &state[buf->rand_sep];
    buf->rptr = &state[0];
    std::int32_t discarded = 0;
    for (int i = 0; i < DiscardedPerWord * buf->rand_deg; ++i) random_r(buf, &discarded);
    return 0;
}

int initstate_r(unsigned int seed, char* statebuf, std::size_t statelen, struct random_data* buf) {
    if (statelen < AdditiveStateBytes) return -1;
    // The first word keeps the kind of state; the generator's words follow it.
    std::int32_t* const state = reinterpret_cast<std::int32_t*>(statebuf) + 1;
    buf->rand_type = AdditiveType;
    buf->rand_deg = Degree;
    buf->rand_sep = Separation;
    buf->state = state;
    buf->end_ptr = &state[Degree];
    srandom_r(seed, buf);
    state[-1] = static_cast<std::int32_t>(buf->rptr - state) * KindsOfState + AdditiveType;
    return 0;
}
}
