/*
 * Turns a game's passes, clock reads, pointer positions, events and frame checks into a compact
 * byte stream and reads them back. An item is one op byte followed by what that op carries, with
 * no length, so a reader that takes one item wrongly cannot find the next. Writer and reader both
 * start from zero and keep the last ticks, wall time and pointer position, because these are
 * stored as differences: items have to be read from the first byte, in the order written. The
 * reader answers false at a byte it cannot use.
 */
#include "replay/ReplayStream.h"

#include <utility>

namespace {

// How an event is kept: its kind, then what the rules read of it.
enum class EventKind : std::uint8_t {
    // These numbers are stored in the stream: changing one would make replays already kept read as
    // other events.
    KeyDown = 1,
    KeyUp = 2,
    ButtonDown = 3,
    ButtonUp = 4,
    Motion = 5,
    Focus = 6,
};

// A byte carries seven bits of the number; its top bit says that another byte follows.
constexpr int VarintGroupBits = 7;
constexpr std::uint8_t VarintMore = 0x80;
constexpr std::uint8_t VarintGroup = 0x7f;
// Ten groups hold 64 bits; an eleventh is damage.
constexpr int MostVarintGroups = 10;

// A pointer position is a pixel of the frame; anything far outside is damage.
constexpr std::int64_t MostPointerCoordinate = 1 << 16;
// Wall clock steps beyond this many seconds (three millennia) are damage, and
// would overflow the sum.
constexpr std::int64_t MostWallStep = std::int64_t{1} << 36;

// The new coordinate must land in 0 to 65535: from 100, a step of -100 gives 0 and passes, while
// -101 gives -1 and is refused.
bool withinPointerRange(int last, std::int64_t step) {
    const std::int64_t next = last + step;
    return step > -MostPointerCoordinate && step < MostPointerCoordinate && next >= 0 && next < MostPointerCoordinate;
}

// The left shift frees the lowest bit for the sign, and value >> 63 is all ones for a negative
// number, which flips the rest: 0, -1, 1, -2 become 0, 1, 2, 3. Stored plainly, -1 would take ten
// bytes.
std::uint64_t zigzag(std::int64_t value) {
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

// The low bit becomes a mask of all zeros or all ones: 3 gives 1 ^ -1, which is -2.
std::int64_t unzigzag(std::uint64_t value) {
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

// Modifiers are not in the stream, so a key plays back with none, whatever was held.
SDL_Event keyEvent(bool down, std::uint64_t sym) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.type = event.type;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = static_cast<SDLKey>(sym);
    event.key.keysym.mod = KMOD_NONE;
    return event;
}

SDL_Event buttonEvent(bool down, std::uint8_t button) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.type = event.type;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.button = button;
    return event;
}

}  // namespace

// Keep this in step with ReplayWriter::event, which writes a type it has no case for as motion.
bool isReplayedEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_ACTIVEEVENT: return true;
        default: return false;
    }
}

// 300 becomes 0xac 0x02: its low seven bits (0x2c) with the top bit set, then 300 >> 7. The last
// group is pushed after the loop, so zero still takes one byte.
void appendUnsigned(std::vector<std::uint8_t>& bytes, std::uint64_t value) {
    while (value > VarintGroup) {
        bytes.push_back(static_cast<std::uint8_t>((value & VarintGroup) | VarintMore));
        value >>= VarintGroupBits;
    }
    bytes.push_back(static_cast<std::uint8_t>(value));
}

void appendSigned(std::vector<std::uint8_t>& bytes, std::int64_t value) { appendUnsigned(bytes, zigzag(value)); }

// On success at stands just past the number. On failure it has moved all the same and value holds
// only a part, so neither is fit for further use.
bool readUnsigned(const std::vector<std::uint8_t>& bytes, std::size_t& at, std::uint64_t& value) {
    value = 0;
    for (int group = 0; group < MostVarintGroups && at < bytes.size(); ++group) {
        const std::uint8_t byte = bytes[at++];
        value |= static_cast<std::uint64_t>(byte & VarintGroup) << (VarintGroupBits * group);
        if ((byte & VarintMore) == 0) return true;
    }
    return false;
}

bool readSigned(const std::vector<std::uint8_t>& bytes, std::size_t& at, std::int64_t& value) {
    std::uint64_t raw = 0;
    if (!readUnsigned(bytes, at, raw)) return false;
    value = unzigzag(raw);
    return true;
}

void ReplayWriter::putUnsigned(std::uint64_t value) { appendUnsigned(bytes_, value); }

void ReplayWriter::putSigned(std::int64_t value) { appendSigned(bytes_, value); }

void ReplayWriter::pass() { put(ReplayOp::Pass); }

// Reads of 1000, 1000 and 1016 are stored as 1000, 0 and 16.
void ReplayWriter::ticks(Ticks value) {
    put(ReplayOp::Ticks);
    putSigned(ticksAfter(value, lastTicks_));
    lastTicks_ = value;
}

// The first read is measured from zero and so stored whole; a clock set back gives a negative
// step.
void ReplayWriter::wall(std::time_t value) {
    put(ReplayOp::Wall);
    putSigned(static_cast<std::int64_t>(value) - lastWall_);
    lastWall_ = static_cast<std::int64_t>(value);
}

void ReplayWriter::pointer(PointerPosition point) {
    put(ReplayOp::Pointer);
    putSigned(point.x - lastPoint_.x);
    putSigned(point.y - lastPoint_.y);
    lastPoint_ = point;
}

void ReplayWriter::event(const SDL_Event& event) {
    put(ReplayOp::Event);
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            bytes_.push_back(
                static_cast<std::uint8_t>(event.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp));
            putUnsigned(static_cast<std::uint64_t>(event.key.keysym.sym));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            bytes_.push_back(static_cast<std::uint8_t>(event.type == SDL_MOUSEBUTTONDOWN ? EventKind::ButtonDown
                                                                                         : EventKind::ButtonUp));
            bytes_.push_back(event.button.button);
            break;
        case SDL_ACTIVEEVENT:
            bytes_.push_back(static_cast<std::uint8_t>(EventKind::Focus));
            bytes_.push_back(event.active.gain);
            bytes_.push_back(event.active.state);
            break;
        // Motion is its kind alone: positions have an item of their own, Pointer.
        default: bytes_.push_back(static_cast<std::uint8_t>(EventKind::Motion)); break;
    }
}

// Low byte first, as the reader joins them: 0x1234 is written as 0x34 0x12.
void ReplayWriter::frame(std::uint16_t check) {
    put(ReplayOp::Frame);
    bytes_.push_back(static_cast<std::uint8_t>(check & 0xff));
    bytes_.push_back(static_cast<std::uint8_t>(check >> 8));
}

void ReplayWriter::end() { put(ReplayOp::End); }

// A moved-from vector has no promised contents, so clear() empties it; it also zeroes the last
// values, so that a new reader can start on the next bytes.
std::vector<std::uint8_t> ReplayWriter::takeBytes() {
    std::vector<std::uint8_t> taken = std::move(bytes_);
    clear();
    return taken;
}

// The last values go back with the bytes: a reader never meets the items cut off, and a difference
// taken from one of them would shift the later values of its kind. The mark must belong to the
// present bytes; after takeBytes() an older, longer one would make resize pad with zeros.
void ReplayWriter::cutBackTo(const Mark& mark) {
    bytes_.resize(mark.size);
    lastTicks_ = mark.lastTicks;
    lastWall_ = mark.lastWall;
    lastPoint_ = mark.lastPoint;
}

bool ReplayReader::getUnsigned(std::uint64_t& value) { return readUnsigned(bytes_, at_, value); }

bool ReplayReader::getSigned(std::int64_t& value) { return readSigned(bytes_, at_, value); }

bool ReplayReader::getByte(std::uint8_t& value) {
    if (at_ >= bytes_.size()) return false;
    value = bytes_[at_++];
    return true;
}

bool ReplayReader::getEvent(SDL_Event& event) {
    std::uint8_t kind = 0;
    if (!getByte(kind)) return false;
    switch (static_cast<EventKind>(kind)) {
        case EventKind::KeyDown:
        case EventKind::KeyUp: {
            std::uint64_t sym = 0;
            // The code is checked before keyEvent casts it to SDLKey.
            if (!getUnsigned(sym) || sym >= SDLK_LAST) return false;
            event = keyEvent(static_cast<EventKind>(kind) == EventKind::KeyDown, sym);
            return true;
        }
        case EventKind::ButtonDown:
        case EventKind::ButtonUp: {
            std::uint8_t button = 0;
            if (!getByte(button)) return false;
            event = buttonEvent(static_cast<EventKind>(kind) == EventKind::ButtonDown, button);
            return true;
        }
        case EventKind::Motion:
            // The caller may reuse its item, so what an earlier event left in it is cleared first.
            event = SDL_Event{};
            event.type = SDL_MOUSEMOTION;
            event.motion.type = SDL_MOUSEMOTION;
            return true;
        case EventKind::Focus:
            event = SDL_Event{};
            event.type = SDL_ACTIVEEVENT;
            event.active.type = SDL_ACTIVEEVENT;
            return getByte(event.active.gain) && getByte(event.active.state);
    }
    return false;
}

// End is also the answer when the bytes have run out, where next() returns false. The byte is not
// checked to be a known op.
ReplayOp ReplayReader::peekOp() const {
    return at_ < bytes_.size() ? static_cast<ReplayOp>(bytes_[at_]) : ReplayOp::End;
}

// After false the item may be half filled, with op already set, and the bytes taken are not given
// back: reading cannot resume there.
bool ReplayReader::next(ReplayItem& item) {
    std::uint8_t op = 0;
    if (!getByte(op)) return false;
    item.op = static_cast<ReplayOp>(op);
    switch (item.op) {
        case ReplayOp::Pass:
        case ReplayOp::End: return true;
        case ReplayOp::Ticks: {
            std::int64_t difference = 0;
            if (!getSigned(difference)) return false;
            lastTicks_ += static_cast<Ticks>(difference);
            item.value = lastTicks_;
            return true;
        }
        case ReplayOp::Wall: {
            std::int64_t difference = 0;
            if (!getSigned(difference) || difference < -MostWallStep || difference > MostWallStep) return false;
            lastWall_ += difference;
            item.value = lastWall_;
            return true;
        }
        case ReplayOp::Pointer: {
            std::int64_t dx = 0;
            std::int64_t dy = 0;
            // Both steps are checked before either is added, so a damaged y does not leave
            // lastPoint_ half moved.
            if (!getSigned(dx) || !getSigned(dy) || !withinPointerRange(lastPoint_.x, dx) ||
                !withinPointerRange(lastPoint_.y, dy)) {
                return false;
            }
            lastPoint_.x += static_cast<int>(dx);
            lastPoint_.y += static_cast<int>(dy);
            item.point = lastPoint_;
            return true;
        }
        case ReplayOp::Event: return getEvent(item.event);
        case ReplayOp::Frame: {
            std::uint8_t low = 0;
            std::uint8_t high = 0;
            if (!getByte(low) || !getByte(high)) return false;
            item.value = low | high << 8;
            return true;
        }
    }
    // Reached by a byte that is no op, zero included.
    return false;
}
