#include "overlay/HelpOverlay.h"

#include "app/KeyBindings.h"
#include "base/Singletons.h"
#include "menu/Menu.h"
#include "overlay/HelpPages.h"
#include "overlay/HelpPainter.h"

#include <algorithm>

namespace {

bool isHelpKey(const SDL_keysym& key) {
    return key.sym == HelpKey || key.sym == SDLK_QUESTION || (key.sym == SDLK_SLASH && (key.mod & KMOD_SHIFT) != 0);
}

constexpr int PreviousPage = -1;
constexpr int NextPage = 1;
constexpr int FirstPage = 0;

void (*firstStepsOpener)() = nullptr;

}  // namespace

int HelpOverlay::pageCount() { return helpPageCount(); }

bool HelpOverlay::pausesGame() const { return open_ && menu().titleMode == 0 && menu().gameOverMode == 0; }

bool HelpOverlay::takeEvent(const SDL_Event& event) {
    if (open_) return takeWhileOpen(event);
    if (event.type != SDL_KEYDOWN || !isHelpKey(event.key.keysym)) return false;
    open_ = true;
    page_ = 0;
    return true;
}

// Every key, button, pointer move and pad event is used up; a few of them
// turn the pages or close the help.
bool HelpOverlay::takeWhileOpen(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            if (isHelpKey(event.key.keysym)) open_ = false;
            else takeKey(event.key.keysym.sym);
            return true;
        case SDL_MOUSEBUTTONDOWN: takeButton(event.button.button); return true;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
        case SDL_JOYAXISMOTION:
        case SDL_JOYHATMOTION:
            for (const KeyAction& action : pad_.translate(event)) {
                if (action.down) takeKey(action.key);
            }
            return true;
        case SDL_KEYUP:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: return true;
        default: return false;
    }
}

void HelpOverlay::takeKey(SDLKey key) {
    if (key == defaultKeyFor(KeyCommand::Tutorial) && page_ == FirstPage && firstStepsOpener != nullptr) {
        open_ = false;
        firstStepsOpener();
        return;
    }
    switch (key) {
        case SDLK_ESCAPE: open_ = false; break;
        case SDLK_LEFT:
        case SDLK_UP:
        case SDLK_PAGEUP: turnPage(PreviousPage); break;
        case SDLK_RIGHT:
        case SDLK_DOWN:
        case SDLK_PAGEDOWN: turnPage(NextPage); break;
        default: break;
    }
}

// The wheel turns the pages; any other button closes the help.
void HelpOverlay::takeButton(Uint8 button) {
    if (button == SDL_BUTTON_WHEELUP) turnPage(PreviousPage);
    else if (button == SDL_BUTTON_WHEELDOWN) turnPage(NextPage);
    else open_ = false;
}

void HelpOverlay::turnPage(int step) { page_ = std::clamp(page_ + step, 0, pageCount() - 1); }

void HelpOverlay::paint(SDL_Surface* presented) const { paintHelpPage(presented, page_, pageCount()); }

void setFirstStepsOpener(void (*opener)()) { firstStepsOpener = opener; }

HelpOverlay& helpOverlay() {
    static HelpOverlay help;
    return help;
}
