#pragma once
// The server's wall clock, in seconds since 1970: when tickets are issued
// and expire and when games arrive. Tests of long games run it faster than
// the real one (--clock-rate), counted from a moment that every server of
// the test shares (--clock-origin), as the game's tests run a virtual clock.
#include <chrono>
#include <cstdint>

class ServerClock {
public:
    // origin: seconds since 1970; 0 for the moment the server starts.
    explicit ServerClock(double rate = 1.0, std::int64_t origin = 0)
        : rate_(rate), origin_(origin != 0 ? origin : realSeconds()) {}
    std::int64_t now() const {
        const double real = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        return origin_ + static_cast<std::int64_t>((real - static_cast<double>(origin_)) * rate_);
    }

private:
    static std::int64_t realSeconds() {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    double rate_;
    std::int64_t origin_;
};
