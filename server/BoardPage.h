#pragma once
// The board as a plain page for a browser: no script, every name escaped,
// a strict Content-Security-Policy, each entry a link to its replay (and to
// the browser build that watches it, where the server serves one).
#include "Store.h"

#include <string>
#include <vector>

// The page's policy: nothing but its own style sheet.
constexpr const char* BoardPagePolicy =
    "default-src 'none'; style-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
constexpr const char* BoardPageStylePath = "/board.css";

std::string escapedHtml(const std::string& text);
// A game's replay, and its address watched in the browser build served at /play/.
std::string replayPath(std::int64_t game);
std::string watchPath(std::int64_t game);
// With the page served, each entry is watched there in one click too.
std::string boardPage(const std::string& title, const std::vector<BoardEntry>& entries, bool pageServed = false);
const std::string& boardPageStyle();
