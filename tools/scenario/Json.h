#pragma once
// A deliberately small JSON value with its reader and writer. The scenario
// state is only numbers, strings and fixed arrays or objects of them, so this
// covers exactly that: no streaming, no comments, no big-integer tricks.
// Numbers are doubles, which hold every int32 and uint32 field exactly. The
// reader is Debian's nlohmann-json under the runner's own rules (parseJson).
#include <cstddef>
#include <string>
#include <vector>

class JsonValue {
public:
    enum class Kind { Null, Number, String, Array, Object };

    JsonValue() = default;
    static JsonValue number(double value);
    static JsonValue string(std::string text);
    static JsonValue array();
    static JsonValue object();

    Kind kind() const { return kind_; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isString() const { return kind_ == Kind::String; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isObject() const { return kind_ == Kind::Object; }

    double asNumber() const { return number_; }
    const std::string& asString() const { return text_; }

    // Arrays and objects: their elements, in order (an object's values).
    std::size_t size() const { return items_.size(); }
    const JsonValue& at(std::size_t index) const { return items_[index]; }
    // Objects: the name of the member at index.
    const std::string& nameAt(std::size_t index) const { return names_[index]; }
    // Objects: the member called name, or nullptr.
    const JsonValue* member(const std::string& name) const;

    void append(JsonValue item);
    void addMember(std::string name, JsonValue value);

private:
    Kind kind_ = Kind::Null;
    double number_ = 0.0;
    std::string text_;
    // Objects keep their members in the order written: names_[i] names items_[i].
    std::vector<JsonValue> items_;
    std::vector<std::string> names_;
};

// Structural equality; objects are equal when they hold the same names with
// equal values, whatever the order.
bool operator==(const JsonValue& a, const JsonValue& b);
inline bool operator!=(const JsonValue& a, const JsonValue& b) { return !(a == b); }

// Compact, one line, no spaces.
std::string formatJson(const JsonValue& value);

// The shortest decimal text that reads back as exactly this double; whole
// numbers without a fraction.
std::string formatNumber(double value);

// Reads text as one JSON value with nothing but white space around it.
// true/false read as the numbers 1/0, the way the game's flags are shown; a
// member named twice and nesting past 64 levels are refused. On failure
// returns false and error says what and where.
bool parseJson(const std::string& text, JsonValue& value, std::string& error);
