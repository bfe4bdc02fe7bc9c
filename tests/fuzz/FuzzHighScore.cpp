// "highscore.vrn" as the game reads it: a best score of 0 or more, and a
// score other than 0 only from a file that holds just its digits.
#include "FuzzSupport.h"

#include "game/HighScore.h"
#include "platform/TextSpaces.h"

namespace {
constexpr const char* FileName = "highscore.vrn";
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeScratchFile(FileName, data, size);
    const int score = readHighScore();
    require(score >= 0, "the best score is never negative");
    if (score == 0) return 0;
    const std::string text = trimSpaces(std::string(reinterpret_cast<const char*>(data), size));
    require(text.find_first_not_of("0123456789") == std::string::npos, "a score comes from digits alone");
    require(std::to_string(score) == text.substr(std::min(text.find_first_not_of('0'), text.size())),
            "the score is the number written");
    return 0;
}
