#include "web/Page.h"
#include "input/KeyBindings.h"
#include "platform/KeyCommands.h"
#include "platform/Messages.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

// SDL's own entry points for the events a video driver reports: they keep
// its key, modifier and mouse state as a real window's events would, which
// SDL_PushEvent alone would not.
extern "C" {
int SDL_PrivateKeyboard(Uint8 state, SDL_keysym* key);
int SDL_PrivateMouseMotion(Uint8 buttonstate, int relative, Sint16 x, Sint16 y);
int SDL_PrivateMouseButton(Uint8 state, Uint8 button, Sint16 x, Sint16 y);
int SDL_PrivateAppActive(Uint8 gain, Uint8 state);
// The page's display in SDL's dummy driver (tools/web/sdl-page-display.patch):
// told of every rectangle of the window that SDL_UpdateRects shows.
extern void (*SDL_DUMMY_ShowRects)(int numrects, const SDL_Rect* rects);
}

namespace {

// The canvas takes 8-bit red, green, blue and alpha, in that order in memory:
// the format of the page's display, which the game converts its frames to.
constexpr Uint32 CanvasRedMask = 0x000000ffu;
constexpr Uint32 CanvasGreenMask = 0x0000ff00u;
constexpr Uint32 CanvasBlueMask = 0x00ff0000u;
constexpr Uint32 CanvasOpaque = 0xff000000u;
constexpr int CanvasBytesPerPixel = 4;

// What the browser calls each animation frame.
void (*pageLoop)() = nullptr;

// The part of the window shown since the canvas last took it: empty when
// right <= left.
struct ShownBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
};
ShownBox shownSinceCanvas;

void noteShownRects(int count, const SDL_Rect* rects) {
    for (int i = 0; i < count; ++i) {
        const SDL_Rect& r = rects[i];
        if (r.w == 0 || r.h == 0) continue;
        ShownBox& box = shownSinceCanvas;
        const bool first = box.empty();
        box.left = first ? r.x : std::min(box.left, static_cast<int>(r.x));
        box.top = first ? r.y : std::min(box.top, static_cast<int>(r.y));
        box.right = first ? r.x + r.w : std::max(box.right, r.x + r.w);
        box.bottom = first ? r.y + r.h : std::max(box.bottom, r.y + r.h);
    }
}

// The box clipped to the surface.
ShownBox clippedTo(ShownBox box, const SDL_Surface* surface) {
    box.left = std::max(box.left, 0);
    box.top = std::max(box.top, 0);
    box.right = std::min(box.right, surface->w);
    box.bottom = std::min(box.bottom, surface->h);
    return box;
}

bool inCanvasFormat(const SDL_Surface* surface) {
    const SDL_PixelFormat* f = surface->format;
    return f->BytesPerPixel == CanvasBytesPerPixel && f->Rmask == CanvasRedMask && f->Gmask == CanvasGreenMask &&
           f->Bmask == CanvasBlueMask && f->Amask == CanvasOpaque && surface->pitch == surface->w * CanvasBytesPerPixel;
}

// Said once, should the window ever come in another format than the
// page's display: the canvas then keeps what it showed.
void reportOtherFormat() {
    static bool reported = false;
    if (reported) return;
    reported = true;
    printMessage("the window is not in the canvas's format: nothing more is shown");
}

}  // namespace

// The pixels of a surface of width x height in the canvas's format, of which
// the box (x, y, boxWidth, boxHeight) is put on the canvas. A canvas of
// another size is resized to it and takes the whole picture.
// clang-format off
EM_JS(void, putCanvasPixels, (const std::uint8_t* pixels, int width, int height, int x, int y, int boxWidth,
                              int boxHeight), {
    const canvas = document.getElementById("vorn-canvas");
    if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        x = 0;
        y = 0;
        boxWidth = width;
        boxHeight = height;
        if (window.vornPage) window.vornPage.fit();
    }
    const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
    canvas.getContext("2d").putImageData(image, 0, 0, x, y, boxWidth, boxHeight);
    // The page shows the canvas enlarged (web/screen.js).
    if (window.vornScreen) window.vornScreen.show(x, y, boxWidth, boxHeight);
    // When the first frame showed, after the page began to load.
    if (window.vornPage && window.vornPage.firstFrameMs === undefined) window.vornPage.firstFrameMs = performance.now();
});
// clang-format on

void connectCanvas() { SDL_DUMMY_ShowRects = noteShownRects; }

void presentToCanvas(SDL_Surface* surface) {
    if (surface == nullptr) return;
    const ShownBox box = clippedTo(shownSinceCanvas, surface);
    shownSinceCanvas = ShownBox{};
    if (box.empty()) return;
    if (!inCanvasFormat(surface)) {
        reportOtherFormat();
        return;
    }
    putCanvasPixels(static_cast<const std::uint8_t*>(surface->pixels), surface->w, surface->h, box.left, box.top,
                    box.right - box.left, box.bottom - box.top);
}

void runPageLoop(void (*loop)()) {
    pageLoop = loop;
    emscripten_set_main_loop(loop, 0, 0);
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void vornPageKey(int down, int sym, int unicode) {
    SDL_keysym key{};
    key.sym = static_cast<SDLKey>(sym);
    key.unicode = static_cast<Uint16>(unicode);
    SDL_PrivateKeyboard(down != 0 ? SDL_PRESSED : SDL_RELEASED, &key);
}

EMSCRIPTEN_KEEPALIVE void vornPageMouseMove(int x, int y) {
    SDL_PrivateMouseMotion(0, 0, static_cast<Sint16>(x), static_cast<Sint16>(y));
}

EMSCRIPTEN_KEEPALIVE void vornPageMouseButton(int down, int button, int x, int y) {
    SDL_PrivateMouseButton(down != 0 ? SDL_PRESSED : SDL_RELEASED, static_cast<Uint8>(button), static_cast<Sint16>(x),
                           static_cast<Sint16>(y));
}

// The dummy joystick driver finds no pad, so its events are queued as they
// are: the game reads joystick 0's events, not the joystick itself.
EMSCRIPTEN_KEEPALIVE void vornPageGamepadButton(int button, int down) {
    SDL_Event event{};
    event.type = down != 0 ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.which = 0;
    event.jbutton.button = static_cast<Uint8>(button);
    event.jbutton.state = down != 0 ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

EMSCRIPTEN_KEEPALIVE void vornPageGamepadAxis(int axis, int value) {
    SDL_Event event{};
    event.type = SDL_JOYAXISMOTION;
    event.jaxis.which = 0;
    event.jaxis.axis = static_cast<Uint8>(axis);
    event.jaxis.value = static_cast<Sint16>(value);
    SDL_PushEvent(&event);
}

EMSCRIPTEN_KEEPALIVE void vornPageGamepadHat(int bits) {
    SDL_Event event{};
    event.type = SDL_JOYHATMOTION;
    event.jhat.which = 0;
    event.jhat.hat = 0;
    event.jhat.value = static_cast<Uint8>(bits);
    SDL_PushEvent(&event);
}

EMSCRIPTEN_KEEPALIVE int vornPageKeyFor(const char* command) {
    if (command == nullptr) return SDLK_UNKNOWN;
    for (const KeyCommandName& entry : KeyCommandNames) {
        if (std::strcmp(entry.name, command) == 0) return keyFor(entry.command);
    }
    return SDLK_UNKNOWN;
}

EMSCRIPTEN_KEEPALIVE void vornPageFocus(int shown) {
    SDL_PrivateAppActive(shown != 0 ? 1 : 0, SDL_APPINPUTFOCUS | SDL_APPMOUSEFOCUS | SDL_APPACTIVE);
    if (shown == 0 && pageLoop != nullptr) pageLoop();
}
}
