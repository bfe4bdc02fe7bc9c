/*
 * Converts between text and JsonValue trees, and compares those trees. Reading goes through
 * parseJson, which hands a ValueBuilder to nlohmann's event parser; the builder keeps the
 * unfinished containers on a stack and leaves the finished tree in its result. Writing goes
 * through formatJson, where appendJson walks the tree recursively and appends to a single string,
 * with numbers spelled by formatNumber. In an object, names_ and items_ run in parallel, and the
 * lookup, the writer and the comparison all rely on that pairing.
 */
#include "Json.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// Beyond 2^53 a double no longer holds every whole number, so such values are
// written with an exponent like any other.
constexpr double LargestExactWhole = 9007199254740992.0;
// Seventeen significant digits are enough for any finite double to read back unchanged, so the
// search in formatNumber needs to go no further.
constexpr int MostSignificantDigits = 17;
// Nesting deeper than this is surely a typo, and would only eat the stack.
constexpr int DeepestNesting = 64;

bool isWhole(double value) { return std::floor(value) == value && std::fabs(value) <= LargestExactWhole; }

void appendEscapedString(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void appendJson(std::string& out, const JsonValue& value) {
    switch (value.kind()) {
        case JsonValue::Kind::Null: out += "null"; break;
        case JsonValue::Kind::Number: out += formatNumber(value.asNumber()); break;
        case JsonValue::Kind::String: appendEscapedString(out, value.asString()); break;
        case JsonValue::Kind::Array:
            out += '[';
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (i > 0) out += ',';
                appendJson(out, value.at(i));
            }
            out += ']';
            break;
        case JsonValue::Kind::Object:
            out += '{';
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (i > 0) out += ',';
                appendEscapedString(out, value.nameAt(i));
                out += ':';
                appendJson(out, value.at(i));
            }
            out += '}';
            break;
    }
}

// Builds the runner's value from nlohmann-json's events, with the runner's
// own rules on top: true and false are the numbers 1 and 0 (the way the
// game's flags are shown), every number is a double, a member named twice is
// refused (it would hide a typo), and so is nesting past DeepestNesting.
class ValueBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return put(JsonValue()); }
    bool boolean(bool value) override { return put(JsonValue::number(value ? 1 : 0)); }
    // Whole numbers past 2^53 are rounded here: 9007199254740993 is stored as 9007199254740992.
    bool number_integer(number_integer_t value) override { return put(JsonValue::number(static_cast<double>(value))); }
    bool number_unsigned(number_unsigned_t value) override {
        return put(JsonValue::number(static_cast<double>(value)));
    }
    bool number_float(number_float_t value, const string_t&) override { return put(JsonValue::number(value)); }
    bool string(string_t& text) override { return put(JsonValue::string(std::move(text))); }
    bool binary(binary_t&) override { return refuse("binary values are not JSON text"); }
    bool start_object(std::size_t) override { return open(JsonValue::object()); }
    bool key(string_t& name) override {
        // The value of each earlier member was added before this event arrives, so looking in the
        // innermost open object finds every name it already has.
        if (open_.back().member(name) != nullptr) return refuse("member \"" + name + "\" is given twice");
        names_.push_back(std::move(name));
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(JsonValue::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& problem) override {
        return refuse(problem.what());
    }

    JsonValue result;
    std::string error;

private:
    // Every value, a container too, sits inside the containers open so far.
    bool deepEnough() const { return open_.size() <= static_cast<std::size_t>(DeepestNesting); }

    // Gives a finished value its place: the result when nothing is open, otherwise the innermost
    // container. In {"a":{"b":1}} names_ holds a, then a and b; the 1 takes b, and closing the
    // inner object puts it under a.
    bool put(JsonValue value) {
        if (!deepEnough()) return refuse("nested too deeply");
        if (open_.empty()) {
            result = std::move(value);
        } else if (open_.back().isObject()) {
            open_.back().addMember(std::move(names_.back()), std::move(value));
            names_.pop_back();
        } else {
            open_.back().append(std::move(value));
        }
        return true;
    }
    bool open(JsonValue container) {
        if (!deepEnough()) return refuse("nested too deeply");
        open_.push_back(std::move(container));
        return true;
    }
    bool close() {
        // The container must leave the stack before put runs, or it would be added to itself. With
        // it gone, the depth check sees the same count as when it was opened, so it passes again.
        JsonValue done = std::move(open_.back());
        open_.pop_back();
        return put(std::move(done));
    }
    // Returning false makes the parser stop. The first reason is kept, so a later call cannot
    // replace it.
    bool refuse(const std::string& why) {
        if (error.empty()) error = "bad JSON: " + why;
        return false;
    }

    std::vector<JsonValue> open_;
    std::vector<std::string> names_;
};

}  // namespace

JsonValue JsonValue::number(double value) {
    JsonValue v;
    v.kind_ = Kind::Number;
    v.number_ = value;
    return v;
}

JsonValue JsonValue::string(std::string text) {
    JsonValue v;
    v.kind_ = Kind::String;
    v.text_ = std::move(text);
    return v;
}

JsonValue JsonValue::array() {
    JsonValue v;
    v.kind_ = Kind::Array;
    return v;
}

JsonValue JsonValue::object() {
    JsonValue v;
    v.kind_ = Kind::Object;
    return v;
}

// Scans in order and returns the first match. The pointer goes into items_, so adding another
// member may leave it dangling.
const JsonValue* JsonValue::member(const std::string& name) const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) return &items_[i];
    }
    return nullptr;
}

void JsonValue::append(JsonValue item) { items_.push_back(std::move(item)); }

// Both vectors must grow together. Duplicate names are not checked here; for parsed text
// ValueBuilder::key has done that.
void JsonValue::addMember(std::string name, JsonValue value) {
    names_.push_back(std::move(name));
    items_.push_back(std::move(value));
}

bool operator==(const JsonValue& a, const JsonValue& b) {
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case JsonValue::Kind::Null: return true;
        case JsonValue::Kind::Number: return a.asNumber() == b.asNumber();
        case JsonValue::Kind::String: return a.asString() == b.asString();
        case JsonValue::Kind::Array:
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (a.at(i) != b.at(i)) return false;
            }
            return true;
        case JsonValue::Kind::Object:
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i) {
                // Looking up a's names in b is enough because the sizes match, provided that no
                // name occurs twice in an object.
                const JsonValue* other = b.member(a.nameAt(i));
                if (other == nullptr || a.at(i) != *other) return false;
            }
            return true;
    }
    return false;
}

std::string formatNumber(double value) {
    if (value == 0.0) return "0";  // also -0
    if (isWhole(value)) {
        char text[32];
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    }
    char text[40];
    // Tries ever more digits until the text reads back as the same double: 0.125 gives 0.1, then
    // 0.12, then 0.125, and stops there.
    for (int digits = 1; digits <= MostSignificantDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

std::string formatJson(const JsonValue& value) {
    std::string out;
    appendJson(out, value);
    return out;
}

bool parseJson(const std::string& text, JsonValue& value, std::string& error) {
    ValueBuilder builder;
    // The parser also reports anything but white space after the value, so "1 2" fails. On failure
    // the caller's value is left untouched.
    if (!nlohmann::json::sax_parse(text, &builder)) {
        error = builder.error.empty() ? "bad JSON" : builder.error;
        return false;
    }
    value = std::move(builder.result);
    return true;
}
