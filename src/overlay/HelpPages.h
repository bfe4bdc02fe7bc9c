#pragma once
// What the help says, page by page, drawn by the help overlay. A page is
// made when it is shown, so that every key it names is the key the player
// chose for the command.
#include "overlay/HelpPictures.h"
#include "overlay/OverlayColours.h"

#include <cstdint>
#include <string>
#include <vector>

enum class HelpRowKind {
    Heading,  // label
    Text,     // text, wrapped across the page
    Key,      // label (a key or a move) beside text (what it does)
    Bonus,    // the bonus's own picture beside label (its name) and text
    Picture,  // a picture of the board, with notes beside it
};

// A line beside a picture: label (the number of a step the picture marks)
// and text.
struct HelpNote {
    std::string label;
    std::string text;
};

struct HelpRow {
    HelpRowKind kind = HelpRowKind::Text;
    std::string label;
    std::string text;
    // Key rows: the label's colour. Bonus rows: the bonus kind, 1..9.
    std::uint16_t labelColour = overlaycolour::Lit;
    int bonusKind = 0;
    // Picture rows: which picture, and the notes beside it.
    HelpPicture picture = HelpPicture::BallRoute;
    std::vector<HelpNote> notes;
};

struct HelpPage {
    std::string title;
    std::vector<HelpRow> rows;
};

int helpPageCount();

// Page index (0 = the first), made with the keys chosen now.
HelpPage helpPage(int index);

// The words under every page: the keys that turn the pages ("< Left",
// "Right >") and those that close the help, as the player chose them.
struct HelpFooterWords {
    std::string back;
    std::string on;
    std::string closing;
};

HelpFooterWords helpFooterWords();
