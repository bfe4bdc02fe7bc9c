/*
 * Tells a real move of the pointer from a mere report of its place by remembering the last place
 * reported.
 */
#include "input/PointerMotion.h"

void PointerMotion::restsAt(PointerPosition where) {
    last_ = where;
    known_ = true;
}

bool PointerMotion::moves(const SDL_MouseMotionEvent& motion) {
    const PointerPosition where{motion.x, motion.y};
    const bool stayed = known_ && where.x == last_.x && where.y == last_.y;
    const bool noRelativeMotion = motion.xrel == 0 && motion.yrel == 0;
    // Only after stayed is worked out, since this overwrites the place it compares with.
    restsAt(where);
    return !stayed && !noRelativeMotion;
}
