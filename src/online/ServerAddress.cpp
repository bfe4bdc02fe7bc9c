#include "online/ServerAddress.h"

#include <curl/curl.h>

#include <array>
#include <memory>
#include <string_view>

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
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) return "";
    std::string copy = text;
    curl_free(text);
    return copy;
}

bool isLoopback(const std::string& host) {
    for (const std::string_view loopback : LoopbackHosts) {
        if (host == loopback) return true;
    }
    return false;
}

}  // namespace

std::string serverAddressProblem(const std::string& url) {
    if (url.empty()) return "no server is named";
    const UrlHandle parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return "\"" + url + "\" is not an address such as https://boards.example.org";
    const std::string scheme = urlPart(parsed.get(), CURLUPART_SCHEME);
    const std::string host = urlPart(parsed.get(), CURLUPART_HOST);
    if (scheme != SecureScheme && scheme != PlainScheme) return "the server's address must start with https://";
    if (!urlPart(parsed.get(), CURLUPART_USER).empty() || !urlPart(parsed.get(), CURLUPART_QUERY).empty() ||
        !urlPart(parsed.get(), CURLUPART_FRAGMENT).empty())
        return "the server's address takes no user, query or fragment";
    if (scheme == PlainScheme && !isLoopback(host))
        return "plain http:// reaches only this machine (127.0.0.1, ::1, localhost); use https://";
    return "";
}

std::string serverPathUrl(const std::string& url, const std::string& path) {
    std::string base = url;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + path;
}
