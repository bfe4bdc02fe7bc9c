#include "app/Shell.h"

#include "app/AssetList.h"
#include "app/Display.h"
#include "app/FrameTimer.h"
#include "app/GameTap.h"
#include "app/IdleWait.h"
#include "app/InputRouter.h"
#include "app/Random.h"
#include "app/Singletons.h"
#include "board/StoryPages.h"
#include "game/Game.h"
#include "gfx/AssetPath.h"
#include "gfx/PackedPicture.h"
#include "gfx/Picture.h"
#include "gfx/SurfaceHandle.h"
#include "platform/QuitSignals.h"

#include <cstdio>
#include <cstdlib>

SDL_Surface* screen = nullptr;
Rect screenRect = makeRect(0, 0, ScreenWidth, ScreenHeight);
int quitRequested = 0;

namespace {

constexpr Uint32 SubsystemsWithAudio = SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK;
constexpr Uint32 SubsystemsWithoutAudio = SDL_INIT_VIDEO | SDL_INIT_JOYSTICK;
constexpr int ExitSdlInitFailed = 1;
constexpr int ExitVideoModeFailed = 2;
constexpr const char* WindowTitle = "Vorn";
constexpr const char* WindowIconPath = "sprites/icon.bmp";

SDL_Joystick* joystick = nullptr;

// The unpacked copy of the credits, spelled as the menu spells it; the
// stories' unpacked copies follow their list (board/StoryPages.h).
constexpr const char* UnpackedCreditsPath = "sprites\\credits.vrn.un";

// Without a sound device the game still runs, silently: a failing audio
// subsystem must not keep the window from opening.
bool initialiseSdl() {
    if (SDL_Init(SubsystemsWithAudio) >= 0) return true;
    return SDL_Init(SubsystemsWithoutAudio) >= 0;
}

void quitSdl() { SDL_Quit(); }

// Left to choose, SDL 1.2 without a display falls back to drawing the game
// as coloured characters in the terminal; nobody playing asked for that.
// A driver the player named (SDL_VIDEODRIVER) is taken as wanted.
bool fellBackToTextMode() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked != nullptr && *asked != '\0') return false;
    char name[32];
    return SDL_VideoDriverName(name, sizeof name) != nullptr && isTextModeDriver(name);
}

// The window icon must be set before the video mode.
void setWindowIcon() {
    const SurfaceHandle icon(loadPicture(WindowIconPath));
    if (icon == nullptr) return;
    SDL_WM_SetIcon(icon.get(), nullptr);
}

void openJoystick() {
    if (!gamepadEnabled() || SDL_NumJoysticks() < 1) return;
    joystick = SDL_JoystickOpen(0);
    if (joystick == nullptr) std::fprintf(stderr, "Couldn't open joystick 0: %s\n", SDL_GetError());
}

}  // namespace

void addShellAssets(AssetPaths& paths) { paths.push_back(WindowIconPath); }

void requestQuit() { quitRequested = 1; }

void startShell(const DisplayChoice& display) {
    if (!initialiseSdl()) {
        std::fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
        std::exit(ExitSdlInitFailed);
    }
    std::atexit(quitSdl);
    if (fellBackToTextMode()) {
        std::fprintf(stderr, "Couldn't set video mode: no graphical display (is DISPLAY set?)\n");
        std::exit(ExitVideoModeFailed);
    }
    SDL_ShowCursor(SDL_DISABLE);
    setWindowIcon();
    // On a 24- or 32-bit display the window takes the display's format and the
    // game converts its 16-bit frames itself (gfx/Present).
    if (!openWindow(display)) {
        std::fprintf(stderr, "Couldn't set video mode: %s\n", SDL_GetError());
        std::exit(ExitVideoModeFailed);
    }
    screenRect = makeRect(0, 0, ScreenWidth, ScreenHeight);
    openJoystick();
    SDL_WM_SetCaption(WindowTitle, nullptr);
    // The packed pictures were unpacked while SDL started; all are written
    // before the first frame.
    finishUnpacking();
    frameTimer.setFps(FramesPerSecond);
    quitRequested = 0;
}

bool runTimedPassWork() {
    periodicReseed();
    if (!frameTimer.tick()) return false;
    game().composeFrame();
    if (GameTap* tap = tapInPass()) tap->frameComposed(game().backBuffer.get());
    return true;
}

PassResult runMainLoopPass() {
    beginTappedPass();
    PassResult result;
    if (quitSignalled()) quitRequested = 1;
    result.composedFrame = runTimedPassWork();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        redrawWhenExposed(event);
        if (event.type == SDL_QUIT) {
            quitRequested = 1;
        } else if (!takeDisplayKey(event)) {
            // The game works in its own coordinates, whatever the window's size.
            mapPointerEvent(event);
            routeEvent(event);
        }
        ++result.eventsRouted;
    }
    endTappedPass();
    return result;
}

void runMainLoop() {
    while (quitRequested != 1) {
        const PassResult pass = runMainLoopPass();
        // Between frames the game sleeps until input arrives or the next
        // frame is due, rather than waking every millisecond to look. A loop
        // that never slept would keep a core busy for nothing: frames keep
        // their 30 a second and input its turn either way.
        if (!pass.composedFrame && pass.eventsRouted == 0) waitForInputOrTimeout(frameTimer.untilNext());
    }
}

void removeUnpackedFiles() {
    std::remove(hostPath(UnpackedCreditsPath).c_str());
    for (const std::string& packed : storyPackedFiles())
        std::remove(hostPath((packed + UnpackedSuffix).c_str()).c_str());
}
