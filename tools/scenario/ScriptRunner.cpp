#include "ScriptRunner.h"

#include "ScenarioFiles.h"

#include "app/Display.h"
#include "app/KeptSettings.h"
#include "app/Shell.h"
#include "base/Pointer.h"
#include "base/Random.h"
#include "base/ShellState.h"
#include "base/Singletons.h"
#include "game/Game.h"
#include "gfx/Pixels.h"
#include "gfx/Present.h"
#include "gfx/Rgb565.h"
#include "gfx/SurfaceHandle.h"
#include "input/KeyBindings.h"
#include "menu/Menu.h"
#include "online/OnlinePlay.h"
#include "platform/TextSpaces.h"
#include "tutorial/FirstStepsStart.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// A line the runner cannot carry out; the runner adds the file and line.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An expect that did not hold; the message is "expect ... : actual VALUE".
class ExpectFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `frames` gives up when the frame timer stays silent this long: a stopped
// timer would otherwise keep the runner busy for ever.
constexpr Ticks LongestWaitForFrame = 60000;
// Upper bound for the arguments of `wait` and `clock`.
constexpr Ticks LargestTick = std::numeric_limits<Ticks>::max();
constexpr long long LargestCount = std::numeric_limits<int>::max();
constexpr int ColourComponents = 3;
constexpr double LargestColourComponent = 255;

struct KeyName {
    const char* name;
    SDLKey key;
    // The modifier keys held with it.
    SDLMod mod;
};

// Searched before SDL's own key names, so these spellings win. An entry with a modifier sends it
// inside the key event; no separate event for the Alt key is made.
constexpr KeyName KeyNames[] = {
    {"return", SDLK_RETURN, KMOD_NONE},
    {"escape", SDLK_ESCAPE, KMOD_NONE},
    {"e", SDLK_e, KMOD_NONE},
    {"q", SDLK_q, KMOD_NONE},
    {"r", SDLK_r, KMOD_NONE},
    {"up", SDLK_UP, KMOD_NONE},
    {"down", SDLK_DOWN, KMOD_NONE},
    {"left", SDLK_LEFT, KMOD_NONE},
    {"right", SDLK_RIGHT, KMOD_NONE},
    {"f1", SDLK_F1, KMOD_NONE},
    {"f2", SDLK_F2, KMOD_NONE},
    {"f3", SDLK_F3, KMOD_NONE},
    {"f4", SDLK_F4, KMOD_NONE},
    {"f5", SDLK_F5, KMOD_NONE},
    {"f6", SDLK_F6, KMOD_NONE},
    {"f11", SDLK_F11, KMOD_NONE},
    {"alt+return", SDLK_RETURN, KMOD_LALT},
    {"p", SDLK_p, KMOD_NONE},
    {"pause", SDLK_PAUSE, KMOD_NONE},
};

struct ButtonName {
    const char* name;
    Uint8 button;
};

constexpr ButtonName ButtonNames[] = {{"left", SDL_BUTTON_LEFT},
                                      {"right", SDL_BUTTON_RIGHT},
                                      {"wheelup", SDL_BUTTON_WHEELUP},
                                      {"wheeldown", SDL_BUTTON_WHEELDOWN}};

// `window ...`: what SDL reports when the window gains or loses the
// keyboard, the pointer, or its place on the screen.
struct WindowChange {
    const char* name;
    // 1 when the states below are gained, 0 when they are lost.
    Uint8 gain;
    // SDL's state bits; one event may carry several, as "minimised" does, which loses both the
    // active state and the keyboard focus.
    Uint8 state;
};

constexpr WindowChange WindowChanges[] = {
    {"focus-lost", 0, SDL_APPINPUTFOCUS},
    {"focus-gained", 1, SDL_APPINPUTFOCUS},
    {"minimised", 0, SDL_APPACTIVE | SDL_APPINPUTFOCUS},
    {"restored", 1, SDL_APPACTIVE | SDL_APPINPUTFOCUS},
    {"mouse-left", 0, SDL_APPMOUSEFOCUS},
    {"mouse-entered", 1, SDL_APPMOUSEFOCUS},
};

struct HatName {
    const char* name;
    Uint8 value;
};

constexpr HatName HatNames[] = {
    {"centred", SDL_HAT_CENTERED},
    {"up", SDL_HAT_UP},
    {"right", SDL_HAT_RIGHT},
    {"down", SDL_HAT_DOWN},
    {"left", SDL_HAT_LEFT},
    {"up-right", SDL_HAT_RIGHTUP},
    {"down-right", SDL_HAT_RIGHTDOWN},
    {"up-left", SDL_HAT_LEFTUP},
    {"down-left", SDL_HAT_LEFTDOWN},
};

constexpr long long LargestButtonNumber = 255;
constexpr long long LargestPadAxis = 255;

// The comparisons of `expect`; the ordering ones take numbers only.
enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

struct ComparisonName {
    const char* name;
    Comparison comparison;
};

constexpr ComparisonName ComparisonNames[] = {
    {"==", Comparison::Equal},       {"!=", Comparison::NotEqual}, {"<", Comparison::Less},
    {"<=", Comparison::LessOrEqual}, {">", Comparison::Greater},   {">=", Comparison::GreaterOrEqual},
};

// '#' starts a comment, except inside a quoted string (a file's text may
// well hold one).
std::string withoutComment(const std::string& text) {
    // Tracks whether the scan stands between two quotes. A string that is never closed keeps this
    // true, so a '#' after it stays in the line.
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString && c == '\\') {
            // Steps over the escaped character, so that \" inside a string does not end it.
            ++i;
        } else if (c == '"') {
            inString = !inString;
        } else if (c == '#' && !inString) {
            // `set a = "x#y" # note` is cut at the second '#', since the first lies inside the
            // quotes. The space left at the end is trimmed by runLine.
            return text.substr(0, i);
        }
    }
    return text;
}

// The four ordering comparisons call asNumber on both sides, so callers must make sure beforehand
// that both are numbers. Equality works on values of other kinds too, such as the colour arrays.
bool holds(Comparison comparison, const JsonValue& actual, const JsonValue& expected) {
    switch (comparison) {
        case Comparison::Equal: return actual == expected;
        case Comparison::NotEqual: return actual != expected;
        case Comparison::Less: return actual.asNumber() < expected.asNumber();
        case Comparison::LessOrEqual: return actual.asNumber() <= expected.asNumber();
        case Comparison::Greater: return actual.asNumber() > expected.asNumber();
        case Comparison::GreaterOrEqual: return actual.asNumber() >= expected.asNumber();
    }
    return false;
}

Comparison comparisonNamed(const std::string& name) {
    for (const ComparisonName& entry : ComparisonNames) {
        if (name == entry.name) return entry.comparison;
    }
    throw ScriptError("\"" + name + "\" is not a comparison (==, !=, <, <=, >, >=)");
}

// The table's names, then any one-word name SDL gives a key ("-", "m",
// "space", "tab"), held with no modifier.
KeyName scriptKeyNamed(const std::string& name) {
    for (const KeyName& entry : KeyNames) {
        if (name == entry.name) return entry;
    }
    const SDLKey key = keyNamed(name);
    // The name stays null because the caller needs only the key and the modifier.
    if (key != SDLK_UNKNOWN) return KeyName{nullptr, key, KMOD_NONE};
    throw ScriptError("\"" + name +
                      "\" is not a key name (return, escape, e, q, r, up, down, left, right, f1 .. f6, f11, "
                      "alt+return, or a one-word name SDL gives a key: -, =, [, ], m, space, tab ...)");
}

Uint8 buttonNamed(const std::string& name) {
    for (const ButtonName& entry : ButtonNames) {
        if (name == entry.name) return entry.button;
    }
    throw ScriptError("\"" + name + "\" is not a mouse button (left, right, wheelup or wheeldown)");
}

// The reference points into a table that lives as long as the program, so callers may keep it.
const WindowChange& windowChangeNamed(const std::string& name) {
    for (const WindowChange& entry : WindowChanges) {
        if (name == entry.name) return entry;
    }
    throw ScriptError(
        "\"" + name +
        "\" is not a window change (focus-lost, focus-gained, minimised, restored, mouse-left, mouse-entered)");
}

Uint8 hatNamed(const std::string& name) {
    for (const HatName& entry : HatNames) {
        if (name == entry.name) return entry.value;
    }
    throw ScriptError("\"" + name +
                      "\" is not a d-pad direction (centred, up, right, down, left, up-right, down-right, "
                      "up-left, down-left)");
}

// Turns the parser's error text into a ScriptError, so that commands can use the value at once
// without checking for failure.
JsonValue parseJsonArgument(const std::string& text) {
    JsonValue value;
    std::string error;
    if (!parseJson(text, value, error)) throw ScriptError(error + " in " + text);
    return value;
}

StatePath parsePathArgument(const std::string& text) {
    StatePath path;
    std::string error;
    if (!parseStatePath(text, path, error)) throw ScriptError(error);
    return path;
}

// The text must be written as a JSON string: a bare word or a number is refused even where its
// meaning would be plain.
std::string parseTextArgument(const std::string& text) {
    const JsonValue value = parseJsonArgument(text);
    if (!value.isString()) throw ScriptError("a quoted string is expected, not " + text);
    return value.asString();
}

// The digits stand in quotes like any other text: "ac60" gives two bytes, "ac6" is refused for its
// odd length.
std::string parseHexArgument(const std::string& text) {
    std::string bytes;
    if (!decodeHex(parseTextArgument(text), bytes))
        throw ScriptError("an even number of hex digits is expected in " + text);
    return bytes;
}

}  // namespace

// Splits one command line into words, and hands out the rest of the line
// whole where a JSON value stands.
class LineReader {
public:
    explicit LineReader(std::string text) : text_(std::move(text)) {}

    // The next word, or "" at the end of the line.
    std::string word() {
        // Afterwards pos_ stands just behind the word. At the end of the line start equals the
        // text's length, for which substr gives an empty string and does not throw.
        skipSpace();
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !isTextSpace(text_[pos_])) ++pos_;
        return text_.substr(start, pos_ - start);
    }

    // True, with the word taken, when the next word is this one; otherwise
    // the line is left as it was.
    bool takeWord(const std::string& expected) {
        const std::size_t before = pos_;
        if (word() == expected) return true;
        pos_ = before;
        return false;
    }

    // `what` is used only for the message, as in "the key name is missing", so it should read as
    // the start of a sentence.
    std::string requireWord(const char* what) {
        std::string next = word();
        if (next.empty()) throw ScriptError(std::string(what) + " is missing");
        return next;
    }

    // Reads one word as a decimal number; both limits are themselves allowed. Callers choose
    // limits that fit the type they cast the result to.
    long long requireWhole(const char* what, long long lowest, long long highest) {
        const std::string text = requireWord(what);
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so a value left by an
        // earlier call would look like an overflow here.
        errno = 0;
        const long long value = std::strtoll(text.c_str(), &end, 10);
        // The whole word must be used up: "12x" stops at 'x' and is refused, and "x" leaves end at
        // the start because no digit was read.
        if (end == text.c_str() || *end != '\0' || errno != 0 || value < lowest || value > highest) {
            throw ScriptError(std::string(what) + " must be a whole number from " + std::to_string(lowest) + " to " +
                              std::to_string(highest) + ", not \"" + text + "\"");
        }
        return value;
    }

    // Everything left on the line.
    std::string rest(const char* what) {
        // Takes the line to its end, spaces included, so that [1, 2, 3] stays one value. Nothing
        // is left after this, so a command that ends with rest needs no requireEnd.
        skipSpace();
        std::string remaining = trimSpaces(text_.substr(pos_));
        pos_ = text_.size();
        if (remaining.empty()) throw ScriptError(std::string(what) + " is missing");
        return remaining;
    }

    // Refuses stray words, so that a mistyped or extra argument is reported and not silently
    // dropped.
    void requireEnd() {
        skipSpace();
        if (pos_ < text_.size()) throw ScriptError("unexpected \"" + text_.substr(pos_) + "\" at the end of the line");
    }

private:
    void skipSpace() {
        while (pos_ < text_.size() && isTextSpace(text_[pos_])) ++pos_;
    }

    std::string text_;
    // Index of the first character not yet handed out; it only moves forward and never passes the
    // end of the text.
    std::size_t pos_ = 0;
};

namespace {

// A point of the window: the game's own pixels in a window of factor 1.
PointerPosition requireWindowPoint(LineReader& line) {
    // The limits come from the window as it is now, so they change with `scale`. A window 640 wide
    // takes x from 0 to 639.
    const int x = static_cast<int>(line.requireWhole("x", 0, screen->w - 1));
    const int y = static_cast<int>(line.requireWhole("y", 0, screen->h - 1));
    return PointerPosition{x, y};
}

// [R, G, B] of the surface's pixel.
// The colour as the game shows it, the same on every SDL.
JsonValue colourAt(SDL_Surface* surface, PointerPosition where) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) throw ScriptError("cannot lock the surface");
    const Uint32 pixel = getPixel(surface, where.x, where.y);
    // Unlocked as soon as the raw pixel is read; the conversion below needs only that value and
    // the surface's format.
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    const rgb565::Rgb888 shown = windowColourOf(pixel, surface->format);
    JsonValue colour = JsonValue::array();
    colour.append(JsonValue::number(shown.r));
    colour.append(JsonValue::number(shown.g));
    colour.append(JsonValue::number(shown.b));
    return colour;
}

}  // namespace

ScriptRunner::ScriptRunner(std::string scriptName, std::string launchDirectory, Harness& harness,
                           const StateNode& state)
    : scriptName_(std::move(scriptName)),
      launchDirectory_(std::move(launchDirectory)),
      harness_(harness),
      state_(state) {}

int ScriptRunner::run(const std::vector<std::string>& lines) {
    // The script itself is the bottom entry; includes are stacked on top of it. Its line is 0
    // until runLines sets it.
    places_.assign(1, ScriptPlace{scriptName_, absoluteScriptPath(scriptName_, launchDirectory_), 0});
    try {
        runLines(lines);
    } catch (const ExpectFailure& failure) {
        // An exception skips the pop_back in includeCommand, so places_ still holds each script
        // that was running, and the place and chain printed here are those of the failing line.
        std::fprintf(stderr, "%s%s%s\n", failurePlace().c_str(), failure.what(), includeChain().c_str());
        return ExitExpectFailed;
    } catch (const ScriptError& error) {
        std::fprintf(stderr, "%s%s%s\n", failurePlace().c_str(), error.what(), includeChain().c_str());
        return ExitScriptError;
    }
    // Reached only when each line has run without failing. A complaint at this point belongs to no
    // single line, so it is printed with the script's name alone, and it counts as a failed
    // expect.
    const std::string unfinished = checksums_.finish();
    if (!unfinished.empty()) {
        std::fprintf(stderr, "%s: frame-checksums: %s\n", scriptName_.c_str(), unfinished.c_str());
        return ExitExpectFailed;
    }
    return ExitAllExpectsHeld;
}

// Carries out one line and returns the status run would give, with the text in message and nothing
// printed for a failure. The quit state carries over from one call to the next, and checksums are
// not finished here.
int ScriptRunner::runCommand(const std::string& text, std::string& message) {
    message.clear();
    // A command on its own has no script around it; an include it runs is
    // taken from where the runner was started.
    places_.clear();
    int status = ExitAllExpectsHeld;
    try {
        runLine(text);
    } catch (const ExpectFailure& failure) {
        message = failurePlace() + failure.what() + includeChain();
        status = ExitExpectFailed;
    } catch (const ScriptError& error) {
        message = failurePlace() + error.what() + includeChain();
        status = ExitScriptError;
    }
    // Needed after a failure inside an include, which leaves its entries on the stack. It must
    // come after the message has been built from them.
    places_.clear();
    return status;
}

void ScriptRunner::runLines(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lines count from 1. places_.back() is looked up afresh for each line: an include pushes
        // onto the vector, which may move its elements, so a reference kept across runLine could
        // dangle.
        places_.back().line = i + 1;
        runLine(lines[i]);
    }
}

std::string ScriptRunner::failurePlace() const {
    // A command run on its own stands in no file, so its message gets no place in front.
    if (places_.empty()) return "";
    return places_.back().name + ":" + std::to_string(places_.back().line) + ": ";
}

std::string ScriptRunner::includeChain() const {
    std::string chain;
    // Goes from the innermost includer outwards. With three places i takes 2 and then 1, naming
    // places_[1] and places_[0]; with one place or none the loop does not run. Each includer's
    // line still is that of its include, because runLines has not moved on.
    for (std::size_t i = places_.size(); i-- > 1;) {
        chain += "\n  included from " + places_[i - 1].name + ":" + std::to_string(places_[i - 1].line);
    }
    return chain;
}

const ScriptRunner::Command* ScriptRunner::findCommand(const std::string& name) {
    static const Command commands[] = {
        {"wait", &ScriptRunner::waitCommand, false},
        {"frames", &ScriptRunner::framesCommand, false},
        {"clock", &ScriptRunner::clockCommand, false},
        {"seed", &ScriptRunner::seedCommand, false},
        {"key", &ScriptRunner::keyCommand, false},
        {"mouse", &ScriptRunner::mouseCommand, false},
        {"click", &ScriptRunner::clickCommand, false},
        {"quit", &ScriptRunner::quitCommand, false},
        {"queue", &ScriptRunner::queueCommand, false},
        {"pass", &ScriptRunner::passCommand, false},
        {"set", &ScriptRunner::setCommand, false},
        {"expect", &ScriptRunner::expectCommand, true},
        {"expect-pixel", &ScriptRunner::expectPixelCommand, false},
        {"expect-shown-pixel", &ScriptRunner::expectShownPixelCommand, false},
        {"expect-frame-pixel", &ScriptRunner::expectFramePixelCommand, false},
        {"expect-shown-changes", &ScriptRunner::expectShownChangesCommand, false},
        {"expect-file", &ScriptRunner::expectFileCommand, true},
        {"write-file", &ScriptRunner::writeFileCommand, false},
        {"remove-file", &ScriptRunner::removeFileCommand, false},
        {"sounds", &ScriptRunner::soundsCommand, false},
        {"screenshot", &ScriptRunner::screenshotCommand, false},
        {"screenshot-shown", &ScriptRunner::screenshotShownCommand, false},
        {"dump", &ScriptRunner::dumpCommand, true},
        {"frame-checksums", &ScriptRunner::frameChecksumsCommand, false},
        {"window", &ScriptRunner::windowCommand, false},
        {"pad-button", &ScriptRunner::padButtonCommand, false},
        {"pad-axis", &ScriptRunner::padAxisCommand, false},
        {"pad-hat", &ScriptRunner::padHatCommand, false},
        {"settings-file", &ScriptRunner::settingsFileCommand, false},
        {"lessons-file", &ScriptRunner::lessonsFileCommand, false},
        {"online", &ScriptRunner::onlineCommand, false},
        {"call-until-game-over", &ScriptRunner::callUntilGameOverCommand, false},
        {"online-wait", &ScriptRunner::onlineWaitCommand, false},
        {"scale", &ScriptRunner::scaleCommand, false},
        {"desktop", &ScriptRunner::desktopCommand, false},
        {"reduce-flashes", &ScriptRunner::reduceFlashesCommand, false},
        {"flash-meter", &ScriptRunner::flashMeterCommand, false},
        {"include", &ScriptRunner::includeCommand, true},
    };
    for (const Command& command : commands) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

void ScriptRunner::runLine(const std::string& text) {
    // Kept in a member because failExpect quotes it. A line from an included file replaces it.
    currentText_ = trimSpaces(withoutComment(text));
    // Blank lines and lines holding only a comment do nothing, but runLines has already counted
    // them, so reported line numbers match the file.
    if (currentText_.empty()) return;
    // The reader holds its own copy of the text, so an include that overwrites currentText_ does
    // not disturb it.
    LineReader line(currentText_);
    const std::string name = line.word();
    const Command* command = findCommand(name);
    if (command == nullptr) throw ScriptError("unknown command \"" + name + "\"");
    // Looked up before this test, so a misspelt command is reported as unknown even after the game
    // has quit.
    if (quitDone_ && !command->allowedAfterQuit) {
        throw ScriptError("the game has quit: only expect, expect-file and dump may follow, not \"" + name + "\"");
    }
    (this->*command->run)(line);
}

// ---- Time and passes -------------------------------------------------------

namespace {

// The colours of an image the player is shown, row by row.
std::vector<ShownColour> shownColours(const SDL_Surface* image) {
    std::vector<ShownColour> colours;
    colours.reserve(static_cast<std::size_t>(image->w) * static_cast<std::size_t>(image->h));
    for (int y = 0; y < image->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint16_t*>(static_cast<const std::uint8_t*>(image->pixels) + y * image->pitch);
        for (int x = 0; x < image->w; ++x) {
            const rgb565::Rgb888 c = rgb565::widenedColour(row[x]);
            colours.push_back(ShownColour{c.r, c.g, c.b});
        }
    }
    return colours;
}

}  // namespace

void ScriptRunner::measureShownImage() {
    const SDL_Surface* shown = lastPresentedImage();
    if (!harness_.flashMeter || shown == nullptr || !rgb565::isRgb565(shown)) return;
    harness_.flashMeter->addFrame(harness_.clock.now, shownColours(shown));
}

void ScriptRunner::runPass() {
    const PassResult result = runMainLoopPass();
    if (result.composedFrame) {
        ++harness_.frames;
        measureShownImage();
    }
    if (result.composedFrame && checksums_.active()) {
        const std::string mismatch = checksums_.frameComposed(game().backBuffer.get());
        if (!mismatch.empty()) throw ExpectFailure("frame-checksums: " + mismatch);
    }
    // The main loop ends here; the game then deletes its unpacked files, once.
    if (quitRequested == 1 && !quitDone_) {
        removeUnpackedFiles();
        quitDone_ = true;
    }
    if (passObserver_) passObserver_(result);
}

void ScriptRunner::advanceAndPass() {
    // The clock moves by a single tick before each pass, so the main loop sees each millisecond
    // and no timer deadline is jumped over.
    ++harness_.clock.now;
    runPass();
}

void ScriptRunner::waitCommand(LineReader& line) {
    const long long milliseconds = line.requireWhole("the time to wait", 0, LargestTick);
    line.requireEnd();
    // `wait 20` makes 20 passes and `wait 0` none. The loop stops early on a quit, as the main
    // loop must not be run after it has ended.
    for (long long i = 0; i < milliseconds && !quitDone_; ++i) advanceAndPass();
}

void ScriptRunner::framesCommand(LineReader& line) {
    const long long count = line.requireWhole("the frame count", 0, LargestCount);
    line.requireEnd();
    runFrames(count);
}

void ScriptRunner::runFrames(long long count) {
    for (long long i = 0; i < count && !quitDone_; ++i) {
        const int framesBefore = harness_.frames;
        Ticks waited = 0;
        while (harness_.frames == framesBefore && !quitDone_) {
            if (waited == LongestWaitForFrame) {
                throw ScriptError("no frame was composed in " + std::to_string(LongestWaitForFrame) + " ms");
            }
            advanceAndPass();
            ++waited;
        }
    }
}

void ScriptRunner::clockCommand(LineReader& line) {
    // Sets the time outright, backwards too if asked, and runs no pass.
    harness_.clock.now = static_cast<Ticks>(line.requireWhole("the clock time", 0, LargestTick));
    line.requireEnd();
}

void ScriptRunner::seedCommand(LineReader& line) {
    const auto seed = static_cast<unsigned>(line.requireWhole("the seed", 0, std::numeric_limits<unsigned>::max()));
    line.requireEnd();
    seedGameRand(seed);
}

// Runs a pass without moving the clock, which lets queued events be handled at the very time they
// were queued.
void ScriptRunner::passCommand(LineReader& line) {
    line.requireEnd();
    runPass();
}

// ---- Input events ----------------------------------------------------------

void ScriptRunner::keyCommand(LineReader& line) { keyEvents(line, true); }
void ScriptRunner::mouseCommand(LineReader& line) { mouseEvents(line, true); }
void ScriptRunner::clickCommand(LineReader& line) { clickEvents(line, true); }
void ScriptRunner::quitCommand(LineReader& line) { quitEvent(line, true); }

// Uses the same parsers as the direct commands but asks for no pass, so the events pile up in
// SDL's queue and the next pass finds them together. That is how a press and its release can reach
// the game in one pass.
void ScriptRunner::queueCommand(LineReader& line) {
    const std::string kind = line.requireWord("the event to queue");
    if (kind == "key") {
        keyEvents(line, false);
    } else if (kind == "mouse") {
        mouseEvents(line, false);
    } else if (kind == "click") {
        clickEvents(line, false);
    } else if (kind == "quit") {
        quitEvent(line, false);
    } else {
        throw ScriptError("queue takes key, mouse, click or quit, not \"" + kind + "\"");
    }
}

// `key return` sends a press and then a release, `key down return` only the press and `key up
// return` only the release. With passAfterEach the game gets a pass after each event, so it sees
// the key held for one pass.
void ScriptRunner::keyEvents(LineReader& line, bool passAfterEach) {
    // SDL's names may hold spaces ("left shift"): the name is the rest of the line.
    std::vector<std::string> words{line.requireWord("the key name")};
    // Reads to the end of the line, so no requireEnd is needed: stray words become part of the
    // name, which is then looked up as a whole.
    for (std::string next = line.word(); !next.empty(); next = line.word()) words.push_back(next);
    // "key up" alone presses and lets go of the Up arrow; "key up NAME" lets go of NAME.
    const bool downOnly = words.front() == "down" && words.size() > 1;
    // The size test tells the action from the arrow key: in `key up up` the first word is the
    // action and the second the key.
    const bool upOnly = words.front() == "up" && words.size() > 1;
    std::string name;
    // Starts after the action word when there is one. Words are joined by single spaces, whatever
    // the spacing in the script.
    for (std::size_t i = downOnly || upOnly ? 1 : 0; i < words.size(); ++i)
        name += (name.empty() ? "" : " ") + words[i];
    const KeyName key = scriptKeyNamed(name);
    // With neither flag set both lines run, the press first. Both flags cannot be set at once, as
    // the first word is either "down" or "up".
    if (!upOnly) sendKey(key.key, key.mod, true, passAfterEach);
    if (!downOnly) sendKey(key.key, key.mod, false, passAfterEach);
}

void ScriptRunner::mouseEvents(LineReader& line, bool passAfterEach) {
    const std::string action = line.requireWord("the mouse action (at, move, down or up)");
    // Both actions read the same point but differ in effect: "at" only places the pointer, with no
    // event and no pass, while "move" places it and sends a motion event.
    if (action == "at" || action == "move") {
        const PointerPosition where = requireWindowPoint(line);
        line.requireEnd();
        const int x = where.x;
        const int y = where.y;
        if (action == "at") {
            harness_.pointer.where = PointerPosition{x, y};
        } else {
            sendMotion(x, y, passAfterEach);
        }
    } else if (action == "down" || action == "up") {
        const Uint8 button = buttonNamed(line.requireWord("the mouse button"));
        line.requireEnd();
        sendButton(button, action == "down", passAfterEach);
    } else {
        throw ScriptError("\"" + action + "\" is not a mouse action (at, move, down or up)");
    }
}

void ScriptRunner::clickEvents(LineReader& line, bool passAfterEach) {
    const PointerPosition where = requireWindowPoint(line);
    line.requireEnd();
    // The motion comes first because sendButton takes its position from the pointer. A direct
    // click therefore costs three passes, a queued one none.
    sendMotion(where.x, where.y, passAfterEach);
    sendButton(SDL_BUTTON_LEFT, true, passAfterEach);
    sendButton(SDL_BUTTON_LEFT, false, passAfterEach);
}

// Only asks the game to quit. quitDone_ is set by runPass, once a pass has left quitRequested at
// 1.
void ScriptRunner::quitEvent(LineReader& line, bool passAfterEach) {
    line.requireEnd();
    SDL_Event event{};
    event.type = SDL_QUIT;
    event.quit.type = SDL_QUIT;
    sendEvent(event, passAfterEach);
}

void ScriptRunner::sendKey(SDLKey key, SDLMod mod, bool down, bool passAfter) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.type = event.type;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    sendEvent(event, passAfter);
}

// The game reads the position through the pointer seam, not from the event;
// the event carries it anyway, as SDL's would.
void ScriptRunner::sendMotion(int x, int y, bool passAfter) {
    // Read before the pointer is overwritten, since the event also carries the distance moved:
    // from (10, 20) to (15, 18) gives 5 and -2.
    const PointerPosition from = harness_.pointer.where;
    // Takes effect at once, even when the event is only queued. After two queued moves a game that
    // reads the pointer finds the second position while handling the first event.
    harness_.pointer.where = PointerPosition{x, y};
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Uint16>(x);
    event.motion.y = static_cast<Uint16>(y);
    event.motion.xrel = static_cast<Sint16>(x - from.x);
    event.motion.yrel = static_cast<Sint16>(y - from.y);
    sendEvent(event, passAfter);
}

// A button event carries no position of its own in the script: it happens where the last `mouse
// at`, `mouse move` or `click` left the pointer.
void ScriptRunner::sendButton(Uint8 button, bool down, bool passAfter) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.type = event.type;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<Uint16>(harness_.pointer.where.x);
    event.button.y = static_cast<Uint16>(harness_.pointer.where.y);
    sendEvent(event, passAfter);
}

void ScriptRunner::sendEvent(SDL_Event& event, bool passAfter) {
    // An earlier event of the same command made the game quit: its main loop
    // has ended, so nothing more reaches it.
    if (quitDone_) return;
    // SDL copies the event into its queue, so the callers' local variable may go out of scope
    // before a pass handles it. A full queue makes the call fail.
    if (SDL_PushEvent(&event) != 0)
        throw ScriptError(std::string("SDL's event queue refused the event: ") + SDL_GetError());
    // Counts the events SDL accepted, including queued ones that no pass has handled yet.
    ++eventsSent_;
    if (passAfter) runPass();
}

// ---- The window's focus and the first joystick -----------------------------

void ScriptRunner::windowCommand(LineReader& line) {
    const WindowChange& change = windowChangeNamed(line.requireWord("the window change"));
    line.requireEnd();
    SDL_Event event{};
    event.type = SDL_ACTIVEEVENT;
    event.active.type = SDL_ACTIVEEVENT;
    event.active.gain = change.gain;
    event.active.state = change.state;
    // Window and pad events get their pass at once; `queue` has no form for them.
    sendEvent(event, true);
}

void ScriptRunner::padButtonCommand(LineReader& line) {
    const auto button = static_cast<Uint8>(line.requireWhole("the pad button", 0, LargestButtonNumber));
    const std::string action = line.requireWord("down or up");
    if (action != "down" && action != "up") throw ScriptError("pad-button takes down or up, not \"" + action + "\"");
    line.requireEnd();
    const bool down = action == "down";
    SDL_Event event{};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.type = event.type;
    event.jbutton.which = 0;
    event.jbutton.button = button;
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    sendEvent(event, true);
}

void ScriptRunner::padAxisCommand(LineReader& line) {
    const auto axis = static_cast<Uint8>(line.requireWhole("the pad axis", 0, LargestPadAxis));
    // The limits are those of Sint16, -32768 to 32767, so the cast keeps the value.
    const auto value = static_cast<Sint16>(
        line.requireWhole("the axis value", std::numeric_limits<Sint16>::min(), std::numeric_limits<Sint16>::max()));
    line.requireEnd();
    SDL_Event event{};
    event.type = SDL_JOYAXISMOTION;
    event.jaxis.type = SDL_JOYAXISMOTION;
    event.jaxis.which = 0;
    event.jaxis.axis = axis;
    event.jaxis.value = value;
    sendEvent(event, true);
}

void ScriptRunner::padHatCommand(LineReader& line) {
    const Uint8 value = hatNamed(line.requireWord("the d-pad direction"));
    line.requireEnd();
    SDL_Event event{};
    event.type = SDL_JOYHATMOTION;
    event.jhat.type = SDL_JOYHATMOTION;
    event.jhat.which = 0;
    event.jhat.hat = 0;
    // The value is the hat's whole new position and not a change: "centred" lets go of every
    // direction, and a diagonal carries two at once.
    event.jhat.value = value;
    sendEvent(event, true);
}

// ---- The settings file -----------------------------------------------------

// A file of the working folder takes the place of the player's own: read as
// `vorn` reads it at start-up, and written from then on when a setting changes.
void ScriptRunner::settingsFileCommand(LineReader& line) {
    const std::string name = line.requireWord("the settings file name");
    line.requireEnd();
    connectSettingsFile(name);
    // Must follow the connection: done before it, the keys would be bound from the settings held
    // until then.
    bindChosenKeys();
}

// As `vorn` does at start-up: the lessons' record in the working folder,
// and the title's offer to a player with no finished game there.
void ScriptRunner::lessonsFileCommand(LineReader& line) {
    const std::string name = line.requireWord("the lessons file name");
    line.requireEnd();
    connectLessonRecord(name);
}

// A game played to its end by input alone: the call key pressed every N
// frames, as a player who only calls balls, until the columns fill and the
// game is over, at most MOST frames (an error past them).
void ScriptRunner::callUntilGameOverCommand(LineReader& line) {
    const long long every = line.requireWhole("the frames between calls", 1, LargestCount);
    const long long most = line.requireWhole("the most frames", 1, LargestCount);
    line.requireEnd();
    const SDLKey call = playerKeyBindings().keyFor(KeyCommand::Call);
    for (long long played = 0; menu().gameOverMode == 0 && !quitDone_; played += every) {
        if (played >= most) throw ScriptError("the game was not over in " + std::to_string(most) + " frames");
        sendKey(call, KMOD_NONE, true, true);
        sendKey(call, KMOD_NONE, false, true);
        runFrames(every);
    }
}

// As `vorn` does at start-up: the board server the connected settings name,
// the player's key read from the working folder, a ticket asked for.
void ScriptRunner::onlineCommand(LineReader& line) {
    line.requireEnd();
    startOnlinePlay(keptSettings().server);
}

// Waits, at most this long, until the board server's next answer is in,
// for the next pass to take as the main loop takes it.
constexpr long MostOnlineWaitMs = 20000;

void ScriptRunner::onlineWaitCommand(LineReader& line) {
    line.requireEnd();
    if (!waitForOnlineAnswer(MostOnlineWaitMs)) throw ScriptError("the board server did not answer in time");
}

// ---- The window ------------------------------------------------------------

// A new window of that factor: later pointer positions and pixels are the
// window's, mapped back to the game as a player's mouse is.
// `scale auto` is the player's "Fit the screen": the largest window that
// fits the desktop (`desktop`), whole factor or not.
void ScriptRunner::scaleCommand(LineReader& line) {
    const int scale = line.takeWord("auto")
                          ? AutoScale
                          : static_cast<int>(line.requireWhole("the scale", SmallestScale, LargestScale));
    line.requireEnd();
    if (!openWindow(DisplayChoice{scale, false}))
        throw ScriptError(std::string("cannot open the window: ") + SDL_GetError());
}

// `desktop W H`: the screen the game fits its window and full screen to is
// W x H (0 0 for one of unknown size, as every script starts with); the
// window opens again as chosen, on it.
void ScriptRunner::desktopCommand(LineReader& line) {
    constexpr long long LargestDesktopSide = 16384;
    const int width = static_cast<int>(line.requireWhole("the desktop's width", 0, LargestDesktopSide));
    const int height = static_cast<int>(line.requireWhole("the desktop's height", 0, LargestDesktopSide));
    line.requireEnd();
    setDesktopSize(width, height);
    if (!openWindow(currentDisplayChoice()))
        throw ScriptError(std::string("cannot open the window: ") + SDL_GetError());
}

// ---- The player's choices of the options page --------------------------------

// `reduce-flashes on|off`: as the player's switch of calm flashes, for this
// run (the settings file is left as it is).
void ScriptRunner::reduceFlashesCommand(LineReader& line) {
    const std::string choice = line.requireWord("on or off");
    if (choice != "on" && choice != "off") throw ScriptError("reduce-flashes takes on or off, not \"" + choice + "\"");
    line.requireEnd();
    setFlashesReduced(choice == "on");
}

// `flash-meter start`: the flashes of the images shown after each frame from
// the next one on, counted afresh (the state's flashMeter); `stop` ends it.
void ScriptRunner::flashMeterCommand(LineReader& line) {
    const std::string action = line.requireWord("start or stop");
    line.requireEnd();
    if (action == "start") {
        harness_.flashMeter.emplace(static_cast<std::size_t>(ScreenWidth) * ScreenHeight);
    } else if (action == "stop") {
        harness_.flashMeter.reset();
    } else {
        throw ScriptError("flash-meter takes start or stop, not \"" + action + "\"");
    }
}

// ---- State -----------------------------------------------------------------

void ScriptRunner::setCommand(LineReader& line) {
    const StatePath path = parsePathArgument(line.requireWord("the state path"));
    // The path is read as one word, so '=' needs a space on both sides: in `set a=1` the path
    // would be "a=1".
    if (line.requireWord("'='") != "=") throw ScriptError("set needs '=' between the path and the value");
    const JsonValue value = parseJsonArgument(line.rest("the value"));
    std::string error;
    const StateNode* target = state_.findWritable(path, error);
    if (target == nullptr) throw ScriptError(error);
    // The value is checked in full before anything is written, so a refused one leaves the state
    // as it was.
    error = target->check(value);
    if (!error.empty()) throw ScriptError("bad value: " + error);
    target->write(value);
}

void ScriptRunner::expectCommand(LineReader& line) {
    const StatePath path = parsePathArgument(line.requireWord("the state path"));
    const Comparison comparison = comparisonNamed(line.requireWord("the comparison"));
    const JsonValue expected = parseJsonArgument(line.rest("the expected value"));
    JsonValue actual;
    std::string error;
    // The state is read anew for each expect. A path that leads nowhere is an error in the script
    // and not a failed expect, so the two end with different statuses.
    if (!findInValue(state_.read(), path, actual, error)) throw ScriptError(error);
    const bool ordering = comparison != Comparison::Equal && comparison != Comparison::NotEqual;
    // Tested before holds is called, which would otherwise ask a text or a list for its number.
    if (ordering && (!actual.isNumber() || !expected.isNumber())) {
        throw ScriptError("<, <=, > and >= compare numbers only; use == or != here");
    }
    // The failure shows the value found, in JSON form, so that it can be compared with the one in
    // the script.
    if (!holds(comparison, actual, expected)) failExpect(formatJson(actual));
}

namespace {

// The window as the game's frame makes it, overlays left out: the window
// itself, or when overlays are on it a copy with the bare frame presented
// into it, in scratch.
SDL_Surface* windowWithoutOverlays(SurfaceHandle& scratch) {
    const SDL_Surface* shown = lastPresentedImage();
    // Nothing presented yet, or the back buffer itself presented, means that no overlay lies on
    // the window, which can then be used as it is.
    if (shown == nullptr || shown == game().backBuffer.get()) return screen;
    // The copy has the window's size and format, so a point names the same pixel in either. It
    // belongs to scratch, which the caller must keep alive as long as it uses the returned
    // surface.
    scratch.reset(SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE));
    if (!scratch) throw ScriptError(std::string("cannot copy the window: ") + SDL_GetError());
    presentPlainFrame(game().backBuffer.get(), scratch.get());
    return scratch.get();
}

}  // namespace

// `expect-pixel X Y == [R, G, B]` reads the window without the overlays, as
// the game drew it; `expect-shown-pixel` reads what the player sees, in the
// game's own pixels.
void ScriptRunner::expectPixelCommand(LineReader& line) {
    const PointerPosition where = requireWindowPoint(line);
    // Declared here and not inside the helper, because the surface being compared may be the copy
    // it owns.
    SurfaceHandle scratch;
    expectColour(line, windowWithoutOverlays(scratch), where);
}

void ScriptRunner::expectShownPixelCommand(LineReader& line) {
    const SDL_Surface* shown = lastPresentedImage();
    // Without a presented image there is no size to check the point against, so this is an error,
    // whereas expect-pixel falls back on the window.
    if (shown == nullptr) throw ScriptError("no frame has been presented yet");
    // The limits are those of the presented image and not of the window, so `scale` does not
    // change which points a script may name by itself.
    const int x = static_cast<int>(line.requireWhole("x", 0, shown->w - 1));
    const int y = static_cast<int>(line.requireWhole("y", 0, shown->h - 1));
    // The cast is needed because reading a pixel may have to lock the surface; the picture is not
    // changed.
    expectColour(line, const_cast<SDL_Surface*>(shown), PointerPosition{x, y});
}

// The point of the game's frame wherever the frame sits in the window (its
// factor, and its place on a full screen), so that a script need not know
// the size of the screen SDL's driver reports.
void ScriptRunner::expectFramePixelCommand(LineReader& line) {
    const int x = static_cast<int>(line.requireWhole("x", 0, ScreenWidth - 1));
    const int y = static_cast<int>(line.requireWhole("y", 0, ScreenHeight - 1));
    // The window pixel at the game pixel's centre: at a fitted size the one
    // that shows it the most, which may share an edge with its neighbour.
    const PointerPosition where = toWindowPoint(PointerPosition{x, y}, currentPlacement());
    if (where.x >= screen->w || where.y >= screen->h) throw ScriptError("the frame's point lies outside the window");
    SurfaceHandle scratch;
    expectColour(line, windowWithoutOverlays(scratch), where);
}

namespace {

// How many pixels of the box the shown image holds otherwise than the game's
// frame: what is shown over the frame there, or shown in its place.
int changedPixels(const SDL_Surface* shown, const SDL_Surface* frame, Rect box) {
    int changed = 0;
    for (int y = box.y; y < box.y + box.h; ++y) {
        const auto* shownRow =
            reinterpret_cast<const std::uint16_t*>(static_cast<const std::uint8_t*>(shown->pixels) + y * shown->pitch);
        const auto* frameRow =
            reinterpret_cast<const std::uint16_t*>(static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch);
        for (int x = box.x; x < box.x + box.w; ++x) changed += shownRow[x] != frameRow[x] ? 1 : 0;
    }
    return changed;
}

}  // namespace

// `expect-shown-changes X Y W H OP N`: the pixels of the box, in the game's
// own pixels, where the shown image is not the game's frame, counted.
void ScriptRunner::expectShownChangesCommand(LineReader& line) {
    const SDL_Surface* shown = lastPresentedImage();
    const SDL_Surface* frame = game().backBuffer.get();
    if (shown == nullptr) throw ScriptError("no frame has been presented yet");
    const int x = static_cast<int>(line.requireWhole("x", 0, ScreenWidth - 1));
    const int y = static_cast<int>(line.requireWhole("y", 0, ScreenHeight - 1));
    const int w = static_cast<int>(line.requireWhole("the width", 1, ScreenWidth - x));
    const int h = static_cast<int>(line.requireWhole("the height", 1, ScreenHeight - y));
    const Comparison comparison = comparisonNamed(line.requireWord("the comparison"));
    const JsonValue expected = parseJsonArgument(line.rest("the count"));
    if (!expected.isNumber()) throw ScriptError("the count must be a number");
    if (!rgb565::isRgb565(shown) || !rgb565::isRgb565(frame)) throw ScriptError("the images are not the game's format");
    const JsonValue actual = JsonValue::number(changedPixels(shown, frame, makeRect(x, y, w, h)));
    if (!holds(comparison, actual, expected)) failExpect(formatJson(actual));
}

void ScriptRunner::expectColour(LineReader& line, SDL_Surface* surface, PointerPosition where) {
    // The coordinates have been read by the caller, so the reader stands at the comparison. All
    // three pixel commands meet here and differ only in the surface and the point.
    const Comparison comparison = comparisonNamed(line.requireWord("the comparison"));
    const JsonValue expected = parseJsonArgument(line.rest("the colour"));
    if (comparison != Comparison::Equal && comparison != Comparison::NotEqual) {
        throw ScriptError("a colour is compared with == or != only");
    }
    if (!expected.isArray() || expected.size() != ColourComponents) throw ScriptError("the colour must be [R, G, B]");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const JsonValue& component = expected.at(i);
        // A component such as 256 could match no pixel, so a `!=` with it would hold whatever was
        // drawn. It is refused as a mistake in the script.
        if (!component.isNumber() || component.asNumber() < 0 || component.asNumber() > LargestColourComponent) {
            throw ScriptError("colour components run from 0 to 255");
        }
    }
    const JsonValue actual = colourAt(surface, where);
    if (!holds(comparison, actual, expected)) failExpect(formatJson(actual));
}

void ScriptRunner::soundsCommand(LineReader& line) {
    const std::string what = line.requireWord("\"clear\"");
    if (what != "clear") throw ScriptError("the only sounds command is \"sounds clear\"");
    line.requireEnd();
    harness_.sounds.clearPlayed();
}

void ScriptRunner::dumpCommand(LineReader& line) {
    line.requireEnd();
    std::printf("%s\n", formatJson(state_.read()).c_str());
    // Flushed at once, so that the dump comes out before anything later written to stderr, even
    // when stdout is a file or a pipe.
    std::fflush(stdout);
}

// Does not return. For `expect score == 5` with a score of 3 the message reads "expect score == 5
// : actual 3".
void ScriptRunner::failExpect(const std::string& actual) const {
    throw ExpectFailure(currentText_ + " : actual " + actual);
}

// ---- Files and pictures ----------------------------------------------------

void ScriptRunner::expectFileCommand(LineReader& line) {
    const std::string name = line.requireWord("the file name");
    const std::string mode = line.requireWord("==, hex, present or absent");
    std::string actual;
    // A file that cannot be read counts as absent, and so does a folder, since fileExists accepts
    // regular files only.
    const bool present = fileExists(name) && readWholeFile(name, actual);
    if (mode == "present" || mode == "absent") {
        line.requireEnd();
        if (present != (mode == "present")) failExpect(present ? "present" : "absent");
    } else if (mode == "==") {
        const std::string expected = parseTextArgument(line.rest("the expected text"));
        // The expected text has been parsed by now, so a badly written one is a script error even
        // when the file is absent.
        if (!present) failExpect("absent");
        if (actual != expected) failExpect(formatJson(JsonValue::string(actual)));
    } else if (mode == "hex") {
        const std::string expected = parseHexArgument(line.rest("the expected hex bytes"));
        if (!present) failExpect("absent");
        // Shown as hex digits, the form in which the script gives the expected bytes, so that the
        // two can be compared by eye.
        if (actual != expected) failExpect(formatJson(JsonValue::string(encodeHex(actual))));
    } else {
        throw ScriptError("expect-file takes ==, hex, present or absent, not \"" + mode + "\"");
    }
}

void ScriptRunner::writeFileCommand(LineReader& line) {
    const std::string name = line.requireWord("the file name");
    std::string argument = line.rest("the file content");
    std::string bytes;
    // "hex" counts as the keyword only when white space follows. A text that begins with those
    // letters is not mistaken for it, because its first character is the opening quote.
    if (argument.compare(0, 3, "hex") == 0 && argument.size() > 3 && isTextSpace(argument[3])) {
        bytes = parseHexArgument(trimSpaces(argument.substr(3)));
    } else {
        bytes = parseTextArgument(argument);
    }
    std::string error;
    if (!writeWholeFile(name, bytes, error)) throw ScriptError(error);
}

void ScriptRunner::removeFileCommand(LineReader& line) {
    const std::string name = line.requireWord("the file name");
    line.requireEnd();
    removeFileIfPresent(name);
}

// The picture goes beside the script's caller, not into the scratch folder
// that is removed at the end: a relative name is taken from where the runner
// was started.
void ScriptRunner::screenshotCommand(LineReader& line) {
    SurfaceHandle scratch;
    savePicture(line, windowWithoutOverlays(scratch));
}

// What the player sees, overlays and all, in the game's own pixels.
void ScriptRunner::screenshotShownCommand(LineReader& line) {
    const SDL_Surface* shown = lastPresentedImage();
    if (shown == nullptr) throw ScriptError("no frame has been presented yet");
    savePicture(line, const_cast<SDL_Surface*>(shown));
}

void ScriptRunner::savePicture(LineReader& line, SDL_Surface* picture) {
    const std::string name = line.requireWord("the picture file name");
    line.requireEnd();
    // requireWord has refused an empty name, so front() has a character to read.
    const std::string path = name.front() == '/' ? name : launchDirectory_ + "/" + name;
    // The picture is written in BMP format whatever ending the name has.
    if (SDL_SaveBMP(picture, path.c_str()) != 0)
        throw ScriptError("cannot save the picture to " + path + ": " + SDL_GetError());
}

// A file named relative to the script, so that a script and its checksums
// travel together.
void ScriptRunner::frameChecksumsCommand(LineReader& line) {
    const std::string mode = line.requireWord("check or write");
    const std::string name = line.requireWord("the checksum file");
    line.requireEnd();
    // The runner works in a scratch folder: a relative script name is taken
    // from where it was started.
    const std::string script = scriptName_.front() == '/' ? scriptName_ : launchDirectory_ + "/" + scriptName_;
    // The + 1 keeps the slash: the script "/work/tests/a.txt" and the name "a.sums" give
    // "/work/tests/a.sums". The folder is that of the main script, even when the command stands in
    // an included file.
    const std::string path = name.front() == '/' ? name : script.substr(0, script.rfind('/') + 1) + name;
    // When writeChecksums_ is set, `check` writes as well, so a script's checksums can be made
    // anew without editing the script.
    if (mode == "write" || (mode == "check" && writeChecksums_)) {
        checksums_.write(path);
    } else if (mode == "check") {
        std::string error;
        if (!checksums_.check(path, error)) throw ScriptError(error);
    } else {
        throw ScriptError("frame-checksums takes check or write, not \"" + mode + "\"");
    }
}

// ---- Scripts within scripts --------------------------------------------------

// The file's lines run as if written in place of the include line. FILE is
// taken from the including script's folder; a file that includes itself,
// directly or further down, would never end.
void ScriptRunner::includeCommand(LineReader& line) {
    const std::string file = line.rest("the file to include");
    // places_ counts the main script too. Were the limit 1, the main script could include a file
    // (one place), but that file could not include another (two places).
    if (places_.size() > DeepestInclude) {
        throw ScriptError("include nested deeper than " + std::to_string(DeepestInclude) + ": " + file);
    }
    const bool inScript = !places_.empty();
    const std::string includerName = inScript ? places_.back().name : std::string();
    // The slash at the end matters: siblingPath takes the parent folder, which for "/work/run/" is
    // "/work/run" but without the slash would be "/work".
    const std::string includerPath = inScript ? places_.back().path : launchDirectory_ + "/";
    ScriptPlace included;
    // Two forms are kept: the name follows the script's own wording and is for messages, while the
    // path is built on the launch folder and is used to open and compare files.
    included.name = siblingPath(includerName, file);
    included.path = siblingPath(includerPath, file);
    for (const ScriptPlace& place : places_) {
        // Compares the files themselves, so a cycle through a link or another spelling is found
        // too. A missing file matches nothing here and is reported when it is read.
        if (sameFile(place.path, included.path)) throw ScriptError("include cycle: " + file + " is already running");
    }
    std::vector<std::string> lines;
    if (!readScriptLines(included.path, lines)) throw ScriptError("cannot read the included file " + included.name);
    // Pushed only after the file has been read, so a failure to read it is reported at the include
    // line of the including script.
    places_.push_back(included);
    runLines(lines);
    // Makes the including script the current one again. When runLines throws, this is skipped, and
    // the entry stays for the message that run or runCommand builds.
    places_.pop_back();
}
