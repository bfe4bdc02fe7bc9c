#include "Json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What a script's value reads as, written back in the runner's own compact form.
std::string reread(const std::string& text) {
    JsonValue value;
    std::string error;
    if (!parseJson(text, value, error)) return "error";
    return formatJson(value);
}

// The reading rules scripts rely on: flags as numbers, every number a double,
// members in the order written, white space anywhere between tokens.
TEST(ScenarioJson, ReadsValuesAsTheScriptsWriteThem) {
    struct Case {
        const char* text;
        const char* read;
    };
    const Case cases[] = {
        {"true", "1"},
        {"false", "0"},
        {"null", "null"},
        {"-0", "0"},
        {"42", "42"},
        {"-2147483648", "-2147483648"},
        {"4294967295", "4294967295"},
        {"1.5e2", "150"},
        {"0.1", "0.1"},
        {"-1E-3", "-0.001"},
        {"18446744073709551616", "1.8446744073709552e+19"},
        {"123456789012345678901234567890", "1.2345678901234568e+29"},
        {" [ 1 , true , \"a\" ] ", "[1,1,\"a\"]"},
        {"{\"b\":1,\"a\":{\"c\":[]}}", "{\"b\":1,\"a\":{\"c\":[]}}"},
        {"\"tab\\there \\u00e9 \\ud83d\\ude00 \\/\"", "\"tab\\there \xC3\xA9 \xF0\x9F\x98\x80 /\""},
        {"\r\n\t{}\n", "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(reread(c.text), c.read);
    }
}

// Anything else is a script error, never a guess: that includes a member
// named twice (which would hide a typo) and nesting past 64 levels.
TEST(ScenarioJson, RefusesWhatIsNotOneValue) {
    const char* const texts[] = {
        "",       "   ",     "1 2",       "[1,]", "[1 2]",      "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "{\"a\":1,\"a\":2}",
        "tru",    "nul",     "1.",        ".5",   "+1",         "-",          "1e",        "1e999", "\"open",
        "\"\t\"", "\"\\x\"", "\"\\u12\"", "[1]]", "{\"a\":1}}", "'a'",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        JsonValue value;
        std::string error;
        EXPECT_FALSE(parseJson(text, value, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(ScenarioJson, NestsSixtyFourLevelsAndNoMore) {
    const auto nested = [](int levels) { return std::string(levels, '[') + "0" + std::string(levels, ']'); };
    JsonValue value;
    std::string error;
    EXPECT_TRUE(parseJson(nested(64), value, error)) << error;
    EXPECT_FALSE(parseJson(nested(65), value, error));
}

}  // namespace
