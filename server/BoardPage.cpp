/*
 * Builds the board's HTML as one string: a table row for each entry in the order given, with links
 * to its replay, wrapped in a page with a title. The text that could hold markup passes through
 * escapedHtml() on the way in. The style sheet is served apart, because the page's policy blocks
 * inline styles.
 */
#include "BoardPage.h"

#include "PageFolder.h"
#include "Requests.h"
#include "online/BoardApi.h"

#include "board/DifficultyNames.h"

// Works in one pass, so the ampersand of an entity just added is not escaped again. Both quotes
// are covered, so the result also fits inside a quoted attribute.
std::string escapedHtml(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::string replayPath(std::int64_t game) {
    return std::string(boardapi::GamesPath) + "/" + std::to_string(game) + "/replay";
}

// The page reads the replay it is to play from its address, after #replay=.
std::string watchPath(std::int64_t game) { return std::string(PlayPath) + "#replay=" + replayPath(game); }

std::string boardPage(const std::string& title, const std::vector<BoardEntry>& entries, bool pageServed) {
    std::string rows;
    for (const BoardEntry& entry : entries) {
        // Left out when no build is served, as the link would lead to a 404.
        const std::string watch = pageServed ? "<a href=\"" + watchPath(entry.game) + "\">watch</a> " : "";
        // Numbers, times and paths are made of digits and fixed text, so only the player and the
        // level are escaped.
        rows += "<tr><td>" + std::to_string(entry.rank) + "</td><td>" + escapedHtml(entry.player) + "</td><td>" +
                std::to_string(entry.total) + "</td><td>" + std::to_string(entry.rounds) + "</td><td>" +
                escapedHtml(difficultyName(static_cast<int>(entry.difficulty))) + "</td><td>" +
                timestampText(entry.playedAt) + "</td><td>" + watch + "<a href=\"" + replayPath(entry.game) +
                "\">replay</a></td></tr>\n";
    }
    // The span of 7 must follow the number of column headings below.
    if (entries.empty()) rows = "<tr><td colspan=\"7\">No game verified yet.</td></tr>\n";
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + escapedHtml(title) +
           "</title><link rel=\"stylesheet\" href=\"" + BoardPageStylePath + "\"></head><body><h1>" +
           escapedHtml(title) +
           "</h1><table><thead><tr><th>rank</th><th>player</th><th>total</th><th>rounds</th><th>level</th>"
           "<th>played</th><th>game</th></tr></thead><tbody>\n" +
           rows + "</tbody></table></body></html>\n";
}

const std::string& boardPageStyle() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::string style =
        "body { font-family: sans-serif; margin: 2em; background: #101018; color: #e8e8f0; }\n"
        "table { border-collapse: collapse; }\n"
        "th, td { padding: 0.3em 0.8em; text-align: left; border-bottom: 1px solid #334; }\n"
        "a { color: #8cf; }\n";
    return style;
}
