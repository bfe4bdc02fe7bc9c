/*
 * Turns the name of the key bound to a command into display text, in full capitals or with one
 * capital.
 */
#include "overlay/KeyLabel.h"

#include "app/KeyBindings.h"

#include <cctype>

std::string capitalKeyName(std::string_view name) {
    std::string capitals(name);
    for (char& c : capitals) {
        const auto byte = static_cast<unsigned char>(c);
        // A byte from 0x80 up may be part of a UTF-8 letter, which changing it alone could break.
        if (byte < 0x80) c = static_cast<char>(std::toupper(byte));
    }
    return capitals;
}

std::string titledKeyName(std::string_view name) {
    std::string titled(name);
    if (!titled.empty()) titled.front() = capitalKeyName(titled.substr(0, 1)).front();
    return titled;
}

std::string keyLabel(KeyCommand command) { return capitalKeyName(nameOfKey(keyFor(command))); }

std::string keyWord(KeyCommand command) { return titledKeyName(nameOfKey(keyFor(command))); }
