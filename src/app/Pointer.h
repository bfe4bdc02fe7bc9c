#pragma once
// Where the mouse pointer is. Every mouse operation of the game reads the
// position itself through this, not from the event.
struct PointerPosition {
    int x;
    int y;
};

PointerPosition currentPointer();

class PointerSource {
public:
    virtual ~PointerSource() = default;
    virtual PointerPosition position() const = 0;
};

// nullptr goes back to SDL's mouse state.
void setPointerSource(const PointerSource* source);
