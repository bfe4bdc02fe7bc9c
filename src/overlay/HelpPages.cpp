/*
 * Builds the help's pages as plain data: a title and a list of rows that the painter lays out from
 * top to bottom. Small makers such as text and key each fill one row, each page function strings
 * such rows together, and PageMakers puts the functions in order. helpPage checks an index and
 * calls the function at that place, so a page is built again at each request and its key names
 * come from the bindings at that moment. Nothing is kept between calls, and nothing here draws or
 * measures.
 */
#include "overlay/HelpPages.h"

#include "input/Commands.h"
#include "input/PadBindings.h"

#include "overlay/KeyLabel.h"

#include <algorithm>
#include <iterator>

namespace {

// The common start of every row maker. It sets only the kind and the two strings; the colour,
// bonus kind, picture and notes keep the defaults of HelpRow unless the caller sets them
// afterwards.
HelpRow row(HelpRowKind kind, const std::string& label, const std::string& words) {
    HelpRow made;
    made.kind = kind;
    made.label = label;
    made.text = words;
    return made;
}
HelpRow heading(const std::string& label) { return row(HelpRowKind::Heading, label, ""); }
HelpRow text(const std::string& words) { return row(HelpRowKind::Text, "", words); }
// An empty label makes a continuation row: the painter starts the words at the same x with or
// without a label, so they line up under the words of the row above. A label has 106 pixels, the
// key column's 112 less a gap of 6, before it wraps.
HelpRow key(const std::string& label, const std::string& words, std::uint16_t colour = overlaycolour::Lit) {
    HelpRow made = row(HelpRowKind::Key, label, words);
    made.labelColour = colour;
    return made;
}
// The kind has to be from 1 to 9, because the painter takes kind - 1 as the index of the bonus's
// picture and does not check it: kind 1 shows picture 0, kind 9 picture 8.
HelpRow bonus(int kind, const std::string& name, const std::string& words) {
    HelpRow made = row(HelpRowKind::Bonus, name, words);
    made.bonusKind = kind;
    return made;
}
// The notes decide the layout as well: with notes the picture stands at the left margin and they
// run down beside it, without any it is centred on the page. They are taken by value and then
// moved into the row, so a list written in place is not copied a second time there.
HelpRow picture(HelpPicture which, std::vector<HelpNote> notes = {}) {
    HelpRow made = row(HelpRowKind::Picture, "", "");
    made.picture = which;
    made.notes = std::move(notes);
    return made;
}

// Each text row holds one idea in a short sentence, most of them a line of
// their own, so that a line is read at a glance; a key row says what its key
// does in a few words, a row with no key going on with the one above it; a
// heading starts each part of a page.
HelpPage goalPage() {
    // This page has to stay first in PageMakers: the help overlay acts on the Tutorial command
    // only at page index 0, and the first row tells the player to press that key now.
    return HelpPage{"THE GOAL",
                    {
                        text("New here? Press " + keyWord(KeyCommand::Tutorial) + " now for First steps."),
                        text("Short lessons on the real board teach the game."),
                        heading("Sort the balls"),
                        text("Six release columns let balls into the grid."),
                        text("Slide its tiles to lay out the tracks."),
                        text("Then let the balls go."),
                        key("Plus balls", "warm: for the LEFT bin", overlaycolour::Plus),
                        key("Minus balls", "cool: for the RIGHT bin", overlaycolour::Minus),
                        key("Its own bin", "scores the ball's value, 1 to 4", overlaycolour::Text),
                        key("Other bin", "costs the ball's value", overlaycolour::Text),
                    }};
}

// The numbers here are fixed words, not read from the game, so a change to the targets or to the
// length of a column's stack has to be made here too. The targets follow 16 + 32 * n: 16, 48, 80,
// 112.
HelpPage roundsPage() {
    return HelpPage{"ROUNDS AND GAME OVER",
                    {
                        heading("Rounds"),
                        text("A round ends when its points reach the target."),
                        text("The first target is 16."),
                        text("Each next one is 32 more: 48, 80, 112 ..."),
                        text("The round's points join your total."),
                        text("You get a bonus and a new board."),
                        heading("Game over"),
                        text("A column holds five waiting balls at most."),
                        text("One more, and the column dies."),
                        text("All six release columns dead: the game is over."),
                        heading("Hits and lost balls"),
                        text("Plus meets minus: both balls are destroyed."),
                        text("So is their tile: it becomes a dead tile."),
                        text("A ball over an empty slot or a dead tile is lost."),
                    }};
}

// The note labels 1 to 4 name the steps of the BallRoute picture, so a step added to or moved in
// that scene needs its note changed with it.
HelpPage ballRoutePage() {
    return HelpPage{"A BALL'S ROUTE",
                    {
                        picture(HelpPicture::BallRoute,
                                {
                                    {"1", "Down first, as far as the track goes."},
                                    {"2", "On a floor it rolls to the side that opens."},
                                    {"3", "Sideways only along a track, never up."},
                                    {"4", "Down again where a shaft opens below."},
                                }),
                        text("A ball enters a tile only where its edge opens."),
                        text("Over an empty slot or a dead tile it is lost."),
                        text("The tracks join from tile to tile."),
                        text("Slide the tiles so each route ends in its bin."),
                    }};
}

// These notes have no labels, as they describe no numbered step; the painter then starts their
// words at the notes' left edge instead of 14 pixels further in. The second picture has no notes,
// so it is centred and its explanation follows as ordinary text rows below it.
HelpPage funnelPage() {
    return HelpPage{"FUNNELS AND CLOSED TOPS",
                    {
                        picture(HelpPicture::Funnel,
                                {
                                    {"", "A ball that rolls into a funnel drops down its shaft."},
                                    {"", "It may roll in from either side."},
                                    {"", "From above, a ball falls straight through."},
                                }),
                        heading("Closed tops"),
                        picture(HelpPicture::ClosedTops),
                        text("Three tiles have a closed top:"),
                        text("the corridor and both downward bends."),
                        text("A column over one of them cannot let balls go."),
                        text("A dead tile blocks its column too."),
                        text("A bonus mends it: Revive or Clear dead."),
                    }};
}

// The plus and minus rows use the same label colours as on the goal page, so that one colour means
// one kind of ball throughout the help.
HelpPage binsPage() {
    return HelpPage{"THE BINS",
                    {
                        picture(HelpPicture::Bins),
                        text("Only columns 1 and 6 lead into a bin."),
                        key("Plus balls", "score in the LEFT bin", overlaycolour::Plus),
                        key("Minus balls", "score in the RIGHT bin", overlaycolour::Minus),
                        text("In the other bin a ball costs its value."),
                        text("Under columns 2 to 5 a ball drains away."),
                        text("A drained ball is gone and scores nothing."),
                        text("Between the bins, a tube fills with the points."),
                        text("Full, it ends the round."),
                    }};
}

// The keyboard rows take their labels from the bindings, while the mouse row has a fixed one. The
// text rows between them break the list into holding, letting go and the single press that needs
// no holding.
HelpPage holdPage() {
    return HelpPage{"LETTING BALLS GO",
                    {
                        picture(HelpPicture::Hold),
                        text("A column's gate is open only while you hold it:"),
                        key(keyWord(KeyCommand::Release), "held, with the columns in focus"),
                        key(keyWord(KeyCommand::Focus), "gives the columns the focus"),
                        key("Left button", "held on the column"),
                        text("Let go: the balls above the grid wait again."),
                        key(keyWord(KeyCommand::Action), "pressed, lets the whole stack go"),
                    }};
}

HelpPage keyboardPage() {
    // Joined once and used for both the release columns and the bonus bar, since the same two
    // commands choose in either place.
    const std::string sides = keyWords({KeyCommand::Left, KeyCommand::Right}, ", ");
    return HelpPage{"KEYBOARD",
                    {
                        key(keyWord(KeyCommand::Focus), "moves the focus:"),
                        key("", "grid, release columns, bonus bar"),
                        heading("Tile grid"),
                        key(arrowKeysWord(), "move the cursor"),
                        key("", "it skips empty slots and dead tiles"),
                        key(keyWord(KeyCommand::Action) + " + " + arrowKeysWord(), "slide the tile under the cursor"),
                        key("", "into an empty slot beside it"),
                        heading("Release columns"),
                        key(sides, "choose a column"),
                        key(keyWord(KeyCommand::Release), "held, the column's balls fall"),
                        key("", "let go, they wait again"),
                        key(keyWord(KeyCommand::Action), "lets the column's whole stack fall"),
                        heading("Bonus bar"),
                        key(sides, "choose a bonus"),
                        key(keyWords({KeyCommand::Release, KeyCommand::Action}, ", "), "use it"),
                        key(bonusKeysWord(), "use the bonus in slot 1 .. 6"),
                        key("", "whatever has the focus"),
                    }};
}

// The keys are looked up in two ways. Rows built with keyWord name the key now bound to a
// KeyCommand; the effects, music and full screen rows take a Command and name its default key. A
// row for a new command needs the lookup that fits its enum. The Pause, question mark and
// Alt+Return notes name extra keys, which stand beside the one in the row above and do not follow
// the bindings.
HelpPage moreKeysPage() {
    return HelpPage{
        "MORE KEYS",
        {
            key(keyWord(KeyCommand::Call), "calls a ball at once"),
            key("", "into a random column"),
            key(keyWord(KeyCommand::Menu), "opens and closes the menu"),
            key("", "during a game"),
            key(keyWord(KeyCommand::Pause), "pauses the game, and goes on"),
            key("", "(" + keyWordOf(SDLK_PAUSE) + " too)"),
            key(keyWord(KeyCommand::Scores), "held in a game: its scores"),
            key("", "at the title or game over:"),
            key("", "the best games"),
            key(keyWord(KeyCommand::Help), "this help (? too)"),
            key(keyWord(KeyCommand::Guides), "the guides: marks on the board"),
            key("", "that show what it does"),
            key(keyWord(KeyCommand::Tutorial), "First steps: short lessons"),
            key(keyWord(KeyCommand::Options), "options: keys, sound, screen"),
            key(keyWord(KeyCommand::Today), "today's game: one board for all"),
            heading("Sound and screen"),
            key(keyWordOf(defaultKeyOf(Command::EffectsDown)) + " and " + keyWordOf(defaultKeyOf(Command::EffectsUp)),
                "effects softer and louder"),
            key(keyWordOf(defaultKeyOf(Command::MusicDown)) + " and " + keyWordOf(defaultKeyOf(Command::MusicUp)),
                "music softer and louder"),
            key(keyWordOf(defaultKeyOf(Command::MusicMute)), "music off, and on again"),
            key(keyWordOf(defaultKeyOf(Command::Fullscreen)), "window or full screen"),
            key("", "(Alt+Return too)"),
        }};
}

// No label here comes from the bindings, so this page reads the same whatever keys the player
// chose.
HelpPage mousePage() {
    return HelpPage{"MOUSE",
                    {
                        key("Drag a tile", "slides it into an empty slot"),
                        key("", "beside it"),
                        text("A ball near the tile's middle rides along."),
                        text("A ball at its edge is lost."),
                        key("Left button", "held on a column:"),
                        key("", "its balls fall"),
                        key("Click a bonus", "uses it"),
                        key("Right button", "opens and closes the menu"),
                        key("", "during a game"),
                        heading("Bonuses"),
                        text("Each round you finish gives you a bonus."),
                        text("It goes to the first empty slot of the six."),
                        text("A bonus acts once, on one of these:"),
                        text("the tile under the grid's cursor,"),
                        text("the whole grid, or the chosen release column."),
                    }};
}

// What each command's pad button does, in the page's words; a command
// the player gave no button is left out.
struct PadButtonWords {
    // Used twice: to look up the button that sorts the entry, and to name that button on the page.
    KeyCommand command;
    // One row is made for each line, so an entry with no lines would not appear at all.
    std::vector<std::string> lines;
};

// The order of this list matters only between commands that share a button value, as the page
// sorts it by button. A command missing from the list is never shown on the gamepad page, even if
// it has a button. The list is built anew at each call because three entries (First steps, options
// and today's game) quote the keyboard key for the same command, which may have changed.
std::vector<PadButtonWords> padButtonWords() {
    return {
        {KeyCommand::Up, {"moves up"}},
        {KeyCommand::Down, {"moves down"}},
        {KeyCommand::Left, {"moves left"}},
        {KeyCommand::Right, {"moves right"}},
        {KeyCommand::Release, {"held, lets a column's balls fall", "chooses in the menu"}},
        {KeyCommand::Focus, {"moves the focus"}},
        {KeyCommand::Action, {"held, the stick slides tiles", "pressed, lets a stack fall", "or uses a bonus"}},
        {KeyCommand::Call, {"calls a ball"}},
        {KeyCommand::Menu, {"opens and closes the menu"}},
        {KeyCommand::Tutorial, {"First steps, as " + keyWord(KeyCommand::Tutorial) + " does"}},
        {KeyCommand::Options, {"the options, as " + keyWord(KeyCommand::Options) + " does"}},
        {KeyCommand::Today, {"today's game, as " + keyWord(KeyCommand::Today) + " does"}},
        {KeyCommand::Pause, {"pauses the game, and goes on"}},
        {KeyCommand::Help, {"this help"}},
        {KeyCommand::Scores, {"held in a game: its scores"}},
        {KeyCommand::Guides, {"the guides on the board"}},
        {KeyCommand::Bonus1, {"uses the bonus in slot 1"}},
        {KeyCommand::Bonus2, {"uses the bonus in slot 2"}},
        {KeyCommand::Bonus3, {"uses the bonus in slot 3"}},
        {KeyCommand::Bonus4, {"uses the bonus in slot 4"}},
        {KeyCommand::Bonus5, {"uses the bonus in slot 5"}},
        {KeyCommand::Bonus6, {"uses the bonus in slot 6"}},
    };
}

// The pad's buttons as the player chose them, in the buttons' order (the
// d-pad and the stick are always the arrows).
HelpPage gamepadPage() {
    std::vector<PadButtonWords> buttons = padButtonWords();
    // Both the sort and the test for a missing button go through this one lookup, so they agree on
    // which button a command has.
    const auto buttonOf = [](const PadButtonWords& words) { return playerPadBindings().buttonFor(words.command); };
    // The stable sort keeps the list's order among equal buttons, so commands that share a button
    // keep the same order each time the page is made.
    std::stable_sort(buttons.begin(), buttons.end(), [&buttonOf](const PadButtonWords& a, const PadButtonWords& b) {
        return buttonOf(a) < buttonOf(b);
    });
    // The fixed row goes in before the sorted ones, so it heads the page; if the player had
    // cleared every button, it would be the only row.
    HelpPage page{"GAMEPAD", {key("D-pad, stick", "move as the arrows do")}};
    for (const PadButtonWords& button : buttons) {
        // Tested for each entry rather than by cutting off one end of the list, so it holds
        // wherever the sort puts the commands without a button.
        if (buttonOf(button) == NoPadButton) continue;
        // Only the first line carries the button's name. Action has three lines and gives three
        // rows: the first labelled with its button, the other two with an empty label, so they
        // read on from it.
        for (std::size_t line = 0; line < button.lines.size(); ++line)
            page.rows.push_back(key(line == 0 ? padButtonWord(button.command) : "", button.lines[line]));
    }
    return page;
}

// The first argument is the game's bonus kind, which picks the picture, and not a position on the
// page: rows may be moved freely as long as each number stays with its name and words. The two
// text rows at the end add rules too long for the bonus rows themselves.
HelpPage firstBonusPage() {
    return HelpPage{"BONUSES 1 TO 5",
                    {
                        bonus(1, "Reroll", "The tile under the grid's cursor becomes a random path tile."),
                        bonus(2, "Remove", "The tile under the grid's cursor becomes an empty slot."),
                        bonus(3, "New grid", "The whole grid is laid anew: 3 to 7 empty slots, no dead tiles."),
                        bonus(4, "Revive", "The first dead tile becomes a random path tile."),
                        bonus(5, "Clear dead", "The first dead tile becomes an empty slot."),
                        text("Reroll works on dead tiles and empty slots too."),
                        text("First dead tile: row by row from the top left."),
                    }};
}

// Carries on with kinds 6 to 9, then sums up how a bonus is used, so a player who turns straight
// to the bonuses need not look for the keyboard and mouse pages.
HelpPage secondBonusPage() {
    // The same pairs of commands as in the bonus bar part of the keyboard page; if the bar's
    // controls change, both pages need the change.
    const std::string choose = keyWords({KeyCommand::Left, KeyCommand::Right}, ", ");
    const std::string use = keyWords({KeyCommand::Release, KeyCommand::Action}, ", ");
    return HelpPage{
        "BONUSES 6 TO 9",
        {
            bonus(6, "Empty", "The balls waiting in the chosen release column are taken away."),
            bonus(7, "Slow", "For 40 seconds every ball crawls along straight tracks. It speeds up at each bend."),
            bonus(8, "All plus", "The balls waiting in the chosen column become plus balls of the same value."),
            bonus(9, "All minus", "The balls waiting in the chosen column become minus balls of the same value."),
            heading("Using a bonus"),
            key(bonusKeysWord(), "use the bonus in slot 1 .. 6"),
            key(keyWord(KeyCommand::Focus), "moves the focus to the bonus bar"),
            key(choose, "there, choose a bonus"),
            key(use, "there, use it"),
            key("Mouse", "a click on a bonus uses it"),
        }};
}

// The pages in the order they are turned.
using PageMaker = HelpPage (*)();
// The page count and the page numbers both come from this array, so a new page needs only its
// function and an entry here. It holds functions and not finished pages, because a page built once
// at the start would go on naming old keys after the player changed them.
constexpr PageMaker PageMakers[] = {
    goalPage,     roundsPage,   ballRoutePage, funnelPage,  binsPage,       holdPage,
    keyboardPage, moreKeysPage, mousePage,     gamepadPage, firstBonusPage, secondBonusPage,
};

}  // namespace

// Follows the array by itself, at present 12. The result is an int so that it can be compared with
// a page index, which may be negative, without a mix of signed and unsigned values.
int helpPageCount() { return static_cast<int>(std::size(PageMakers)); }

// These words have to match what HelpOverlay does with input: Help and Menu close it, and so does
// a mouse button other than the wheel. Up, Down and the page commands turn pages as well but are
// not named here. The result is made at each call, so the footer follows a changed binding just as
// the rows do.
HelpFooterWords helpFooterWords() {
    return HelpFooterWords{
        "< " + keyWord(KeyCommand::Left), keyWord(KeyCommand::Right) + " >",
        keyWord(KeyCommand::Help) + ", " + keyWord(KeyCommand::Menu) + " or a click closes the help"};
}

HelpPage helpPage(int index) {
    // An index outside the range gives a page with no title and no rows instead of an error. The
    // negative test has to come before the cast below, which would turn -1 into a huge index.
    if (index < 0 || index >= helpPageCount()) return HelpPage{};
    // The page's function runs here, and with it the key lookups: index 0 calls goalPage, and
    // index 9 calls gamepadPage, which sorts its buttons at that moment. A caller that needs the
    // page more than once should keep the result.
    return PageMakers[static_cast<std::size_t>(index)]();
}
