#pragma once
// The browser build's page, served from its folder under /play/: only the
// folder's own files, each named without "." or ".." and reached without
// following a link, with its content type, revalidated on each visit, under
// a policy that lets the game run and nothing else.
#include <httplib.h>

#include <optional>
#include <string>
#include <vector>

constexpr const char* PlayPath = "/play/";
// What the page needs: its own scripts and the program it builds from a blob
// (the loader runs the downloaded vorn.js so), WebAssembly compiled from
// bytes, its service worker, its downloads (the game's files, a replay of
// this server), its pictures, style sheets and manifest.
constexpr const char* PlayPagePolicy =
    "default-src 'none'; script-src 'self' blob: 'wasm-unsafe-eval'; worker-src 'self'; connect-src 'self'; "
    "img-src 'self'; style-src 'self'; manifest-src 'self'; base-uri 'none'; form-action 'none'; "
    "frame-ancestors 'none'";

// The steps of a file's name under /play/ ("" is the page itself), or
// nothing for a name that would leave the folder or reach a hidden file.
std::optional<std::vector<std::string>> pageFileSteps(const std::string& name);
// The content type of a file of the page, by its name.
const char* pageContentType(const std::string& name);

class PageFolder {
public:
    // Throws when the folder cannot be opened or holds no index.html.
    explicit PageFolder(std::string folder);

    // Answers GET /play/NAME.
    void serve(const std::string& name, const httplib::Request& request, httplib::Response& response) const;

private:
    // Opened afresh for each request, so that a new build put in its place
    // (a folder renamed over the old one) is served at once.
    std::string folder_;
};

// The routes of /play/: the page's files, or, without a folder, 404 in words.
void installPlayPage(httplib::Server& server, const PageFolder* page);
