#include "overlay/HelpPages.h"

#include "input/Commands.h"

#include "overlay/KeyLabel.h"

#include <iterator>

namespace {

HelpRow row(HelpRowKind kind, const std::string& label, const std::string& words) {
    HelpRow made;
    made.kind = kind;
    made.label = label;
    made.text = words;
    return made;
}
HelpRow heading(const std::string& label) { return row(HelpRowKind::Heading, label, ""); }
HelpRow text(const std::string& words) { return row(HelpRowKind::Text, "", words); }
HelpRow key(const std::string& label, const std::string& words, std::uint16_t colour = overlaycolour::Lit) {
    HelpRow made = row(HelpRowKind::Key, label, words);
    made.labelColour = colour;
    return made;
}
HelpRow bonus(int kind, const std::string& name, const std::string& words) {
    HelpRow made = row(HelpRowKind::Bonus, name, words);
    made.bonusKind = kind;
    return made;
}
HelpRow picture(HelpPicture which, std::vector<HelpNote> notes = {}) {
    HelpRow made = row(HelpRowKind::Picture, "", "");
    made.picture = which;
    made.notes = std::move(notes);
    return made;
}

HelpPage goalPage() {
    return HelpPage{
        "THE GOAL",
        {
            text("New here? Press " + keyWord(KeyCommand::Tutorial) +
                 " now for First steps: the game taught in short lessons on the real board."),
            heading("Sort the balls"),
            text("Balls fall from six release columns through the grid."),
            text("Slide its tiles to lay out the tracks, then let the balls go."),
            key("Plus balls", "warm: they belong in the LEFT bin", overlaycolour::Plus),
            key("Minus balls", "cool: they belong in the RIGHT bin", overlaycolour::Minus),
            key("Its own bin", "scores the ball's value, 1 to 4", overlaycolour::Text),
            key("The other bin", "costs the ball's value", overlaycolour::Text),
            heading("Rounds"),
            text("A round ends when its points reach the target: 16, then 32 more each round (48, 80, 112 ...)."),
            text("Its points join your total; you get a bonus and a new board."),
            heading("Game over"),
            text("A column dies when it would hold a sixth waiting ball."),
            text("When all six release columns are dead, the game is over."),
            heading("Hits and lost balls"),
            text("A plus and a minus ball that meet destroy each other and their tile: it becomes a dead tile."),
            text("A ball over an empty slot or a dead tile is lost."),
        }};
}

HelpPage ballRoutePage() {
    return HelpPage{
        "A BALL'S ROUTE",
        {
            picture(HelpPicture::BallRoute,
                    {
                        {"1", "Down first, as far as the track goes."},
                        {"2", "On a floor it rolls to the side that opens."},
                        {"3", "Sideways only along a track, never up."},
                        {"4", "Down again where a shaft opens below."},
                    }),
            text("A ball enters a tile only where the tile's edge opens."),
            text("Over an empty slot or a dead tile it is lost."),
            text("The tracks join from tile to tile: slide the tiles so that each ball's route ends in its bin."),
        }};
}

HelpPage funnelPage() {
    return HelpPage{"FUNNELS AND CLOSED TOPS",
                    {
                        picture(HelpPicture::Funnel,
                                {
                                    {"", "A ball that rolls into a funnel, from either side, drops down its shaft."},
                                    {"", "From above, a ball falls straight through."},
                                }),
                        heading("Closed tops"),
                        picture(HelpPicture::ClosedTops),
                        text("The corridor and both downward bends have a closed top:"),
                        text("a column over one of them cannot let its balls go."),
                        text("A dead tile blocks its column too, until a bonus mends it."),
                    }};
}

HelpPage binsPage() {
    return HelpPage{"THE BINS",
                    {
                        picture(HelpPicture::Bins),
                        text("Only the first and the sixth column lead into a bin."),
                        key("Plus balls", "score in the LEFT bin", overlaycolour::Plus),
                        key("Minus balls", "score in the RIGHT bin", overlaycolour::Minus),
                        text("In the other bin a ball costs its value."),
                        text("Under columns 2 to 5 a ball drains: it is gone, no points."),
                        text("The tube between the bins fills with the round's points:"),
                        text("full, it ends the round."),
                    }};
}

HelpPage holdPage() {
    return HelpPage{"LETTING BALLS GO",
                    {
                        picture(HelpPicture::Hold),
                        text("A column's gate is open only while you hold it:"),
                        key(keyWord(KeyCommand::Release), "held, with the release columns in focus"),
                        key(keyWord(KeyCommand::Focus), "moves the focus to the release columns"),
                        key("Left button", "held on the column"),
                        text("Let go, and every ball still above the grid goes back on hold."),
                        key(keyWord(KeyCommand::Action), "pressed, lets the whole stack go"),
                    }};
}

HelpPage keyboardPage() {
    const std::string sides = keyWords({KeyCommand::Left, KeyCommand::Right}, ", ");
    return HelpPage{
        "KEYBOARD",
        {
            key(keyWord(KeyCommand::Focus), "moves the focus: tile grid, release columns, bonus bar"),
            heading("Tile grid"),
            key(arrowKeysWord(), "move the cursor; it jumps over empty slots and dead tiles"),
            key(keyWord(KeyCommand::Action) + " + " + arrowKeysWord(),
                "slide the tile under the cursor into a neighbouring empty slot"),
            heading("Release columns"),
            key(sides, "choose a column"),
            key(keyWord(KeyCommand::Release), "hold it to let the column's balls fall; let go to hold them again"),
            key(keyWord(KeyCommand::Action), "lets the column's whole stack fall"),
            heading("Bonus bar"),
            key(sides, "choose a bonus"),
            key(keyWords({KeyCommand::Release, KeyCommand::Action}, ", "), "use it"),
            key(bonusKeysWord(), "use the bonus in slot 1 .. 6, whatever the focus"),
        }};
}

HelpPage moreKeysPage() {
    return HelpPage{
        "MORE KEYS",
        {
            key(keyWord(KeyCommand::Call), "calls a ball into a random column at once"),
            key(keyWord(KeyCommand::Menu), "opens and closes the menu during a game"),
            key(keyWord(KeyCommand::Pause), "pauses the game, and goes on (" + keyWordOf(SDLK_PAUSE) + " too)"),
            key(keyWord(KeyCommand::Scores), "held in a game: its scores; at the title or game over: the best games"),
            key(keyWord(KeyCommand::Help), "this help (? too)"),
            key(keyWord(KeyCommand::Guides), "the guides: marks on the board that show what it does"),
            key(keyWord(KeyCommand::Tutorial), "First steps: the game taught in short lessons"),
            heading("Sound and screen"),
            key(keyWordOf(defaultKeyOf(Command::EffectsDown)) + " and " + keyWordOf(defaultKeyOf(Command::EffectsUp)),
                "effects softer and louder"),
            key(keyWordOf(defaultKeyOf(Command::MusicDown)) + " and " + keyWordOf(defaultKeyOf(Command::MusicUp)),
                "music softer and louder"),
            key(keyWordOf(defaultKeyOf(Command::MusicMute)), "music off, and on again"),
            key(keyWordOf(defaultKeyOf(Command::Fullscreen)), "window or full screen (Alt+Return too)"),
        }};
}

// The pad plays as the game's own keys, whatever keys the player chose, so
// its buttons are named by what they do.
HelpPage mouseAndPadPage() {
    return HelpPage{
        "MOUSE AND GAMEPAD",
        {
            heading("Mouse"),
            key("Drag a tile",
                "slides it into a neighbouring empty slot; a ball near its middle rides along "
                "sideways, one at its edge is lost"),
            key("Hold a column", "the left button held over a column lets its balls fall"),
            key("Click a bonus", "uses it"),
            key("Right button", "opens and closes the menu during a game"),
            heading("Gamepad"),
            key("D-pad, stick", "move as the arrows do"),
            key("Button 0", "held, lets a column's balls fall; chooses in the menu"),
            key("Button 1", "moves the focus"),
            key("Button 2", "held, the stick slides tiles; pressed, releases or uses a bonus"),
            key("Button 3", "calls a ball"),
            key("Start", "opens and closes the menu"),
            key("Back (6)", "First steps, as " + keyWord(KeyCommand::Tutorial) + " does"),
            heading("Bonuses"),
            text("Each round you finish puts a bonus in the first empty slot of the six. A bonus acts once: on "
                 "the tile under the grid's cursor, on the whole grid, or on the chosen release column."),
        }};
}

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

HelpPage secondBonusPage() {
    const std::string choose = keyWords({KeyCommand::Left, KeyCommand::Right}, " and ");
    const std::string use = keyWords({KeyCommand::Release, KeyCommand::Action}, " or ");
    return HelpPage{
        "BONUSES 6 TO 9",
        {
            bonus(6, "Empty", "The balls waiting in the chosen release column are taken away."),
            bonus(7, "Slow", "For 40 seconds every ball crawls along straight tracks; it speeds up at each bend."),
            bonus(8, "All plus", "The balls waiting in the chosen column become plus balls of the same value."),
            bonus(9, "All minus", "The balls waiting in the chosen column become minus balls of the same value."),
            heading("Using a bonus"),
            key(bonusKeysWord(), "use the bonus in slot 1 .. 6"),
            key(keyWord(KeyCommand::Focus),
                "moves the focus to the bonus bar: choose with " + choose + ", use with " + use),
            key("Mouse", "a click on a bonus uses it"),
        }};
}

// The pages in the order they are turned.
using PageMaker = HelpPage (*)();
constexpr PageMaker PageMakers[] = {
    goalPage,     ballRoutePage, funnelPage,      binsPage,       holdPage,
    keyboardPage, moreKeysPage,  mouseAndPadPage, firstBonusPage, secondBonusPage,
};

}  // namespace

int helpPageCount() { return static_cast<int>(std::size(PageMakers)); }

HelpFooterWords helpFooterWords() {
    return HelpFooterWords{
        "< " + keyWord(KeyCommand::Left), keyWord(KeyCommand::Right) + " >",
        keyWord(KeyCommand::Help) + ", " + keyWord(KeyCommand::Menu) + " or a click closes the help"};
}

HelpPage helpPage(int index) {
    if (index < 0 || index >= helpPageCount()) return HelpPage{};
    return PageMakers[static_cast<std::size_t>(index)]();
}
