#pragma once
// The game's one headless session for a whole test binary, started before
// its first test: the game keeps its state in process-wide objects, so a
// binary starts it once.
#include "HeadlessSession.h"

#include <gtest/gtest.h>

#include <string>

class HeadlessEnvironment : public ::testing::Environment {
public:
    explicit HeadlessEnvironment(const char* program) : program_(program) {}

    void SetUp() override {
        SessionOptions options;
        options.dataDirectory = VORN_DATA_DIR;
        std::string error;
        ASSERT_TRUE(startHeadlessSession(options, program_, error)) << error;
    }

private:
    const char* program_;
};
