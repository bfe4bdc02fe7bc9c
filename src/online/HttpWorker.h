#pragma once
// The game's requests to its board server, made one after another by a
// thread of their own so that no frame ever waits on the network: the main
// loop queues a request and, on a later pass, picks up its answer.
//
// Every request is HTTPS with the system's certificates, or plain HTTP to
// this machine alone (online/ServerAddress.h); each has a time limit to
// connect and one for the whole; a proxy comes from the environment
// (https_proxy, no_proxy) as libcurl reads it; no redirect is followed.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using RequestId = std::uint64_t;

struct HttpRequest {
    // "GET" or "POST".
    std::string method = "GET";
    std::string url;
    std::string body;
    std::string contentType;
    // Sent as "Authorization: Bearer KEY" when set; never logged.
    std::string bearer;
};

struct HttpAnswer {
    RequestId id = 0;
    // False when no answer came: no connection, a time limit passed, an
    // address refused. problem then says why in words.
    bool reached = false;
    long status = 0;
    std::string body;
    std::string problem;
};

struct HttpLimits {
    long connectMs = 5000;
    long totalMs = 20000;
};

class HttpWorker {
public:
    explicit HttpWorker(HttpLimits limits = HttpLimits{});
    // A request under way is cut short; those still queued are dropped.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // Queues the request and returns at once.
    RequestId send(HttpRequest request);
    // The answers that arrived since the last call, in the order of their
    // requests; never waits.
    std::vector<HttpAnswer> takeAnswers();
    // Waits for an answer to arrive, for tests and tools: false after ms.
    bool waitForAnswer(long ms);

private:
    struct Job {
        RequestId id;
        HttpRequest request;
    };
    void run();
    HttpAnswer perform(const Job& job) const;

    const HttpLimits limits_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable answered_;
    std::deque<Job> queue_;
    std::vector<HttpAnswer> answers_;
    RequestId next_ = 1;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
