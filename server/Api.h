#pragma once
// The board server's HTTP API (JSON) and its page, on cpp-httplib.
#include "PageFolder.h"
#include "RateLimit.h"
#include "ServerClock.h"
#include "Store.h"
#include "Verification.h"

#include <httplib.h>

struct ApiLimits {
    int requestsPerAddress = 600;
    int writesPerKey = 60;
    int ticketsOutstanding = 5;
    int mostQueued = 1000;
    // Behind a proxy on the loopback: the client's address is the last one
    // of X-Forwarded-For.
    bool behindProxy = false;
};

class Api {
public:
    // page: the browser build served at /play/, or none.
    Api(Store& store, Verification& verification, const ServerClock& clock, ApiLimits limits,
        const PageFolder* page = nullptr);
    void install(httplib::Server& server);

private:
    std::optional<std::int64_t> authorised(const httplib::Request& request, httplib::Response& response);
    std::string clientAddress(const httplib::Request& request) const;
    void addPlayer(const httplib::Request& request, httplib::Response& response);
    void addTicket(const httplib::Request& request, httplib::Response& response);
    void addGame(const httplib::Request& request, httplib::Response& response);
    void showGame(const httplib::Request& request, httplib::Response& response);
    void sendReplay(const httplib::Request& request, httplib::Response& response);
    void showBoard(const httplib::Request& request, httplib::Response& response);
    void showPage(const httplib::Request& request, httplib::Response& response);

    Store& store_;
    Verification& verification_;
    const ServerClock& clock_;
    ApiLimits limits_;
    const PageFolder* page_;
    RateLimit perAddress_;
    RateLimit perKey_;
};
