/*
 * Hands the frame to the watcher, if one is set, before and after its colours shift; otherwise
 * both calls do nothing.
 */
#include "base/FlashWatch.h"

namespace {
FlashWatch* activeWatch = nullptr;
}  // namespace

void setFlashWatch(FlashWatch* watch) { activeWatch = watch; }

void flashAboutToShift(const SDL_Surface* frame, FlashKind kind) {
    if (activeWatch != nullptr) activeWatch->beforeFlash(frame, kind);
}

void flashShifted(const SDL_Surface* frame) {
    if (activeWatch != nullptr) activeWatch->afterFlash(frame);
}
