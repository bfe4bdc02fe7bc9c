#pragma once
// The state a scenario can read and write, as a tree of named fields. Each
// leaf knows how to read its field, how to write it and which values fit, so
// `dump`, `set` and `expect` all go through one table instead of a chain of
// ifs over path names.
#include "Json.h"

#include <functional>
#include <string>
#include <vector>

// One step of a state path such as "release.balls[0][3].x": a member name,
// or an index when name is empty.
struct PathStep {
    std::string name;
    int index = 0;
    bool isIndex() const { return name.empty(); }
};
using StatePath = std::vector<PathStep>;

// Reads "a.b[3].c"; false with the reason when text is no such path.
bool parseStatePath(const std::string& text, StatePath& path, std::string& error);

// Finds the value at path inside a read state; false with the reason when the
// path leads nowhere.
bool findInValue(const JsonValue& root, const StatePath& path, JsonValue& found, std::string& error);

// Says why a number cannot be written into a field; "" when it fits.
using NumberCheck = std::function<std::string(double)>;

// A whole number from lowest to highest, both included.
NumberCheck wholeNumberFrom(double lowest, double highest);
// Any finite number: for the one float field.
NumberCheck anyNumber();

class StateNode {
public:
    using NumberReader = std::function<double()>;
    using NumberWriter = std::function<void(double)>;
    using ValueReader = std::function<JsonValue()>;

    // A number field.
    static StateNode number(NumberReader read, NumberWriter write, NumberCheck check);
    // A field that can be looked at but not set (the sound log, the tune).
    static StateNode readOnly(ValueReader read);
    // A fixed-length array of fields.
    static StateNode list(std::vector<StateNode> elements);
    // An object of named fields; add them with addMember, in print order.
    static StateNode record();
    void addMember(std::string name, StateNode node);

    JsonValue read() const;

    // The node that path leads to, for writing; nullptr with the reason when
    // there is none or it cannot be written.
    const StateNode* findWritable(const StatePath& path, std::string& error) const;

    // "" when value can be written here; otherwise the reason. An object
    // names some of a record's fields; an array gives every element.
    std::string check(const JsonValue& value) const;
    // Writes a value that check accepted.
    void write(const JsonValue& value) const;

private:
    enum class Shape { Number, ReadOnly, List, Record };

    // The field or element a step names, or nullptr.
    const StateNode* child(const PathStep& step) const;
    std::string checkNumber(const JsonValue& value) const;
    std::string checkList(const JsonValue& value) const;
    std::string checkRecord(const JsonValue& value) const;

    Shape shape_ = Shape::Record;
    NumberReader readNumber_;
    NumberWriter writeNumber_;
    NumberCheck checkNumber_;
    ValueReader readValue_;
    std::vector<StateNode> children_;
    // Records: names_[i] names children_[i].
    std::vector<std::string> names_;
};
