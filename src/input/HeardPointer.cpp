/*
 * Keeps one last place and compares a press with it exactly.
 */
#include "input/HeardPointer.h"

void HeardPointer::heardAt(PointerPosition where) {
    last_ = where;
    known_ = true;
}

bool HeardPointer::unheard(PointerPosition where) const { return known_ && (where.x != last_.x || where.y != last_.y); }
