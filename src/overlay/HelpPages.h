#pragma once
// What the help says, page by page: one table, drawn by the help overlay.
#include "overlay/OverlayColours.h"

#include <cstdint>
#include <vector>

enum class HelpRowKind {
    Heading,  // label
    Text,     // text, wrapped across the page
    Key,      // label (a key or a move) beside text (what it does)
    Bonus,    // the bonus's own picture beside label (its name) and text
};

struct HelpRow {
    HelpRowKind kind;
    const char* label;
    const char* text;
    // Key rows: the label's colour. Bonus rows: the bonus kind, 1..9.
    std::uint16_t labelColour = overlaycolour::Lit;
    int bonusKind = 0;
};

struct HelpPage {
    const char* title;
    std::vector<HelpRow> rows;
};

const std::vector<HelpPage>& helpPages();
