/*
 * Judges addresses by the parts libcurl's URL parser finds in them, and joins API paths to the
 * server's address. Both checks parse the text first and end with the same rule on scheme and
 * host; the check of a server's base address refuses some further parts in between. In the browser
 * build both checks refuse every address.
 */
#include "online/ServerAddress.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif

#include <array>
#include <memory>
#include <string_view>

#ifndef __EMSCRIPTEN__
namespace {

constexpr std::string_view SecureScheme = "https";
constexpr std::string_view PlainScheme = "http";
// The hosts plain HTTP may reach: this machine's own.
constexpr std::array<std::string_view, 3> LoopbackHosts = {"127.0.0.1", "[::1]", "localhost"};

struct UrlFree {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlFree>;

// One part of a parsed address, "" when it has none.
std::string urlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    // libcurl reports a part that is not there as an error, so that case also gives "".
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) return "";
    std::string copy = text;
    curl_free(text);
    return copy;
}

// The host is compared whole, so localhost.example.org is not loopback. libcurl keeps the brackets
// of an IPv6 host, which is why the list has them.
bool isLoopback(const std::string& host) {
    for (const std::string_view loopback : LoopbackHosts) {
        if (host == loopback) return true;
    }
    return false;
}

// The address parsed, or none with problem set.
UrlHandle parsedAddress(const std::string& url, std::string& problem) {
    UrlHandle parsed(curl_url());
    // problem must come in empty: any text in it drops the handle below, and callers take a null
    // handle as failure.
    if (url.empty()) problem = "no server is named";
    else if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        problem = "\"" + url + "\" is not an address such as https://boards.example.org";
    if (!problem.empty()) parsed.reset();
    return parsed;
}

// The scheme and the host: https anywhere, http to this machine alone.
std::string reachProblem(CURLU* parsed) {
    const std::string scheme = urlPart(parsed, CURLUPART_SCHEME);
    if (scheme != SecureScheme && scheme != PlainScheme) return "the server's address must start with https://";
    if (scheme == PlainScheme && !isLoopback(urlPart(parsed, CURLUPART_HOST)))
        return "plain http:// reaches only this machine (127.0.0.1, ::1, localhost); use https://";
    return "";
}

}  // namespace

std::string serverAddressProblem(const std::string& url) {
    std::string problem;
    const UrlHandle parsed = parsedAddress(url, problem);
    if (!parsed) return problem;
    // serverPathUrl joins the API's path to the end of this address, where after ?a=1 it would
    // become part of the query. A path already in the address is accepted.
    if (!urlPart(parsed.get(), CURLUPART_USER).empty() || !urlPart(parsed.get(), CURLUPART_QUERY).empty() ||
        !urlPart(parsed.get(), CURLUPART_FRAGMENT).empty())
        return "the server's address takes no user, query or fragment";
    return reachProblem(parsed.get());
}

std::string requestAddressProblem(const std::string& url) {
    // A query passes here, since boardAroundRequest sends one.
    std::string problem;
    const UrlHandle parsed = parsedAddress(url, problem);
    return parsed ? reachProblem(parsed.get()) : problem;
}

#else
// In the browser the page names and reaches the board server itself.
std::string serverAddressProblem(const std::string&) { return "the browser's page talks to the board server itself"; }
std::string requestAddressProblem(const std::string&) { return "the browser's page talks to the board server itself"; }
#endif

std::string serverPathUrl(const std::string& url, const std::string& path) {
    // path must bring its own leading slash, as none is put back.
    std::string base = url;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + path;
}
