/*
 * Turns the player's current key and pad bindings into words for the overlays. The command
 * functions look up the binding on each call and keep no copy, then adjust only the case of the
 * name they get. Lists of keys are joined by keyWords, and the arrow and bonus words fall back to
 * such a list when the keys don't fit their short form.
 */
#include "overlay/KeyLabel.h"

#include "input/KeyBindings.h"
#include "input/PadBindings.h"

#include <cctype>

std::string capitalKeyName(std::string_view name) {
    std::string capitals(name);
    for (char& c : capitals) {
        // toupper is defined only for unsigned char values and EOF, so a plain negative char must
        // not reach it.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) c = static_cast<char>(std::toupper(byte));
    }
    return capitals;
}

std::string titledKeyName(std::string_view name) {
    std::string titled(name);
    // front() on an empty string is undefined, hence the test; an empty name comes back empty.
    if (!titled.empty()) titled.front() = capitalKeyName(titled.substr(0, 1)).front();
    return titled;
}

std::string keyLabel(KeyCommand command) { return capitalKeyName(nameOfKey(keyFor(command))); }

std::string keyWord(KeyCommand command) { return titledKeyName(nameOfKey(keyFor(command))); }

std::string keyWordOf(SDLKey key) { return titledKeyName(nameOfKey(key)); }

std::string keyWords(const std::vector<KeyCommand>& commands, std::string_view between) {
    std::string words;
    for (const KeyCommand command : commands) {
        if (!words.empty()) words += between;
        words += keyWord(command);
    }
    return words;
}

namespace {

const std::vector<KeyCommand> Moves = {KeyCommand::Up, KeyCommand::Down, KeyCommand::Left, KeyCommand::Right};
// The order matters: bonusKeysWord compares each key with its index here and names the first and
// last as the ends of the range.
const std::vector<KeyCommand> BonusCommands = {KeyCommand::Bonus1, KeyCommand::Bonus2, KeyCommand::Bonus3,
                                               KeyCommand::Bonus4, KeyCommand::Bonus5, KeyCommand::Bonus6};

}  // namespace

std::string arrowKeysWord() {
    bool arrows = true;
    // One rebound move is enough to have all four named.
    for (const KeyCommand move : Moves) arrows = arrows && keyFor(move) == defaultKeyFor(move);
    return arrows ? "Arrows" : keyWords(Moves, ", ");
}

std::string bonusKeysWord() {
    const int first = keyFor(BonusCommands.front());
    bool inARow = true;
    // Slot 2, for example, must be on the first key's code plus 2; a single key out of step ends
    // the short form.
    for (std::size_t slot = 0; slot < BonusCommands.size(); ++slot)
        inARow = inARow && keyFor(BonusCommands[slot]) == first + static_cast<int>(slot);
    if (!inARow) return keyWords(BonusCommands, ", ");
    return keyWord(BonusCommands.front()) + " .. " + keyWord(BonusCommands.back());
}

std::string padButtonWord(const KeyCommand command) {
    const int button = playerPadBindings().buttonFor(command);
    // Tested first, or the no-button value would be printed as a button number.
    if (button == NoPadButton) return "";
    if (button == PadStartButton) return "Start";
    if (button == PadBackButton) return "Back (6)";
    return "Button " + std::to_string(button);
}
