#pragma once
// How SDL 2 under sdl12-compat should draw the game's window, when the player
// has not said. sdl12-compat hands every frame to an SDL 2 renderer, which
// under X is OpenGL unless told otherwise; without a graphics driver (Mesa's
// llvmpipe) that costs more CPU than the whole game. The game scales and
// converts its frame itself, so the renderer only copies it to the window:
// SDL 2's software renderer onto X's own window surface does that for a
// fraction of the cost, with the same pixels. The classic SDL 1.2 reads none
// of this.
#include <functional>
#include <string>
#include <vector>

struct DrawingDefault {
    const char* name;
    const char* value;
};

// Under X: SDL 2's software renderer, drawing into the window surface that
// X itself offers rather than into one of OpenGL's.
constexpr DrawingDefault DrawingDefaultsUnderX[] = {{"SDL_RENDER_DRIVER", "software"},
                                                    {"SDL_FRAMEBUFFER_ACCELERATION", "0"}};

// The defaults for the video driver SDL started (as SDL_VideoDriverName
// names it): none but under X, and none once the player has set any of them,
// so that a choice of the player's is never half overridden. `variable` reads
// the environment.
std::vector<DrawingDefault> drawingDefaults(const std::string& videoDriver,
                                            const std::function<const char*(const char*)>& variable);

// Sets drawingDefaults in the environment, where SDL 2 reads them when the
// window opens. Before the first SDL_SetVideoMode.
void applyDrawingDefaults(const std::string& videoDriver);
