/*
 * Turns JSON text into JsonValue trees and back, and compares such trees. Parsing runs a single
 * cursor over the text: the first character of a value picks the method that reads it, arrays and
 * objects call back into the same choice for their elements, and the first failure records a
 * message and unwinds through false returns. Writing walks the tree recursively and appends to one
 * output string. Both directions agree on numbers: a finite double written here reads back as the
 * same value, with -0 becoming 0.
 */
#include "Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// Beyond 2^53 a double no longer holds every whole number, so such values are
// written with an exponent like any other.
constexpr double LargestExactWhole = 9007199254740992.0;
// Seventeen significant digits are enough to tell any two doubles apart, so the search in
// formatNumber needs to go no further.
constexpr int MostSignificantDigits = 17;
// Nesting deeper than this is surely a typo, and would only eat the stack.
constexpr int DeepestNesting = 64;

// The size limit also keeps the "%.0f" text short: at most 16 digits and a sign, well inside
// formatNumber's buffer.
bool isWhole(double value) { return std::floor(value) == value && std::fabs(value) <= LargestExactWhole; }

// Quotes, backslashes and control characters are escaped, which readString needs to take the text
// back. Bytes from 0x80 up pass through unchanged, so UTF-8 text stays as it is.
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
                // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be
                // negative there and wrongly count as a control character.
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

// Appends to out instead of returning a string, so nested values build one text without copies at
// each level. Members come out in stored order, so equal objects can still give different texts.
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

// Picks the shortest UTF-8 form: the lead byte carries the top bits and each following byte six
// more under the mark 0x80. For example 0xE9 takes two bytes: 0xC0 | 3 gives 0xC3, and 0x80 | 0x29
// gives 0xA9.
void appendUtf8(std::string& out, unsigned codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Returns -1 for anything that is not a hex digit, which readHexQuad turns into a failure.
int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Recursive descent over one text; every read* leaves pos_ after what it read.
class JsonReader {
public:
    // Keeps a reference to text, so the string must outlive the reader and stay unchanged while it
    // reads.
    explicit JsonReader(const std::string& text) : text_(text) {}

    // Sets error only on failure. By then value may already hold the part that was read, so
    // callers should use it only after true.
    bool readDocument(JsonValue& value, std::string& error) {
        skipSpace();
        bool ok = readValue(value, 0);
        if (ok) {
            skipSpace();
            if (pos_ != text_.size()) ok = fail("unexpected text after the value");
        }
        if (!ok) error = error_;
        return ok;
    }

private:
    // Numbers and literals need no depth of their own; the containers pass depth + 1 for what they
    // hold. The outermost value has depth 0, so depth 64 is still accepted and 65 is refused.
    bool readValue(JsonValue& value, int depth) {
        if (depth > DeepestNesting) return fail("nested too deeply");
        if (pos_ >= text_.size()) return fail("a value is missing");
        const char c = text_[pos_];
        if (c == '{') return readObject(value, depth);
        if (c == '[') return readArray(value, depth);
        if (c == '"') {
            std::string text;
            if (!readString(text)) return false;
            value = JsonValue::string(std::move(text));
            return true;
        }
        if (c == '-' || (c >= '0' && c <= '9')) return readNumber(value);
        return readLiteral(value);
    }

    // Called with pos_ on the opening brace. The empty object is settled before the loop, so
    // inside it a name is required each time: {"a":1,} fails after the comma.
    bool readObject(JsonValue& value, int depth) {
        value = JsonValue::object();
        ++pos_;
        skipSpace();
        if (consume('}')) return true;
        for (;;) {
            skipSpace();
            if (pos_ >= text_.size() || text_[pos_] != '"') return fail("a member name in quotes is expected");
            std::string name;
            if (!readString(name)) return false;
            // Checked before the value is read, since addMember itself accepts repeats, while
            // member() and the comparison of objects count on unique names.
            if (value.member(name) != nullptr) return fail("member \"" + name + "\" is given twice");
            skipSpace();
            if (!consume(':')) return fail("':' is expected after a member name");
            skipSpace();
            JsonValue memberValue;
            if (!readValue(memberValue, depth + 1)) return false;
            value.addMember(std::move(name), std::move(memberValue));
            skipSpace();
            if (consume('}')) return true;
            if (!consume(',')) return fail("',' or '}' is expected");
        }
    }

    // Works like readObject: after a comma another value must follow, so [1,] fails when readValue
    // meets the closing bracket.
    bool readArray(JsonValue& value, int depth) {
        value = JsonValue::array();
        ++pos_;
        skipSpace();
        if (consume(']')) return true;
        for (;;) {
            skipSpace();
            JsonValue item;
            if (!readValue(item, depth + 1)) return false;
            value.append(std::move(item));
            skipSpace();
            if (consume(']')) return true;
            if (!consume(',')) return fail("',' or ']' is expected");
        }
    }

    // Appends the decoded text to out, without the quotes. Running out of text before the closing
    // quote is a failure, not an early end.
    bool readString(std::string& out) {
        ++pos_;  // the opening quote
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') return true;
            // A raw line break or tab is refused here; it has to be written as an escape such as
            // \n or \t.
            if (static_cast<unsigned char>(c) < 0x20)
                return fail("a control character inside a string must be escaped");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (!readEscape(out)) return false;
        }
        return fail("the string has no closing quote");
    }

    // Called just after the backslash, which can be the last character of the text, hence the
    // check for the end first.
    bool readEscape(std::string& out) {
        if (pos_ >= text_.size()) return fail("the string ends inside an escape");
        const char c = text_[pos_++];
        switch (c) {
            case '"': out += '"'; return true;
            case '\\': out += '\\'; return true;
            case '/': out += '/'; return true;
            case 'b': out += '\b'; return true;
            case 'f': out += '\f'; return true;
            case 'n': out += '\n'; return true;
            case 'r': out += '\r'; return true;
            case 't': out += '\t'; return true;
            case 'u': return readUnicodeEscape(out);
            default: return fail(std::string("unknown escape \\") + c);
        }
    }

    // Reads exactly four digits, so value ends between 0 and 0xFFFF. The length is checked up
    // front, which lets the loop index the text without testing for the end each time.
    bool readHexQuad(unsigned& value) {
        if (pos_ + 4 > text_.size()) return fail("\\u needs four hex digits");
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexDigitValue(text_[pos_++]);
            if (digit < 0) return fail("\\u needs four hex digits");
            value = value * 16 + static_cast<unsigned>(digit);
        }
        return true;
    }

    // Code points above 0xFFFF do not fit in four hex digits and are written as two escapes, a
    // high surrogate followed by a low one.
    bool readUnicodeEscape(std::string& out) {
        unsigned codePoint = 0;
        if (!readHexQuad(codePoint)) return false;
        const bool highSurrogate = codePoint >= 0xD800 && codePoint <= 0xDBFF;
        if (highSurrogate && text_.compare(pos_, 2, "\\u") == 0) {
            pos_ += 2;
            unsigned low = 0;
            if (!readHexQuad(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return fail("a lone surrogate in \\u escapes");
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, codePoint);
        return true;
    }

    // Checks the shape first and hands strtod only the checked slice, because strtod alone would
    // also accept forms such as hex numbers or "inf".
    bool readNumber(JsonValue& value) {
        const std::size_t start = pos_;
        if (text_[pos_] == '-') ++pos_;
        if (!skipDigits()) return fail("a digit is expected");
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (!skipDigits()) return fail("a digit is expected after '.'");
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            if (!skipDigits()) return fail("a digit is expected in the exponent");
        }
        const double number = std::strtod(text_.substr(start, pos_ - start).c_str(), nullptr);
        // Text like 1e999 overflows to infinity, which JSON has no way to write.
        if (!std::isfinite(number)) return fail("the number is too large");
        value = JsonValue::number(number);
        return true;
    }

    // Matches only the leading letters; in "truex" the leftover x is refused by the caller, which
    // expects a separator or the end. compare copes with a text shorter than the word: it simply
    // does not match.
    bool readLiteral(JsonValue& value) {
        if (text_.compare(pos_, 4, "true") == 0) {
            pos_ += 4;
            value = JsonValue::number(1);
            return true;
        }
        if (text_.compare(pos_, 5, "false") == 0) {
            pos_ += 5;
            value = JsonValue::number(0);
            return true;
        }
        if (text_.compare(pos_, 4, "null") == 0) {
            pos_ += 4;
            value = JsonValue();
            return true;
        }
        return fail("a JSON value is expected");
    }

    // Returns whether at least one digit was passed, so "-", "1." and "1e" are all refused by
    // readNumber.
    bool skipDigits() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
        return pos_ > start;
    }

    void skipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }

    // Moves on only when c is next; otherwise pos_ stays put, so the caller can try another
    // character.
    bool consume(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // Always returns false, so callers can report and leave in one statement. The column is the
    // byte offset of pos_ counted from 1 over the whole text; line breaks do not restart it.
    bool fail(const std::string& why) {
        error_ = "bad JSON at column " + std::to_string(pos_ + 1) + ": " + why;
        return false;
    }

    const std::string& text_;
    std::size_t pos_ = 0;
    std::string error_;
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

// A linear search. It gives nullptr for values that are not objects, as they have no names. The
// pointer leads into items_, so adding another element can leave it dangling.
const JsonValue* JsonValue::member(const std::string& name) const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) return &items_[i];
    }
    return nullptr;
}

void JsonValue::append(JsonValue item) { items_.push_back(std::move(item)); }

// Both lists must grow together, as names_[i] belongs to items_[i]. Repeated names are not checked
// here.
void JsonValue::addMember(std::string name, JsonValue value) {
    names_.push_back(std::move(name));
    items_.push_back(std::move(value));
}

// Numbers compare exactly, with no tolerance. Values of different kinds are never equal, so the
// number 1 differs from the string "1".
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
            // With equal sizes and unique names, finding each member of a in b is enough; b cannot
            // then hold an extra one.
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i) {
                const JsonValue* other = b.member(a.nameAt(i));
                if (other == nullptr || a.at(i) != *other) return false;
            }
            return true;
    }
    return false;
}

// Zero is handled first because "%.0f" would print the negative one as "-0".
std::string formatNumber(double value) {
    if (value == 0.0) return "0";  // also -0
    if (isWhole(value)) {
        char text[32];
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    }
    char text[40];
    // Tries ever more digits until the text reads back unchanged: 0.25 gives "0.2" with one digit,
    // which is another number, then "0.25" with two, which is kept.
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

// text must not be a string held inside value, since value is overwritten while text is still
// being read.
bool parseJson(const std::string& text, JsonValue& value, std::string& error) {
    JsonReader reader(text);
    return reader.readDocument(value, error);
}
