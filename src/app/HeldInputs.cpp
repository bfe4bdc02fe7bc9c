/*
 * Three lists are kept in step: what the rules hold down, presses they never saw because of a
 * pause, and releases waiting for the pause to end. letThrough edits the first two as events go to
 * the rules, heldBack the last two while events are withheld. takeReleases empties the third but
 * leaves down_ alone, so each release it returns has to pass letThrough to be noted as let go.
 */
#include "app/HeldInputs.h"

#include <algorithm>

namespace {

template <typename T>
void eraseValue(std::vector<T>& values, const T& value) {
    values.erase(std::remove(values.begin(), values.end(), value), values.end());
}

template <typename T>
bool contains(const std::vector<T>& values, const T& value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

bool HeldInputs::isPress(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN;
}

bool HeldInputs::isRelease(const SDL_Event& event) {
    return event.type == SDL_KEYUP || event.type == SDL_MOUSEBUTTONUP;
}

HeldInputs::Input HeldInputs::inputOf(const SDL_Event& event) {
    const bool button = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP;
    // Needs a key or mouse button event, which the callers check first. The flag keeps mouse
    // button 1 apart from a key whose symbol is 1.
    return Input{button, button ? static_cast<int>(event.button.button) : static_cast<int>(event.key.keysym.sym)};
}

bool HeldInputs::holdsDown(Input input) const { return contains(down_, input); }

bool HeldInputs::letGoDuringPause(Input input) const {
    return std::any_of(releases_.begin(), releases_.end(),
                       [input](const SDL_Event& release) { return inputOf(release) == input; });
}

void HeldInputs::forgetRelease(Input input) {
    releases_.erase(std::remove_if(releases_.begin(), releases_.end(),
                                   [input](const SDL_Event& release) { return inputOf(release) == input; }),
                    releases_.end());
}

bool HeldInputs::letThrough(const SDL_Event& event) {
    if (!isPress(event) && !isRelease(event)) return true;
    const Input input = inputOf(event);
    if (isRelease(event) && contains(unseen_, input)) {
        eraseValue(unseen_, input);
        return false;
    }
    if (isPress(event)) {
        // The rules see this press, so its release must reach them too; an old unseen mark would
        // swallow it.
        eraseValue(unseen_, input);
        if (!holdsDown(input)) down_.push_back(input);
    } else {
        eraseValue(down_, input);
    }
    return true;
}

void HeldInputs::heldBack(const SDL_Event& event) {
    if (!isPress(event) && !isRelease(event)) return;
    const Input input = inputOf(event);
    if (isPress(event)) {
        // Pressed again before the game ran on: held all along, as the rules think.
        if (letGoDuringPause(input)) forgetRelease(input);
        else if (!holdsDown(input) && !contains(unseen_, input)) unseen_.push_back(input);
    } else if (contains(unseen_, input)) {
        eraseValue(unseen_, input);
    } else if (holdsDown(input) && !letGoDuringPause(input)) {
        // Only the first release is stored, and only for an input the rules hold, so none is given
        // to them twice.
        releases_.push_back(event);
    }
}

std::vector<SDL_Event> HeldInputs::takeReleases() {
    std::vector<SDL_Event> taken;
    taken.swap(releases_);
    return taken;
}
