#pragma once
// Where the game's rules last heard the pointer. They hear it only from the
// motion events routed to them, and some motions never are: an open overlay
// uses them up (the table of the best games, the help), and a report of
// where the pointer rests is dropped (app/PointerMotion). So the pointer can
// come to rest where the rules never heard it, as it does when the replay's
// window closes over this one. The menu's click carries out the item that
// the last motion heard highlighted; a press, though, is made where the
// pointer is, and one made where the rules have not heard it must reach them
// after a motion there.
#include "base/Pointer.h"

class HeardPointer {
public:
    // A motion to where reached the rules (window coordinates); or, as the
    // window appears, where the pointer rests: a click there before any
    // motion is the title's, which starts a game.
    void heardAt(PointerPosition where);
    // True when a press at where needs a motion there first: the rules last
    // heard the pointer elsewhere. Never while that is unknown, so that the
    // title's click before any motion starts a game wherever it is made.
    bool unheard(PointerPosition where) const;

private:
    bool known_ = false;
    PointerPosition last_{0, 0};
};
