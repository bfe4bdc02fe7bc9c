/*
 * Turns path text into steps and follows them through two parallel trees: a plain JSON value that
 * has already been read, and the node tree whose leaves call back to fetch or store the live
 * numbers. Reading builds a fresh JSON value by recursion, so looking something up in it needs no
 * nodes. Writing takes three steps in order: find the node, check the whole value against it, then
 * write, since the write itself tests nothing. Failures come back as text, and an empty string
 * from a check means the value fits.
 */
#include "StateTree.h"

#include <cctype>
#include <cmath>
#include <utility>

namespace {

// Large enough for any index into the state, small enough to never overflow.
constexpr int LargestIndex = 1000000;

// The cast matters because isalnum is undefined for a negative char, which a byte above 127 can
// be.
bool isNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Never adds an empty name, because an empty name would mark the step as an index. A name may
// start with a digit.
bool readName(const std::string& text, std::size_t& pos, StatePath& path) {
    const std::size_t start = pos;
    while (pos < text.size() && isNameCharacter(text[pos])) ++pos;
    if (pos == start) return false;
    path.push_back(PathStep{text.substr(start, pos - start), 0});
    return true;
}

// Expects pos to be on the opening bracket. On failure pos may stay in the middle of the text, so
// the caller has to give up.
bool readIndex(const std::string& text, std::size_t& pos, StatePath& path) {
    ++pos;  // '['
    const std::size_t start = pos;
    int index = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) != 0) {
        index = index * 10 + (text[pos] - '0');
        // Testing after each digit keeps the next multiplication in range: index is at most
        // 1000000 before it, so the largest result is 10000009.
        if (index > LargestIndex) return false;
        ++pos;
    }
    // Refuses "[]", an index that is never closed, and anything but digits, such as "[-1]" or
    // "[1x]".
    if (pos == start || pos >= text.size() || text[pos] != ']') return false;
    ++pos;
    path.push_back(PathStep{"", index});
    return true;
}

std::string describeStep(const PathStep& step) {
    return step.isIndex() ? "element [" + std::to_string(step.index) + "]" : "field \"" + step.name + "\"";
}

// The first count steps of a path as a script writes them; "the state" for none.
std::string describePath(const StatePath& path, std::size_t count) {
    if (count == 0) return "the state";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (path[i].isIndex()) {
            text += "[" + std::to_string(path[i].index) + "]";
        } else {
            // The dot goes only before a name that is not the first step, so release, balls, 0, x
            // gives "release.balls[0].x".
            text += (i > 0 ? "." : "") + path[i].name;
        }
    }
    return text;
}

}  // namespace

// On failure path may hold the steps read so far.
bool parseStatePath(const std::string& text, StatePath& path, std::string& error) {
    path.clear();
    std::size_t pos = 0;
    bool expectName = true;
    while (pos < text.size()) {
        bool ok = false;
        // Only the first step may be a bare name. Later ones need a bracket or a dot, so "[0]",
        // "a..b", "a." and "a[0]b" are all refused.
        if (expectName) {
            ok = readName(text, pos, path);
        } else if (text[pos] == '[') {
            ok = readIndex(text, pos, path);
        } else if (text[pos] == '.') {
            ++pos;
            ok = readName(text, pos, path);
        }
        if (!ok) {
            error = "\"" + text + "\" is not a state path (like game.pace or release.balls[0][3].x)";
            return false;
        }
        expectName = false;
    }
    if (path.empty()) {
        error = "a state path is missing";
        return false;
    }
    return true;
}

// An empty path finds root itself. found is assigned only on success.
bool findInValue(const JsonValue& root, const StatePath& path, JsonValue& found, std::string& error) {
    const JsonValue* at = &root;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const PathStep& step = path[i];
        const JsonValue* next = nullptr;
        if (step.isIndex()) {
            const bool inside = at->isArray() && static_cast<std::size_t>(step.index) < at->size();
            if (inside) next = &at->at(static_cast<std::size_t>(step.index));
        } else if (at->isObject()) {
            next = at->member(step.name);
        }
        if (next == nullptr) {
            // Names the step that failed and the part that was reached: for release.balls[9] with
            // too few balls it says no element [9] in release.balls.
            error = "no " + describeStep(step) + " in " + describePath(path, i);
            return false;
        }
        at = next;
    }
    found = *at;
    return true;
}

NumberCheck wholeNumberFrom(double lowest, double highest) {
    return [lowest, highest](double value) -> std::string {
        // NaN fails the first comparison because it equals nothing, itself included.
        if (std::floor(value) == value && value >= lowest && value <= highest) return "";
        return "a whole number from " + formatNumber(lowest) + " to " + formatNumber(highest) + " is expected";
    };
}

NumberCheck anyNumber() {
    return [](double value) -> std::string { return std::isfinite(value) ? "" : "a finite number is expected"; };
}

StateNode StateNode::number(NumberReader read, NumberWriter write, NumberCheck check) {
    StateNode node;
    node.shape_ = Shape::Number;
    node.readNumber_ = std::move(read);
    node.writeNumber_ = std::move(write);
    node.checkNumber_ = std::move(check);
    return node;
}

StateNode StateNode::readOnly(ValueReader read) {
    StateNode node;
    node.shape_ = Shape::ReadOnly;
    node.readValue_ = std::move(read);
    return node;
}

StateNode StateNode::list(std::vector<StateNode> elements) {
    StateNode node;
    node.shape_ = Shape::List;
    node.children_ = std::move(elements);
    return node;
}

StateNode StateNode::record() { return StateNode(); }

// Both lists grow together, which keeps names_[i] matched to children_[i]. If a name is added
// twice, child() finds the first.
void StateNode::addMember(std::string name, StateNode node) {
    names_.push_back(std::move(name));
    children_.push_back(std::move(node));
}

JsonValue StateNode::read() const {
    switch (shape_) {
        case Shape::Number: return JsonValue::number(readNumber_());
        case Shape::ReadOnly: return readValue_();
        case Shape::List: {
            JsonValue value = JsonValue::array();
            for (const StateNode& element : children_) value.append(element.read());
            return value;
        }
        case Shape::Record: {
            JsonValue value = JsonValue::object();
            for (std::size_t i = 0; i < children_.size(); ++i) value.addMember(names_[i], children_[i].read());
            return value;
        }
    }
    return JsonValue();
}

// A JSON key "" becomes an index step here, and a record answers that with nullptr, so checkRecord
// reports it as an unknown field.
const StateNode* StateNode::child(const PathStep& step) const {
    if (step.isIndex()) {
        const bool inside = shape_ == Shape::List && static_cast<std::size_t>(step.index) < children_.size();
        return inside ? &children_[static_cast<std::size_t>(step.index)] : nullptr;
    }
    if (shape_ == Shape::Record) {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (names_[i] == step.name) return &children_[i];
        }
    }
    return nullptr;
}

const StateNode* StateNode::findWritable(const StatePath& path, std::string& error) const {
    const StateNode* at = this;
    // Stops at a read-only node even when steps remain, so a path going inside one is told that it
    // can only be read, not that the field is missing.
    for (std::size_t i = 0; i < path.size() && at->shape_ != Shape::ReadOnly; ++i) {
        at = at->child(path[i]);
        if (at == nullptr) {
            error = "no " + describeStep(path[i]) + " in " + describePath(path, i);
            return nullptr;
        }
    }
    if (at->shape_ == Shape::ReadOnly) {
        error = "this part of the state can only be read";
        return nullptr;
    }
    return at;
}

std::string StateNode::checkNumber(const JsonValue& value) const {
    if (!value.isNumber()) return "a number is expected";
    return checkNumber_(value.asNumber());
}

std::string StateNode::checkList(const JsonValue& value) const {
    if (!value.isArray()) return "an array is expected";
    if (value.size() != children_.size()) {
        return "an array of " + std::to_string(children_.size()) + " elements is expected";
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const std::string why = children_[i].check(value.at(i));
        if (!why.empty()) return "element [" + std::to_string(i) + "]: " + why;
    }
    return "";
}

// Fields the object leaves out are not checked, so an empty object is accepted.
std::string StateNode::checkRecord(const JsonValue& value) const {
    if (!value.isObject()) return "an object is expected";
    for (std::size_t i = 0; i < value.size(); ++i) {
        const StateNode* field = child(PathStep{value.nameAt(i), 0});
        if (field == nullptr) return "there is no field \"" + value.nameAt(i) + "\" to set here";
        const std::string why = field->check(value.at(i));
        if (!why.empty()) return "field \"" + value.nameAt(i) + "\": " + why;
    }
    return "";
}

// Goes through the whole value before anything is stored, so a bad last element is found while the
// earlier ones are still unwritten.
std::string StateNode::check(const JsonValue& value) const {
    switch (shape_) {
        case Shape::Number: return checkNumber(value);
        case Shape::ReadOnly: return "this part of the state can only be read";
        case Shape::List: return checkList(value);
        case Shape::Record: return checkRecord(value);
    }
    return "";
}

// Needs a value that check() accepted on this same node: a short array or an unknown field name is
// not caught here, and child() would return nullptr. It can be const because the numbers are
// stored through the callbacks, not in the node.
void StateNode::write(const JsonValue& value) const {
    switch (shape_) {
        case Shape::Number: writeNumber_(value.asNumber()); break;
        case Shape::ReadOnly: break;
        case Shape::List:
            for (std::size_t i = 0; i < children_.size(); ++i) children_[i].write(value.at(i));
            break;
        case Shape::Record:
            // Only the fields the object names; the others keep their values.
            for (std::size_t i = 0; i < value.size(); ++i) child(PathStep{value.nameAt(i), 0})->write(value.at(i));
            break;
    }
}
