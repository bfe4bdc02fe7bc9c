#pragma once
// The achievement screen's four picture stories: how many pages each has and
// where its packed pictures lie in the data tree. The generator writes these
// files, the game unpacks, shows and at quit removes them, and the tests
// check them, all from this one list.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

constexpr int StoryCount = 4;
constexpr std::array<int, StoryCount> StoryPageCounts{7, 6, 8, 5};
// The longest story's page count: a page index always stays below it.
constexpr int MostStoryPages = *std::max_element(StoryPageCounts.begin(), StoryPageCounts.end());

// The fourth story's sound clip, packed beside its pictures.
constexpr const char* StoryClipPath = "sprites/ach/p4/hts.vrn";
// Where the game's unpacking puts a packed file's contents.
constexpr const char* UnpackedSuffix = ".un";

// The packed picture of page 1..count of story 0..3.
inline std::string storyPagePath(int story, int page) {
    return "sprites/ach/p" + std::to_string(story + 1) + "/" + std::to_string(page) + ".vrn";
}

// Every packed file of the stories: each story's pages in order, then the clip.
inline std::vector<std::string> storyPackedFiles() {
    std::vector<std::string> paths;
    for (int story = 0; story < StoryCount; ++story) {
        for (int page = 1; page <= StoryPageCounts[static_cast<std::size_t>(story)]; ++page) {
            paths.push_back(storyPagePath(story, page));
        }
    }
    paths.push_back(StoryClipPath);
    return paths;
}
