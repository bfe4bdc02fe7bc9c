/*
 * Builds the help's text as a fixed table of pages, each a title and a list of rows. The small row
 * makers fill in the fields that their kind of row uses, the page functions list the rows from top
 * to bottom, and helpPages() joins the pages in reading order. The words are plain literals, not
 * derived from the game's constants or key bindings, so a changed rule or key has to be changed
 * here as well.
 */
#include "overlay/HelpPages.h"

namespace {

// HelpRow keeps bare pointers and copies no text, so these makers must be given strings that live
// as long as the program, as literals do.
HelpRow heading(const char* label) { return HelpRow{HelpRowKind::Heading, label, ""}; }
HelpRow text(const char* words) { return HelpRow{HelpRowKind::Text, "", words}; }
HelpRow key(const char* label, const char* words, std::uint16_t colour = overlaycolour::Lit) {
    return HelpRow{HelpRowKind::Key, label, words, colour};
}
// The kind comes first here but last in HelpRow; the colour has to be spelled out because the
// fields are filled by position.
HelpRow bonus(int kind, const char* name, const char* words) {
    return HelpRow{HelpRowKind::Bonus, name, words, overlaycolour::Lit, kind};
}

// The targets quoted follow 16 + 32 * (round - 1), so the fourth round gives 16 + 96 = 112. The
// two ball rows pass their own label colours, so that the words appear in the colours they
// explain.
HelpPage goalPage() {
    // Neighbouring literals are joined as they stand, so a text broken over two lines needs the
    // space at the end of its first part; without it "Slide" and "the" would run together.
    return HelpPage{
        "THE GOAL",
        {
            heading("Sort the balls"),
            text("Balls fall from the six release columns at the top through the grid of sliding tiles. Slide "
                 "the tiles to lay out the tracks, then let the balls go."),
            key("Plus balls", "warm, belong in the LEFT bin", overlaycolour::Plus),
            key("Minus balls", "cool, belong in the RIGHT bin", overlaycolour::Minus),
            text("A ball in its own bin scores its value, 1 to 4; in the other bin it costs its value."),
            heading("Rounds"),
            text("Each round has a target: 16 points in the first round, then 32 more each round (48, 80, "
                 "112 ...). When the round's points reach it, they go into your total, you get a bonus, and "
                 "the grid and the columns are renewed."),
            heading("Game over"),
            text("New balls keep arriving in random columns. A column dies when it would hold a sixth waiting "
                 "ball. When all six columns are dead, the game is over."),
            heading("Hits and lost balls"),
            text("Two balls of opposite signs that meet in the grid destroy each other and the tile they are "
                 "on: it becomes a dead tile."),
            text("A ball over an empty slot or a dead tile is lost and scores nothing."),
        }};
}

// E, Return and the arrows mean something different under each heading, so a row must stay below
// the heading it belongs to. The last row's "H" is written out by hand and has to agree with
// HelpKey.
HelpPage keyboardPage() {
    return HelpPage{"KEYBOARD",
                    {
                        key("R", "moves the focus: tile grid, release columns, bonus bar"),
                        heading("Tile grid"),
                        key("Arrows", "move the cursor; it jumps over empty slots and dead tiles"),
                        key("E + arrows", "slide the tile under the cursor into a neighbouring empty slot"),
                        heading("Release columns"),
                        key("Left, Right", "choose a column"),
                        key("Return", "hold it to let the column's balls fall; let go to hold them again"),
                        key("E", "lets the column's balls fall"),
                        heading("Bonus bar"),
                        key("Left, Right", "choose a bonus"),
                        key("Return, E", "use it"),
                        heading("Everywhere"),
                        key("F1 .. F6", "use the bonus in slot 1 .. 6"),
                        key("Q", "calls a ball into a random column at once"),
                        key("Escape", "opens and closes the menu during a game"),
                        key("F11", "window or full screen (also Alt+Return)"),
                        key("H", "this help (also ?)"),
                    }};
}

// The gamepad rows name the keys that the buttons stand for, not what they do, so they rely on the
// keyboard page for their meaning and must change along with the pad's translation.
HelpPage mouseAndPadPage() {
    return HelpPage{
        "MOUSE AND GAMEPAD",
        {
            heading("Mouse"),
            key("Drag a tile", "slides it into a neighbouring empty slot; balls on it ride along"),
            key("Hold a column", "the left button held over a column lets its balls fall"),
            key("Click a bonus", "uses it"),
            key("Right button", "opens and closes the menu during a game"),
            heading("Gamepad"),
            key("D-pad, stick", "the arrow keys"),
            key("Button 0", "Return"),
            key("Button 1", "R"),
            key("Button 2", "E"),
            key("Button 3", "Q"),
            key("Start", "Escape"),
            heading("Bonuses"),
            text("Each round you finish puts a bonus in the first empty slot of the six. A bonus acts once: on "
                 "the tile under the grid's cursor, on the whole grid, or on the chosen release column."),
        }};
}

// The first argument of each row is the bonus kind and selects its picture, so the number must
// match the words beside it. Row 5 says "the first dead tile" without explaining the order; row 4,
// just above, gives it.
HelpPage firstBonusPage() {
    return HelpPage{
        "BONUSES 1 TO 5",
        {
            bonus(1, "Reroll",
                  "The tile under the grid's cursor becomes a random path tile, even a dead tile or an empty slot."),
            bonus(2, "Remove", "The tile under the grid's cursor becomes an empty slot."),
            bonus(3, "New grid", "The whole grid is laid anew, with 3 to 7 empty slots and no dead tiles."),
            bonus(4, "Revive",
                  "The first dead tile, counted row by row from the top left, becomes a random path tile."),
            bonus(5, "Clear dead", "The first dead tile becomes an empty slot."),
        }};
}

// Holds the remaining four kinds, then a reminder of how a bonus is used. The F1 .. F6 row repeats
// one on the keyboard page, so the two must be changed together.
HelpPage secondBonusPage() {
    return HelpPage{
        "BONUSES 6 TO 9",
        {
            bonus(6, "Empty", "The balls waiting in the chosen release column are taken away."),
            bonus(7, "Slow", "For 40 seconds every ball crawls along straight tracks; it speeds up at each bend."),
            bonus(8, "All plus", "The balls waiting in the chosen column become plus balls of the same value."),
            bonus(9, "All minus", "The balls waiting in the chosen column become minus balls of the same value."),
            heading("Using a bonus"),
            key("F1 .. F6", "use the bonus in slot 1 .. 6"),
            key("R", "moves the focus to the bonus bar: choose with Left and Right, use with Return or E"),
            key("Mouse", "a click on a bonus uses it"),
        }};
}

}  // namespace

const std::vector<HelpPage>& helpPages() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. The order here is the page order, and the help's page count is this list's
    // size: a new page needs only its entry here. At least one page must remain, since the help
    // starts at page 0 and clamps to size - 1.
    static const std::vector<HelpPage> pages{
        goalPage(), keyboardPage(), mouseAndPadPage(), firstBonusPage(), secondBonusPage(),
    };
    return pages;
}
