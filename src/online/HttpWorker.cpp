/*
 * Carries HTTP requests to a single worker thread and brings their answers back. send queues a job
 * under the lock and wakes run, which performs jobs one by one and stores each answer until
 * takeAnswers collects it. The lock guards both lists and is not held during a transfer. stopping_
 * ends the loop and is also polled by libcurl's progress callback, so that closing need not wait
 * for a slow server. The browser build keeps the same queues but fails each request at once.
 */
#include "online/HttpWorker.h"

#include "online/ServerAddress.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif

#include <chrono>
#include <memory>

#ifndef __EMSCRIPTEN__
namespace {

constexpr const char* AllowedProtocols = "http,https";
// 4 MiB, or 4,194,304 bytes, for one answer's body.
constexpr std::size_t MostAnswerBytes = 4u << 20;

struct EasyFree {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// What libcurl's callbacks share with perform during one transfer. It lives on perform's stack,
// and `stopping` points at the worker's own flag.
struct Transfer {
    std::string body;
    const std::atomic<bool>* stopping;
    bool tooLong = false;
};

// libcurl hands over the body in pieces. Taking fewer bytes than offered makes it abort, and
// tooLong tells perform why. With 4,194,000 bytes held, a piece of 1,000 would pass the limit and
// is refused whole; a body of exactly the limit still fits.
std::size_t keepBytes(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->body.size() + bytes > MostAnswerBytes) {
        transfer->tooLong = true;
        return 0;
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// A non-zero answer cuts the transfer short: the game is closing.
int stopWhenClosing(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<const Transfer*>(user);
    return transfer->stopping->load() ? 1 : 0;
}

// libcurl's own start, once for the process, before any thread uses it.
void startCurlOnce() {
    // A static local is initialised once even if several threads arrive together, so later workers
    // skip the call.
    static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)started;
}

}  // namespace
#else
namespace {
void startCurlOnce() {}
}  // namespace
#endif

HttpWorker::HttpWorker(HttpLimits limits) : limits_(limits) {
    startCurlOnce();
    // Started last, in the body, since run uses the other members at once and they must be built
    // by then.
    thread_ = std::thread([this] { run(); });
}

HttpWorker::~HttpWorker() {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        // Set under the lock, so that run cannot miss it between testing its condition and going
        // to sleep. The lock is released before the join because run needs it to finish.
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

RequestId HttpWorker::send(HttpRequest request) {
    RequestId id = 0;
    {
        const std::lock_guard<std::mutex> hold(lock_);
        // Ids start at 1, which leaves 0 for callers to mean no request. Numbering and queueing
        // share one lock, so ids rise in queue order.
        id = next_++;
        queue_.push_back(Job{id, std::move(request)});
    }
    wake_.notify_one();
    return id;
}

std::vector<HttpAnswer> HttpWorker::takeAnswers() {
    const std::lock_guard<std::mutex> hold(lock_);
    std::vector<HttpAnswer> taken;
    // The swap empties the store, so each answer is handed out once.
    taken.swap(answers_);
    return taken;
}

bool HttpWorker::waitForAnswer(long ms) {
    std::unique_lock<std::mutex> hold(lock_);
    // Returns at once if an answer is already waiting, and leaves it for takeAnswers.
    return answered_.wait_for(hold, std::chrono::milliseconds(ms), [this] { return !answers_.empty(); });
}

void HttpWorker::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> hold(lock_);
            wake_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
            // Stopping comes before any work still queued.
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Done without the lock, so send and takeAnswers never wait for the network.
        HttpAnswer answer = perform(job);
        {
            const std::lock_guard<std::mutex> hold(lock_);
            if (stopping_) return;
            answers_.push_back(std::move(answer));
        }
        answered_.notify_all();
    }
}

#ifdef __EMSCRIPTEN__
// In the browser the page makes every request itself (fetch): the window's
// worker answers each as not sent.
HttpAnswer HttpWorker::perform(const Job& job) const {
    HttpAnswer answer;
    answer.id = job.id;
    answer.problem = "the browser's page talks to the board server itself";
    return answer;
}
#else
// Any early return leaves `reached` false with the reason in `problem`. An HTTP error such as 404
// is still an answer: `reached` is true and the status tells it.
HttpAnswer HttpWorker::perform(const Job& job) const {
    HttpAnswer answer;
    answer.id = job.id;
    const std::string refused = requestAddressProblem(job.request.url);
    if (!refused.empty()) {
        answer.problem = refused;
        return answer;
    }
    const std::unique_ptr<CURL, EasyFree> easy(curl_easy_init());
    if (!easy) {
        answer.problem = "the network library could not start";
        return answer;
    }
    Transfer transfer{"", &stopping_};
    std::unique_ptr<curl_slist, ListFree> headers;
    auto addHeader = [&headers](const std::string& line) {
        // Appending returns the list's head, so the old pointer is released first; otherwise reset
        // would free the list just extended.
        headers.reset(curl_slist_append(headers.release(), line.c_str()));
    };
    if (!job.request.bearer.empty()) addHeader("Authorization: Bearer " + job.request.bearer);
    if (!job.request.contentType.empty()) addHeader("Content-Type: " + job.request.contentType);
    // An empty Expect removes the header libcurl may add to larger posts, which would make it
    // pause for the server's go-ahead.
    addHeader("Expect:");
    CURL* const handle = easy.get();
    curl_easy_setopt(handle, CURLOPT_URL, job.request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, AllowedProtocols);
    // Only the request's own URL was checked above, so a redirect comes back as a plain answer
    // with its status.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which do not suit a program with several
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectMs);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, limits_.totalMs);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, keepBytes);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, stopWhenClosing);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    // Progress calls are off by default; without this stopWhenClosing would never run.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    if (job.request.method == "POST") {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        // libcurl does not copy the body, so the job must outlive the transfer; run holds it until
        // perform returns. The explicit size lets a body with zero bytes in it go out whole.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, job.request.body.data());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.request.body.size()));
    }
    const CURLcode result = curl_easy_perform(handle);
    if (result != CURLE_OK) {
        // libcurl would report only a write error for an overlong body, so that case gets its own
        // words.
        answer.problem = transfer.tooLong ? "the server's answer was too long" : curl_easy_strerror(result);
        return answer;
    }
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &answer.status);
    answer.reached = true;
    answer.body = std::move(transfer.body);
    return answer;
}
#endif
