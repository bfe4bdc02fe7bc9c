/*
 * Answers from the installed source, which is borrowed and must outlive its use, or else from SDL.
 */
#include "app/Pointer.h"

#include <SDL.h>

namespace {
const PointerSource* activeSource = nullptr;
}  // namespace

PointerPosition currentPointer() {
    if (activeSource != nullptr) return activeSource->position();
    PointerPosition p{0, 0};
    SDL_GetMouseState(&p.x, &p.y);
    return p;
}

void setPointerSource(const PointerSource* source) { activeSource = source; }
