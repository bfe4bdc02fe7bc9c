/*
 * Keeps one token bucket per caller, refilled by elapsed time when the caller next asks, all under
 * one lock.
 */
#include "RateLimit.h"

#include <cmath>
#include <vector>

namespace {
// Buckets are forgotten once this many are kept: a full one is as good as none.
constexpr std::size_t MostBuckets = 100000;
}  // namespace

int RateLimit::take(const std::string& who) {
    const auto now = std::chrono::steady_clock::now();
    const std::lock_guard<std::mutex> hold(lock_);
    // Done before the lookup, since erasing later could remove the bucket in use.
    if (buckets_.size() >= MostBuckets) forgetFullBuckets(now);
    // A new caller starts with a full bucket; a known one keeps its own.
    const auto [found, added] = buckets_.try_emplace(who, Bucket{static_cast<double>(perMinute_), now});
    Bucket& bucket = found->second;
    const double minutes = std::chrono::duration<double>(now - bucket.filled).count() / 60;
    bucket.tokens = std::min<double>(perMinute_, bucket.tokens + minutes * perMinute_);
    bucket.filled = now;
    if (bucket.tokens >= 1) {
        bucket.tokens -= 1;
        return 0;
    }
    // Rounded up, so a refusal is never 0: at 60 a minute with 0.25 tokens left, 0.75 seconds
    // become 1.
    return static_cast<int>(std::ceil((1 - bucket.tokens) * 60 / perMinute_));
}

void RateLimit::forgetFullBuckets(std::chrono::steady_clock::time_point now) {
    std::vector<std::string> full;
    for (const auto& [who, bucket] : buckets_) {
        const double minutes = std::chrono::duration<double>(now - bucket.filled).count() / 60;
        if (bucket.tokens + minutes * perMinute_ >= perMinute_) full.push_back(who);
    }
    for (const std::string& who : full) buckets_.erase(who);
    // If too few were full, all are dropped to bound the memory.
    if (buckets_.size() >= MostBuckets) buckets_.clear();
}
