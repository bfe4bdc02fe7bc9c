#pragma once
// What the keys and the pad's buttons share when a settings file puts two
// commands on one: the rule of which gives way, and the file's warnings in
// the order of its lines.
#include "platform/KeyCommands.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

struct LineWarning {
    int line;
    std::string text;
};

// The first command that shares its choice with another and must give it
// up: the one moved off its default (defaults never clash with each other),
// the later line when both moved; holder is the one that keeps it. -1 when
// no choice is shared. A choice equal to unshared (no button, say) is
// never shared.
template <typename Choice>
int firstToGiveUp(const std::array<Choice, KeyCommandCount>& chosen,
                  const std::array<Choice, KeyCommandCount>& defaults, const std::array<int, KeyCommandCount>& lines,
                  const Choice unshared, int& holder) {
    const auto slot = [](int command) { return static_cast<std::size_t>(command); };
    for (int a = 0; a < KeyCommandCount; ++a) {
        for (int b = a + 1; b < KeyCommandCount; ++b) {
            if (chosen[slot(a)] == unshared || chosen[slot(a)] != chosen[slot(b)]) continue;
            const bool aMoved = chosen[slot(a)] != defaults[slot(a)];
            const bool bMoved = chosen[slot(b)] != defaults[slot(b)];
            const bool aGives = aMoved && (!bMoved || lines[slot(a)] > lines[slot(b)]);
            holder = aGives ? b : a;
            return aGives ? a : b;
        }
    }
    return -1;
}

// Each warning found as "FILE:LINE: why", in the order of the file's lines.
void appendLineWarnings(std::vector<LineWarning> found, const std::string& fileName,
                        std::vector<std::string>& warnings);
