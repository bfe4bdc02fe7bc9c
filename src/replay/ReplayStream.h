#pragma once
// The body of a replay: what happened in each pass of the main loop, in the
// order the game met it. Numbers are stored as the difference from the
// previous value of their kind (most clock reads within a pass repeat the
// last one), as variable-length bytes, which gzip then packs further.
#include "base/Clock.h"
#include "base/Pointer.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <vector>

enum class ReplayOp : std::uint8_t {
    Pass = 1,
    Ticks = 2,
    Wall = 3,
    Pointer = 4,
    Event = 5,
    Frame = 6,
    End = 7,
};

struct ReplayItem {
    ReplayOp op = ReplayOp::End;
    // Ticks, Wall: the value read; Frame: the frame's check.
    std::int64_t value = 0;
    PointerPosition point{0, 0};
    SDL_Event event{};
};

// Whether the rules take this event: keys, mouse buttons, motion, and the
// window's focus. Recording keeps only these.
bool isReplayedEvent(const SDL_Event& event);

class ReplayWriter {
public:
    void pass();
    void ticks(Ticks value);
    void wall(std::time_t value);
    void pointer(PointerPosition point);
    void event(const SDL_Event& event);
    void frame(std::uint16_t check);
    void end();

    // A point the stream can be cut back to, with the values the next
    // differences are taken from.
    struct Mark {
        std::size_t size = 0;
        Ticks lastTicks = 0;
        std::int64_t lastWall = 0;
        PointerPosition lastPoint{0, 0};
    };
    Mark mark() const { return Mark{bytes_.size(), lastTicks_, lastWall_, lastPoint_}; }
    void cutBackTo(const Mark& mark);
    void clear() { cutBackTo(Mark{}); }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // The bytes written, moved out: the writer starts afresh.
    std::vector<std::uint8_t> takeBytes();

private:
    void put(ReplayOp op) { bytes_.push_back(static_cast<std::uint8_t>(op)); }
    void putUnsigned(std::uint64_t value);
    void putSigned(std::int64_t value);

    std::vector<std::uint8_t> bytes_;
    Ticks lastTicks_ = 0;
    std::int64_t lastWall_ = 0;
    PointerPosition lastPoint_{0, 0};
};

class ReplayReader {
public:
    explicit ReplayReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    // The next item; false at a damaged or missing item (past the end included).
    bool next(ReplayItem& item);
    // The next item's kind without taking it; End when nothing is left.
    ReplayOp peekOp() const;

private:
    bool getUnsigned(std::uint64_t& value);
    bool getSigned(std::int64_t& value);
    bool getByte(std::uint8_t& value);
    bool getEvent(SDL_Event& event);

    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_ = 0;
    Ticks lastTicks_ = 0;
    std::int64_t lastWall_ = 0;
    PointerPosition lastPoint_{0, 0};
};

// Whole numbers in 7-bit groups, lowest first; signed ones zigzagged so
// that small negative differences stay short.
void appendUnsigned(std::vector<std::uint8_t>& bytes, std::uint64_t value);
void appendSigned(std::vector<std::uint8_t>& bytes, std::int64_t value);
bool readUnsigned(const std::vector<std::uint8_t>& bytes, std::size_t& at, std::uint64_t& value);
bool readSigned(const std::vector<std::uint8_t>& bytes, std::size_t& at, std::int64_t& value);
