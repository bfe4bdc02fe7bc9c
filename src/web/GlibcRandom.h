#pragma once
// The GNU C library's reentrant random() family, for a C library that lacks
// it (the browser build's): the game's sequence of random numbers, and so
// every replay and scenario, depends on exactly this generator, so the
// browser build carries its own copy of the algorithm. The build puts this
// header in front of base/Random.cpp; the desktop takes the real one.
#include <cstddef>
#include <cstdint>

extern "C" {

struct random_data {
    std::int32_t* fptr;
    std::int32_t* rptr;
    std::int32_t* state;
    int rand_type;
    int rand_deg;
    int rand_sep;
    std::int32_t* end_ptr;
};

int random_r(struct random_data* buf, std::int32_t* result);
int srandom_r(unsigned int seed, struct random_data* buf);
int initstate_r(unsigned int seed, char* statebuf, std::size_t statelen, struct random_data* buf);
}
