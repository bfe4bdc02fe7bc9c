#pragma once
// The board as a plain page for a browser: no script, every name escaped,
// a strict Content-Security-Policy, each entry a link to its replay.
#include "Store.h"

#include <string>
#include <vector>

// The page's policy: nothing but its own style sheet.
constexpr const char* BoardPagePolicy =
    "default-src 'none'; style-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
constexpr const char* BoardPageStylePath = "/board.css";

std::string escapedHtml(const std::string& text);
std::string boardPage(const std::string& title, const std::vector<BoardEntry>& entries);
const std::string& boardPageStyle();
