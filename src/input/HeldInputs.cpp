/*
 * Tracks presses and releases in three lists. Input that goes to the rules passes letThrough,
 * which keeps down_; input held back passes heldBack, which notes new presses in unseen_ and the
 * releases of held things in releases_. takeReleases then hands those over, and down_ drops an
 * entry only when its release passes letThrough.
 */
#include "input/HeldInputs.h"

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

HeldInputs::Held HeldInputs::heldOf(const Input& input) {
    // The flag keeps the two number ranges apart: mouse button 1 and Command::Down, also 1, are
    // different things.
    const bool button = input.kind == InputKind::ButtonPressed || input.kind == InputKind::ButtonReleased;
    return Held{button, button ? static_cast<int>(input.button) : commandIndex(input.command)};
}

bool HeldInputs::holdsDown(Held held) const { return contains(down_, held); }

bool HeldInputs::letGoDuringPause(Held held) const {
    return std::any_of(releases_.begin(), releases_.end(),
                       [held](const Input& release) { return heldOf(release) == held; });
}

void HeldInputs::forgetRelease(Held held) {
    releases_.erase(std::remove_if(releases_.begin(), releases_.end(),
                                   [held](const Input& release) { return heldOf(release) == held; }),
                    releases_.end());
}

bool HeldInputs::letThrough(const Input& input) {
    if (!input.isPress() && !input.isRelease()) return true;
    const Held held = heldOf(input);
    // Swallowed once: the entry goes with it, so the next release counts again.
    if (input.isRelease() && contains(unseen_, held)) {
        eraseValue(unseen_, held);
        return false;
    }
    if (input.isPress()) {
        // The rules see this press, so its release must reach them too.
        eraseValue(unseen_, held);
        if (!holdsDown(held)) down_.push_back(held);
    } else {
        eraseValue(down_, held);
    }
    return true;
}

void HeldInputs::heldBack(const Input& input) {
    if (!input.isPress() && !input.isRelease()) return;
    const Held held = heldOf(input);
    if (input.isPress()) {
        // Pressed again before the game ran on: held all along, as the rules think.
        if (letGoDuringPause(held)) forgetRelease(held);
        else if (!holdsDown(held) && !contains(unseen_, held)) unseen_.push_back(held);
    } else if (contains(unseen_, held)) {
        // Pressed and let go within the pause: nothing is left to tell.
        eraseValue(unseen_, held);
    } else if (holdsDown(held) && !letGoDuringPause(held)) {
        releases_.push_back(input);
    }
}

std::vector<Input> HeldInputs::takeReleases() {
    std::vector<Input> taken;
    taken.swap(releases_);
    return taken;
}
