#pragma once
// Script lines run against the headless game from a test, each required to
// be carried out with every expect holding.
#include "ScriptRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline void runLines(ScriptRunner& runner, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        std::string message;
        ASSERT_EQ(runner.runCommand(line, message), ExitAllExpectsHeld) << line << ": " << message;
    }
}
