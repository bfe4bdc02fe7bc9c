#include "app/Shell.h"

#include "app/Display.h"
#include "app/DisplayServer.h"
#include "app/DrawingDefaults.h"
#include "app/FrameTimer.h"
#include "app/IdleWait.h"
#include "app/Pause.h"
#include "app/VideoDriver.h"
#include "app/VolumeKeys.h"
#include "base/AssetList.h"
#include "base/GameTap.h"
#include "base/Random.h"
#include "base/Singletons.h"
#include "board/StoryPages.h"
#include "game/Game.h"
#include "gfx/AssetPath.h"
#include "gfx/PackedPicture.h"
#include "gfx/Picture.h"
#include "gfx/Present.h"
#include "gfx/SurfaceHandle.h"
#include "input/InputStage.h"
#include "input/RulesDoor.h"
#include "online/OnlinePlay.h"
#include "overlay/OverlayStack.h"
#include "platform/GameFolder.h"
#include "platform/Messages.h"
#include "platform/QuitSignals.h"
#include "platform/WholeFile.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr Uint32 SubsystemsWithAudio = SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK;
constexpr Uint32 SubsystemsWithoutAudio = SDL_INIT_VIDEO | SDL_INIT_JOYSTICK;
constexpr int ExitSdlInitFailed = 1;
constexpr int ExitVideoModeFailed = 2;
// As Xlib's own ending of a program whose display went away.
constexpr int ExitDisplayLost = 1;
constexpr const char* WindowTitle = "Vorn";
// Where the player names SDL's video driver, as SDL reads it.
constexpr const char* VideoDriverVariable = "SDL_VIDEODRIVER";
constexpr const char* NoDisplayMessage = "Couldn't set video mode: no graphical display (is DISPLAY set?)";
constexpr const char* WindowIconPath = "sprites/icon.bmp";

SDL_Joystick* joystick = nullptr;
void (*displayLostHook)() = nullptr;

// While the game is paused the loop wakes this often to ask the pause's
// request source afresh; input and quit signals wake it at once.
constexpr Uint32 PausedWakeMs = 250;

// The unpacked copy of the credits, spelled as the menu spells it; the
// stories' unpacked copies follow their list (board/StoryPages.h).
constexpr const char* UnpackedCreditsPath = "sprites\\credits.vrn.un";

// What became of SDL's start.
enum class SdlStart { Started, Failed, NoDisplay };

// Without a sound device the game still runs, silently: a failing audio
// subsystem must not keep the window from opening. sdl12-compat reports
// success on the second try even when the video failed on the first: the
// video is checked, and the first try's reason kept.
bool initialiseSdl() {
    if (SDL_Init(SubsystemsWithAudio) >= 0) return true;
    const std::string problem = SDL_GetError();
    if (SDL_Init(SubsystemsWithoutAudio) < 0) return false;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    SDL_SetError("%s", problem.c_str());
    return false;
}

// A driver the player named is taken as wanted, whatever it shows.
bool playerNamedVideoDriver() {
    const char* asked = std::getenv(VideoDriverVariable);
    return asked != nullptr && *asked != '\0';
}

// The classic library without a display would fall back to a text-mode
// driver, which takes over the terminal: another screen, the game drawn in
// characters, the terminal's title rubbed out. So it is handed its picture
// drivers one at a time, never a text-mode one; none that starts means no
// display.
SdlStart initialiseSdlOnPictureDrivers() {
    for (const char* driver : ClassicPictureDrivers) {
        setenv(VideoDriverVariable, driver, 1);
        const bool started = initialiseSdl();
        unsetenv(VideoDriverVariable);
        if (started) return SdlStart::Started;
        // The video started; what failed was something else.
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return SdlStart::Failed;
    }
    return SdlStart::NoDisplay;
}

SdlStart startSdl() {
    if (playerNamedVideoDriver() || !fallsBackToTextMode(*SDL_Linked_Version()))
        return initialiseSdl() ? SdlStart::Started : SdlStart::Failed;
    return initialiseSdlOnPictureDrivers();
}

void quitSdl() { SDL_Quit(); }

// The name of the video driver SDL started, "" when it does not say.
std::string videoDriverName() {
    char name[32];
    return SDL_VideoDriverName(name, sizeof name) != nullptr ? name : "";
}

// Left to choose, sdl12-compat without a display falls back to a driver
// nobody can see, draws the game nowhere and runs on unseen.
bool fellBackToNothingShown() { return !playerNamedVideoDriver() && showsNothing(videoDriverName().c_str()); }

// The display went away under the game: the files it unpacked go, and so
// does the scratch folder of a replay being watched; the game in progress
// is kept by the hook, and the process ends at once. The exit
// handlers are skipped on purpose: SDL_Quit would wait on the dead
// connection for ever.
void leaveWithoutDisplay() {
    if (displayLostHook != nullptr) displayLostHook();
    removeUnpackedFiles();
    removeScratchFolder();
    printMessage("the connection to the display was lost");
    _exit(ExitDisplayLost);
}

// Where the pointer rests as the window appears: SDL's first report of that
// place is no movement of the player's, and a click there is made before any.
void notePointerAtStart() {
    PointerPosition where{0, 0};
    if (pointerFromDisplay(where)) pointerRestsAt(where);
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
    if (joystick == nullptr) printMessage(std::string("Couldn't open joystick 0: ") + SDL_GetError());
}

}  // namespace

void addShellAssets(AssetPaths& paths) { paths.push_back(WindowIconPath); }

void setDisplayLostHook(void (*hook)()) { displayLostHook = hook; }

void startShell(const DisplayChoice& display) {
    const SdlStart start = startSdl();
    if (start == SdlStart::Failed) {
        printMessage(std::string("Couldn't initialize SDL: ") + SDL_GetError());
        std::exit(ExitSdlInitFailed);
    }
    std::atexit(quitSdl);
    leaveWhenDisplayLost(leaveWithoutDisplay);
    if (start == SdlStart::NoDisplay || fellBackToNothingShown()) {
        printMessage(NoDisplayMessage);
        std::exit(ExitVideoModeFailed);
    }
    applyDrawingDefaults(videoDriverName());
    SDL_ShowCursor(SDL_DISABLE);
    setWindowIcon();
    // On a 24- or 32-bit display the window takes the display's format and the
    // game converts its 16-bit frames itself (gfx/Present).
    if (!openWindow(display)) {
        printMessage(std::string("Couldn't set video mode: ") + SDL_GetError());
        std::exit(ExitVideoModeFailed);
    }
    notePointerAtStart();
    screenRect = makeRect(0, 0, ScreenWidth, ScreenHeight);
    openJoystick();
    SDL_WM_SetCaption(WindowTitle, nullptr);
    // The packed pictures were unpacked while SDL started; all are written
    // before the first frame.
    finishUnpacking();
    frameTimer.setFps(FramesPerSecond);
    connectTodayKey();
    quitRequested = 0;
}

bool runTimedPassWork() {
    periodicReseed();
    if (!frameTimer.tick()) return false;
    game().composeFrame();
    if (GameTap* tap = tapInPass()) tap->frameComposed(game().backBuffer.get());
    overlayStack().frameComposed();
    showFrame();
    return true;
}

void showFrame() {
    presentFrame(game().backBuffer.get(), screen);
    noteOverlaysPresented();
}

namespace {

// The shell's own commands (the display, the pause, the volumes) are used
// up here; a volume command shows its level at once, before the next frame.
bool takeShellCommand(const Input& input) {
    if (takeFullscreenCommand(input) || takePauseCommand(input)) return true;
    if (!takeVolumeCommand(input)) return false;
    if (input.isPress()) showFrame();
    return true;
}

bool isWindowFocus(const Input& input) {
    return input.kind == InputKind::Window && input.event.type == SDL_ACTIVEEVENT;
}

// One input of a game in play: the shell's commands, then the overlays, then
// the rules; a press or release an overlay used up (a page turned, a held
// overlay let go) shows at once. The rules open the in-game menu first when
// the window looks away; then the game stands still until it is back.
void takeInputInPlay(const Input& input) {
    if (input.kind == InputKind::Quit) {
        quitRequested = 1;
        return;
    }
    if (input.kind == InputKind::Window) redrawWhenExposed(input.event);
    if (takeShellCommand(input)) return;
    const bool taken = overlaysTakeInput(input);
    if (taken && (input.isPress() || input.isRelease())) showFrame();
    if (!taken) giveToRules(input);
    if (isWindowFocus(input)) followWindowFocus(input.event.active);
}

// Every queued event, until one pauses the game: those after it stay in the
// queue for the paused passes. The count of events handled.
int routeQueuedEvents() {
    int handled = 0;
    SDL_Event event;
    while (!gamePaused() && SDL_PollEvent(&event)) {
        ++handled;
        for (const Input& input : readEvent(event)) takeInputInPlay(input);
    }
    return handled;
}

PassResult runGamePass() {
    beginTappedPass();
    PassResult result;
    result.composedFrame = runTimedPassWork();
    giveReleasesAfterPause();
    // The board server's answers come in the pass as input does: a game
    // they start starts where a key's would.
    followOnlinePlay();
    result.eventsRouted = routeQueuedEvents();
    endTappedPass();
    return result;
}

// One input while the game stands still: quitting, the display, volume and
// pause commands and the window's focus are heeded, the overlays hear the
// rest, and what they leave is held back from the rules. True when the
// window must show the frame again.
bool takeInputPaused(const Input& input) {
    if (input.kind == InputKind::Quit) {
        quitRequested = 1;
        return false;
    }
    if (input.kind == InputKind::Window) redrawWhenExposed(input.event);
    if (input.kind == InputKind::Window && input.event.type == SDL_VIDEOEXPOSE) return true;
    // A volume command shows its level at once, over the stopped frame.
    if (takeFullscreenCommand(input) || takeVolumeCommand(input)) return true;
    if (takePauseCommand(input)) return false;
    if (isWindowFocus(input)) {
        followWindowFocus(input.event.active);
        return false;
    }
    if (overlaysTakeInput(input)) return input.isPress() || input.isRelease();
    holdBack(input);
    return false;
}

// No pass of the game: only the queued events, until one ends the pause.
// The window is drawn again, from the frame the game last composed, only
// when it lost its picture (an expose, a switch of the display) or what is
// shown over it changed (a volume level came or went).
PassResult runPausedPass() {
    PassResult result;
    bool showAgain = false;
    SDL_Event event;
    while (gamePaused() && SDL_PollEvent(&event)) {
        ++result.eventsRouted;
        for (const Input& input : readEvent(event)) showAgain = takeInputPaused(input) || showAgain;
    }
    if (showAgain || overlaysChangedSincePresented()) showFrame();
    return result;
}

// The PAUSED sign comes and goes with the pause at once: no frame of the
// game would show it while the game stands still, nor take it away before
// the next frame is due.
void showPauseChange(bool pausedBefore) {
    if (gamePaused() != pausedBefore) showFrame();
}

// A paused game's loop sleeps until input, the next look at the pause's
// requests, or the moment an overlay changes by itself.
Uint32 pausedWaitMs() {
    const std::optional<Ticks> change = overlayStack().untilChange();
    return change ? std::min<Uint32>(PausedWakeMs, *change) : PausedWakeMs;
}

}  // namespace

PassResult runMainLoopPass() {
    if (quitSignalled()) quitRequested = 1;
    const bool pausedBefore = gamePaused();
    followPauseRequests();
    const PassResult result = gamePaused() ? runPausedPass() : runGamePass();
    showPauseChange(pausedBefore);
    return result;
}

void runMainLoop() {
    while (quitRequested != 1) {
        const PassResult pass = runMainLoopPass();
        // Between frames the game sleeps until input arrives or the next
        // frame is due, rather than waking every millisecond to look. A loop
        // that never slept would keep a core busy for nothing: frames keep
        // their 30 a second and input its turn either way. A paused game
        // has no frame due.
        if (!pass.composedFrame && pass.eventsRouted == 0)
            waitForInputOrTimeout(gamePaused() ? pausedWaitMs() : frameTimer.untilNext());
    }
}

void sweepTemporaryFilesLeft(const std::vector<std::string>& otherFolders) {
    std::vector<std::string> folders = otherFolders;
    folders.push_back(".");
    folders.push_back(fs::path(hostPath(UnpackedCreditsPath)).parent_path().string());
    for (const std::string& packed : storyPackedFiles()) folders.push_back(fs::path(packed).parent_path().string());
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const std::string& folder : folders) sweepTemporaryFiles(folder);
}

void removeUnpackedFiles() {
    std::remove(hostPath(UnpackedCreditsPath).c_str());
    for (const std::string& packed : storyPackedFiles())
        std::remove(hostPath((packed + UnpackedSuffix).c_str()).c_str());
}
