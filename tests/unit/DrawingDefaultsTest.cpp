// What SDL 2 is told about drawing the window when the player has not said:
// the software renderer under X, nothing under any other driver, and nothing
// once the player has set either setting (even to what the game would set).
#include "app/DrawingDefaults.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

std::vector<std::string> namesOf(const std::vector<DrawingDefault>& settings) {
    std::vector<std::string> names;
    for (const DrawingDefault& setting : settings) names.push_back(std::string(setting.name) + "=" + setting.value);
    return names;
}

TEST(DrawingDefaults, SoftwareUnderXUnlessThePlayerChose) {
    const std::vector<std::string> software{"SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0"};
    const struct {
        const char* driver;
        std::map<std::string, std::string> environment;
        std::vector<std::string> set;
    } cases[] = {
        {"x11", {}, software},
        {"x11", {{"SDL_VIDEODRIVER", "x11"}, {"SDL12COMPAT_SCALE_METHOD", "nearest"}}, software},
        {"x11", {{"SDL_RENDER_DRIVER", "opengl"}}, {}},
        {"x11", {{"SDL_RENDER_DRIVER", ""}}, {}},
        {"x11", {{"SDL_FRAMEBUFFER_ACCELERATION", "1"}}, {}},
        {"x11", {{"SDL_RENDER_DRIVER", "software"}, {"SDL_FRAMEBUFFER_ACCELERATION", "0"}}, {}},
        // Wayland has no window surface of its own: its renderer stays SDL's choice.
        {"wayland", {}, {}},
        {"dummy", {}, {}},
        {"", {}, {}},
    };
    for (const auto& c : cases) {
        const auto variable = [&c](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(namesOf(drawingDefaults(c.driver, variable)), c.set) << c.driver << " " << c.environment.size();
    }
}

}  // namespace
