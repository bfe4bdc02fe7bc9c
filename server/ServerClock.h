#pragma once
// The server's wall clock, in seconds since 1970: when tickets are issued
// and expire and when games arrive. Tests of long games run it faster than
// the real one (--clock-rate), as the game's tests run a virtual clock.
#include <chrono>
#include <cstdint>

class ServerClock {
public:
    explicit ServerClock(double rate = 1.0) : rate_(rate), start_(std::chrono::system_clock::now()) {}
    std::int64_t now() const {
        const std::chrono::duration<double> real = std::chrono::system_clock::now() - start_;
        const auto started = std::chrono::duration_cast<std::chrono::seconds>(start_.time_since_epoch()).count();
        return started + static_cast<std::int64_t>(real.count() * rate_);
    }

private:
    double rate_;
    std::chrono::system_clock::time_point start_;
};
