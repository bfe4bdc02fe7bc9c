/*
 * Turns the state of the game into a flat list of whole numbers and back. Both directions walk
 * visitGameFields, and the list holds no names, so a value is known only by its place: changing
 * the order or number of fields changes what an older list means. takeSnapshot collects with
 * Taker; restoreSnapshot walks twice with Visitor, first to check every value and then to write
 * them.
 */
#include "replay/GameSnapshot.h"

#include "replay/GameFields.h"

#include <cstring>

namespace {

// Keeps the exact bits instead of a rounded number: 1.0f becomes 1065353216. Going through an
// unsigned type keeps the result from 0 up, as Visitor::real expects.
std::int64_t floatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The value must already fit 32 bits; the cast would drop anything higher.
float bitsToFloat(std::int64_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    float result = 0;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

// Ignores paths and ranges: values are taken as they stand and judged only on restoring.
class Taker {
public:
    template <typename Field>
    void number(const FieldPath&, Field& field, std::int64_t, std::int64_t) {
        values.push_back(static_cast<std::int64_t>(field));
    }
    void tileKind(const FieldPath&, TileKind& kind) { values.push_back(kind); }
    void tileKind(const FieldPath&, Tile& tile) { values.push_back(tile.kind()); }
    void real(const FieldPath&, float& field) { values.push_back(floatBits(field)); }
    // Words first, then front, then rear: Visitor::generator reads them in this same order.
    void generator(const FieldPath&) {
        const GeneratorState state = saveGeneratorState();
        values.insert(values.end(), state.words.begin(), state.words.end());
        values.push_back(state.front);
        values.push_back(state.rear);
    }

    SnapshotValues values;
};

// Walks the snapshot in step with the fields of the game's one list
// (GameFields.h); the visitors below differ only in what they do with each value.
class Walker {
public:
    explicit Walker(const SnapshotValues& values) : values_(values) {}

    // The first problem sticks: from then on every call returns false and uses up no value, so the
    // message names the first bad field. A pace of -5, for example, gives "game.pace holds -5".
    bool take(const FieldPath& path, std::int64_t least, std::int64_t most, std::int64_t& value) {
        if (!problem.empty()) return false;
        if (at_ >= values_.size()) {
            problem = "the saved game ends early, at " + path.text();
            return false;
        }
        value = values_[at_++];
        if (value >= least && value <= most) return true;
        problem = path.text() + " holds " + std::to_string(value);
        return false;
    }
    // Call it after the whole walk. A list that is too short has been caught by take; this finds
    // one that is too long.
    bool finishedExactly() {
        if (problem.empty() && at_ != values_.size()) problem = "the saved game holds more than this game keeps";
        return problem.empty();
    }

    std::string problem;

private:
    // Only a reference, so the list must outlive the walker.
    const SnapshotValues& values_;
    std::size_t at_ = 0;
};

// With put false it only checks; with put true it writes every field.
class Visitor {
public:
    Visitor(const SnapshotValues& values, bool put) : walker(values), put_(put) {}

    template <typename Field>
    void number(const FieldPath& path, Field& field, std::int64_t least, std::int64_t most) {
        std::int64_t value = 0;
        if (walker.take(path, least, most, value) && put_) field = static_cast<Field>(value);
    }
    void tileKind(const FieldPath& path, TileKind& kind) {
        std::int64_t value = 0;
        if (takeTileKind(path, value) && put_) kind = static_cast<TileKind>(value);
    }
    void tileKind(const FieldPath& path, Tile& tile) {
        std::int64_t value = 0;
        if (takeTileKind(path, value) && put_) tile.setKind(static_cast<TileKind>(value));
    }
    void real(const FieldPath& path, float& field) {
        std::int64_t value = 0;
        if (walker.take(path, 0, highestOf<std::uint32_t>(), value) && put_) field = bitsToFloat(value);
    }
    void generator(const FieldPath& path) {
        // Gathered here in full first, because the generator is restored as a whole and not word
        // by word.
        GeneratorState state;
        std::int64_t value = 0;
        for (std::int32_t& word : state.words) {
            if (walker.take(path, lowestOf<std::int32_t>(), highestOf<std::int32_t>(), value))
                word = static_cast<std::int32_t>(value);
        }
        // The pointers run over the words after the first.
        if (walker.take(path, 0, GeneratorStateWords - 2, value)) state.front = static_cast<std::int32_t>(value);
        if (walker.take(path, 0, GeneratorStateWords - 2, value)) state.rear = static_cast<std::int32_t>(value);
        // On the checking walk put_ is false, so the generator is left untouched.
        if (put_ && walker.problem.empty() && !restoreGeneratorState(state))
            walker.problem = path.text() + " is not a generator's state";
    }

    Walker walker;

private:
    // Tests the range first, so that the cast cannot change the value, and then whether it is a
    // kind at all. A refusal is stored in the walker and so stops the rest of the walk.
    bool takeTileKind(const FieldPath& path, std::int64_t& value) {
        if (!walker.take(path, lowestOf<TileKind>(), highestOf<TileKind>(), value)) return false;
        // In TileKind's range by now.
        if (isTileKind(static_cast<TileKind>(value))) return true;
        walker.problem = path.text() + " holds " + std::to_string(value);
        return false;
    }

    bool put_;
};

}  // namespace

SnapshotValues takeSnapshot() {
    Taker taker;
    visitGameFields(taker);
    return taker.values;
}

bool restoreSnapshot(const SnapshotValues& values, std::string& problem) {
    // This walk writes nothing, so a list with a value out of range or of the wrong length is
    // refused before any field has changed.
    Visitor checker(values, false);
    visitGameFields(checker);
    if (!checker.walker.finishedExactly()) {
        problem = checker.walker.problem;
        return false;
    }
    // A new visitor, because the first one's walker already stands at the end of the list.
    Visitor putter(values, true);
    visitGameFields(putter);
    return true;
}
