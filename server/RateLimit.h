#pragma once
// Requests a minute per key or per address: a bucket of `perMinute` tokens
// that refills evenly; an empty bucket answers 429 with the seconds to wait.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimit {
public:
    explicit RateLimit(int perMinute) : perMinute_(perMinute) {}
    // 0 when the request may go on, else the seconds until it may.
    int take(const std::string& who);

private:
    struct Bucket {
        double tokens = 0;
        std::chrono::steady_clock::time_point filled;
    };
    void forgetFullBuckets(std::chrono::steady_clock::time_point now);

    const int perMinute_;
    std::mutex lock_;
    std::unordered_map<std::string, Bucket> buckets_;
};
