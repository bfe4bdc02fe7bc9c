#include "GameState.h"

#include "app/Display.h"
#include "app/Pause.h"
#include "app/Shell.h"
#include "app/VolumeKeys.h"
#include "audio/SoundBank.h"
#include "base/Clock.h"
#include "base/GameTap.h"
#include "base/ShellState.h"
#include "base/Singletons.h"
#include "base/Ticket.h"
#include "board/Geometry.h"
#include "grid/TileGrid.h"
#include "input/InputStage.h"
#include "input/KeyBindings.h"
#include "input/PadBindings.h"
#include "input/RulesDoor.h"
#include "online/OnlinePlay.h"
#include "options/OptionsPage.h"
#include "options/OptionsPainter.h"
#include "overlay/AwardsPageWords.h"
#include "overlay/BestGamesOverlay.h"
#include "overlay/CalmFlashes.h"
#include "overlay/CreditsWords.h"
#include "overlay/GameOverCard.h"
#include "overlay/GameOverWords.h"
#include "overlay/GuideLayer.h"
#include "overlay/HelpOverlay.h"
#include "overlay/HelpPages.h"
#include "overlay/HelpPainter.h"
#include "overlay/OnlineOverlay.h"
#include "overlay/OverlayStack.h"
#include "overlay/PausedSign.h"
#include "overlay/ReplayLabels.h"
#include "overlay/ScoreOverlay.h"
#include "overlay/ScoresPainter.h"
#include "overlay/SettingsPlates.h"
#include "overlay/TitleHint.h"
#include "overlay/TitleKeyLine.h"
#include "overlay/VolumeLevel.h"
#include "replay/GameFields.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialCards.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// The one float of the state is shown with the fewest digits that read back
// as the same float, so that a script can write the number it saw in a dump.
double shortestFloat(float value) {
    // Nine significant digits are enough to tell any two floats apart, so the loop needs no more.
    // For the float nearest to 0.1 it stops at one digit and gives 0.1, not 0.10000000149.
    constexpr int MostFloatDigits = 9;
    char text[32];
    for (int digits = 1; digits <= MostFloatDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        // Compared as a float, because the question is whether a script's number would land on the
        // same float again.
        if (std::strtof(text, nullptr) == value) break;
    }
    // Read as a double, so that the dump prints the short decimal and not the widened float.
    return std::strtod(text, nullptr);
}

// What the storage of a field can hold: for the runner's own fields, such
// as the clock (the game's fields take their ranges from GameFields.h).
template <typename Field>
NumberCheck storageRange() {
    return wholeNumberFrom(static_cast<double>(lowestOf<Field>()), static_cast<double>(highestOf<Field>()));
}

// Ties a node to the variable itself, so the target must live as long as the node. Without a check
// of its own a field takes whatever its type can hold; callers pass a narrower one where the value
// is an index or one of a few constants.
template <typename Field>
StateNode field(Field& target, NumberCheck check = storageRange<Field>()) {
    // A float would pass through the cast without a complaint but get the wrong range and a long
    // decimal, so it is turned away at compile time.
    static_assert(std::is_integral_v<Field>, "whole-number fields only; floats go through floatField");
    // The cast in the setter tests nothing; that the value fits rests on the check handed over
    // with it.
    return StateNode::number([&target] { return static_cast<double>(target); },
                             [&target](double value) { target = static_cast<Field>(value); }, std::move(check));
}

// Reading gives the shortest decimal and writing narrows it again, so a number copied from a dump
// restores the same float.
StateNode floatField(float& target) {
    return StateNode::number([&target] { return shortestFloat(target); },
                             [&target](double value) { target = static_cast<float>(value); }, anyNumber());
}

NumberCheck tileKindCheck() {
    return [](double value) -> std::string {
        const bool whole = value >= FirstPathKind && value <= EmptySlot && value == static_cast<TileKind>(value);
        if (whole && isTileKind(static_cast<TileKind>(value))) return "";
        return "a tile kind (0 to 7, or 1337 for an empty slot) is expected";
    };
}

// A whole number inside the window as it is now, which `scale` may enlarge.
NumberCheck insideWindow(bool horizontal) {
    return [horizontal](double value) {
        // Read each time a value is checked. A range made while the tree is built would keep the
        // old limits after the window changes size; at a width of 640 the check takes 0 to 639.
        const int size = horizontal ? screen->w : screen->h;
        return wholeNumberFrom(0, size - 1)(value);
    };
}

StateNode pointerField(VirtualPointer& pointer) {
    // A real mouse never reports a position outside the window; the position
    // is the window's, before the game maps it back to its own pixels.
    std::vector<StateNode> coordinates;
    // The order in the list is x, then y, each with the limit of its own direction.
    coordinates.push_back(field(pointer.where.x, insideWindow(true)));
    coordinates.push_back(field(pointer.where.y, insideWindow(false)));
    return StateNode::list(std::move(coordinates));
}

// 0 plays as `vorn --no-gamepad` does: the joystick's events change nothing.
StateNode gamepadField() {
    // There is no variable to bind here, so the node goes through the getter and the setter and
    // translates between a flag and 0 or 1.
    return StateNode::number([] { return gamepadEnabled() ? 1.0 : 0.0; },
                             [](double value) { setGamepadEnabled(value != 0); }, wholeNumberFrom(0, 1));
}

// The picture's factor: the whole factor, or a fitted picture's height over
// the frame's, to two decimals (1.74).
double shownFactor(const FramePlacement& placement) {
    constexpr double Hundredths = 100.0;
    if (isWholeFactor(placement)) return placement.scale;
    return std::floor(Hundredths * shownHeight(placement) / ScreenHeight) / Hundredths;
}

// How the frame is shown: its factor in the window or full screen, and which;
// the picture's size and its corner in the window.
StateNode displayState() {
    StateNode node = StateNode::record();
    node.addMember("scale", StateNode::readOnly([] { return JsonValue::number(shownFactor(currentPlacement())); }));
    node.addMember("shownWidth", StateNode::readOnly([] { return JsonValue::number(shownWidth(currentPlacement())); }));
    node.addMember("shownHeight",
                   StateNode::readOnly([] { return JsonValue::number(shownHeight(currentPlacement())); }));
    node.addMember("offsetX", StateNode::readOnly([] { return JsonValue::number(currentPlacement().offsetX); }));
    node.addMember("offsetY", StateNode::readOnly([] { return JsonValue::number(currentPlacement().offsetY); }));
    node.addMember("fullscreen",
                   StateNode::readOnly([] { return JsonValue::number(currentDisplayChoice().fullscreen ? 1 : 0); }));
    return node;
}

// A state tree grown from the game's list of fields (GameFields.h): each
// field's path finds or makes its records and lists on the way, in the order
// first met, so the list's order is the dump's.
class DraftNode {
public:
    DraftNode& member(const std::string& name) {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (names_[i] == name) return children_[i];
        }
        names_.push_back(name);
        children_.emplace_back();
        return children_.back();
    }
    DraftNode& element(int index) {
        isList_ = true;
        while (children_.size() <= static_cast<std::size_t>(index)) children_.emplace_back();
        return children_[static_cast<std::size_t>(index)];
    }
    DraftNode& at(const FieldPath& path) {
        DraftNode* node = path.group ? &member(path.group).member(path.name) : &member(path.name);
        for (int i = 0; i < path.indexCount; ++i) node = &node->element(path.index[static_cast<std::size_t>(i)]);
        return path.leaf ? node->member(path.leaf) : *node;
    }
    void set(StateNode leaf) { leaf_.emplace(std::move(leaf)); }

    StateNode build() const {
        if (leaf_) return *leaf_;
        std::vector<StateNode> built;
        for (const DraftNode& child : children_) built.push_back(child.build());
        if (isList_) return StateNode::list(std::move(built));
        StateNode record = StateNode::record();
        for (std::size_t i = 0; i < names_.size(); ++i) record.addMember(names_[i], std::move(built[i]));
        return record;
    }

private:
    std::optional<StateNode> leaf_;
    bool isList_ = false;
    std::vector<std::string> names_;
    std::vector<DraftNode> children_;
};

// The list's visitor that plants each field as a leaf of the draft, with the
// list's range as what `set` accepts.
class TreePlanter {
public:
    explicit TreePlanter(DraftNode& root) : root_(root) {}

    template <typename Field>
    void number(const FieldPath& path, Field& target, std::int64_t least, std::int64_t most) {
        root_.at(path).set(field(target, wholeNumberFrom(static_cast<double>(least), static_cast<double>(most))));
    }
    void tileKind(const FieldPath& path, TileKind& kind) { root_.at(path).set(field(kind, tileKindCheck())); }
    void tileKind(const FieldPath& path, Tile& tile) {
        root_.at(path).set(StateNode::number([&tile] { return static_cast<double>(tile.kind()); },
                                             [&tile](double value) { tile.setKind(static_cast<TileKind>(value)); },
                                             tileKindCheck()));
    }
    void real(const FieldPath& path, float& target) { root_.at(path).set(floatField(target)); }
    // The generator's words are the replay's business; a script never sets them.
    void generator(const FieldPath&) {}

private:
    DraftNode& root_;
};

// Makes a new array at each read, with the ids in the order they stand in the recorder's list; an
// empty list gives an empty array.
JsonValue soundLog(const std::vector<int>& played) {
    JsonValue log = JsonValue::array();
    for (const int id : played) log.append(JsonValue::number(id));
    return log;
}

JsonValue fileLog(const std::vector<std::string>& files) {
    JsonValue log = JsonValue::array();
    for (const std::string& path : files) log.append(JsonValue::string(path));
    return log;
}

// What the runner's sound device heard, beside the game's own sound switch.
void addSoundLogs(DraftNode& node, SoundBank& bank, SoundRecorder& recorder) {
    node.member("played").set(StateNode::readOnly([&recorder] { return soundLog(recorder.played); }));
    node.member("files").set(StateNode::readOnly([&recorder] { return fileLog(recorder.files); }));
    node.member("music").set(StateNode::readOnly([&bank] { return JsonValue::string(bank.playingMusic()); }));
    node.member("musicHalts").set(field(recorder.musicHalts, wholeNumberFrom(0, std::numeric_limits<int>::max())));
    node.member("channelHalts").set(field(recorder.channelHalts, wholeNumberFrom(0, std::numeric_limits<int>::max())));
    // The mixer's own volumes (0 to 128), read back from it; -1 without a device.
    node.member("mixerMusic").set(StateNode::readOnly([&bank] { return JsonValue::number(bank.mixerMusicVolume()); }));
    node.member("mixerEffects").set(StateNode::readOnly([&bank] {
        return JsonValue::number(bank.mixerEffectsVolume());
    }));
    node.member("paused").set(StateNode::readOnly([&bank] { return JsonValue::number(bank.allPaused() ? 1 : 0); }));
}

// Any kind other than Music is named "effects", so a third kind would need its own case here.
const char* volumeKindName(VolumeKind kind) { return kind == VolumeKind::Music ? "music" : "effects"; }

// The player's levels, and the latest volume key for the level overlay
// ("" and 0 before the first).
StateNode volumeState(SoundBank& bank) {
    StateNode node = StateNode::record();
    node.addMember("music", StateNode::number([&bank] { return static_cast<double>(bank.musicLevel()); },
                                              [&bank](double value) { bank.setMusicLevel(static_cast<int>(value)); },
                                              wholeNumberFrom(0, LoudestSoundLevel)));
    node.addMember("effects",
                   StateNode::number([&bank] { return static_cast<double>(bank.effectsLevel()); },
                                     [&bank](double value) { bank.setEffectsLevel(static_cast<int>(value)); },
                                     wholeNumberFrom(0, LoudestSoundLevel)));
    node.addMember("musicMuted",
                   StateNode::number([&bank] { return bank.musicMuted() ? 1.0 : 0.0; },
                                     [&bank](double value) { bank.setMusicMuted(value != 0); }, wholeNumberFrom(0, 1)));
    node.addMember("allMuted", StateNode::readOnly([&bank] { return JsonValue::number(bank.allMuted() ? 1 : 0); }));
    node.addMember("lastKind", StateNode::readOnly([] {
                       const std::optional<VolumeNotice> notice = lastVolumeNotice();
                       return JsonValue::string(notice ? volumeKindName(notice->kind) : "");
                   }));
    node.addMember("lastAt", StateNode::readOnly([] {
                       const std::optional<VolumeNotice> notice = lastVolumeNotice();
                       return JsonValue::number(notice ? notice->at : 0);
                   }));
    return node;
}

// The key the player presses for each command, as SDL names it.
StateNode keysState() {
    StateNode node = StateNode::record();
    for (const KeyCommandName& command : KeyCommandNames) {
        // A copy for the lambda to capture by value, so that the node does not depend on the
        // loop's reference.
        const KeyCommand which = command.command;
        // The key is looked up at each read, so the node shows the binding in force at that
        // moment. The members' names come from the table of commands, and a command added there
        // appears here by itself.
        node.addMember(command.name,
                       StateNode::readOnly([which] { return JsonValue::string(nameOfKey(keyFor(which))); }));
    }
    return node;
}

// The pad's button of each command, -1 for none.
StateNode padState() {
    StateNode node = StateNode::record();
    for (const KeyCommandName& command : KeyCommandNames) {
        const KeyCommand which = command.command;
        node.addMember(command.name, StateNode::readOnly(
                                         [which] { return JsonValue::number(playerPadBindings().buttonFor(which)); }));
    }
    return node;
}

const char* optionsTabName(OptionsTab tab) {
    switch (tab) {
        case OptionsTab::Controls: return "controls";
        case OptionsTab::Sound: return "sound";
        case OptionsTab::Display: break;
    }
    return "display";
}

// The options page as the player sees it: the tab, the chosen row (from 1;
// 0: the tabs), its label and value, the last change's words.
StateNode optionsState() {
    StateNode node = StateNode::record();
    const OptionsPage& page = optionsPage();
    node.addMember("shown", StateNode::readOnly([&page] { return JsonValue::number(page.shown() ? 1 : 0); }));
    node.addMember("tab", StateNode::readOnly([&page] { return JsonValue::string(optionsTabName(page.tab())); }));
    node.addMember("row", StateNode::readOnly([&page] { return JsonValue::number(page.row() + 1); }));
    const auto chosen = [&page]() -> const OptionRow* {
        const std::vector<OptionRow>& rows = rowsOf(page.tab());
        if (page.row() < 0 || page.row() >= static_cast<int>(rows.size())) return nullptr;
        return &rows[static_cast<std::size_t>(page.row())];
    };
    node.addMember("label", StateNode::readOnly([chosen] {
                       return JsonValue::string(chosen() == nullptr ? "" : rowLabel(*chosen()));
                   }));
    node.addMember("value", StateNode::readOnly([chosen] {
                       return JsonValue::string(chosen() == nullptr ? "" : rowValue(*chosen()));
                   }));
    node.addMember("waiting", StateNode::readOnly([&page] { return JsonValue::number(page.waiting() ? 1 : 0); }));
    node.addMember("word", StateNode::readOnly([&page] { return JsonValue::string(page.word().text); }));
    node.addMember("warning", StateNode::readOnly([&page] { return JsonValue::number(page.word().warning ? 1 : 0); }));
    node.addMember("firstShown", StateNode::readOnly([&page] { return JsonValue::number(page.firstShownRow() + 1); }));
    node.addMember("footer", StateNode::readOnly([&page] {
                       JsonValue lines = JsonValue::array();
                       lines.append(JsonValue::string(optionsFooterLine(page)));
                       lines.append(JsonValue::string(optionsCloseLine()));
                       return lines;
                   }));
    return node;
}

JsonValue wordList(const std::vector<std::string>& words) {
    JsonValue list = JsonValue::array();
    for (const std::string& word : words) list.append(JsonValue::string(word));
    return list;
}

// The words of the rows of one kind on the help's page shown: the keys its
// key rows name, or the words of its text rows.
JsonValue helpRowWords(HelpRowKind kind) {
    JsonValue words = JsonValue::array();
    for (const HelpRow& row : helpPage(helpOverlay().page()).rows) {
        const std::string& said = kind == HelpRowKind::Key ? row.label : row.text;
        // A key row with no key goes on with the row above it.
        if (row.kind == kind && !said.empty()) words.append(JsonValue::string(said));
    }
    return words;
}

// The help's page (0 = first), whether it is open, and what the page shown
// says: its title, the keys it names, its lines of text, the words that turn
// the pages and whether its rows end above the footer.
StateNode helpState() {
    StateNode node = StateNode::record();
    node.addMember("open", StateNode::readOnly([] { return JsonValue::number(helpOverlay().shown() ? 1 : 0); }));
    node.addMember("page", StateNode::readOnly([] { return JsonValue::number(helpOverlay().page()); }));
    node.addMember("title",
                   StateNode::readOnly([] { return JsonValue::string(helpPage(helpOverlay().page()).title); }));
    node.addMember("keys", StateNode::readOnly([] { return helpRowWords(HelpRowKind::Key); }));
    node.addMember("lines", StateNode::readOnly([] { return helpRowWords(HelpRowKind::Text); }));
    node.addMember("turn", StateNode::readOnly([] {
                       const HelpFooterWords words = helpFooterWords();
                       JsonValue turn = JsonValue::array();
                       turn.append(JsonValue::string(words.back));
                       turn.append(JsonValue::string(words.on));
                       return turn;
                   }));
    node.addMember("fits",
                   StateNode::readOnly([] { return JsonValue::number(helpPageFits(helpOverlay().page()) ? 1 : 0); }));
    return node;
}

// 1 while the overlay is shown, read only.
StateNode shownFlag(bool (*shown)()) {
    // Takes a plain function pointer, so only lambdas without captures can be passed; the callers
    // therefore fetch their overlay inside the lambda.
    return StateNode::readOnly([shown] { return JsonValue::number(shown() ? 1 : 0); });
}

const char* tableNoticeName(TableNotice notice) {
    switch (notice) {
        case TableNotice::None: return "";
        case TableNotice::ReplayGone: return "replay gone";
        case TableNotice::Watching: return "watching";
        case TableNotice::CannotWatch: return "cannot watch";
        case TableNotice::CannotPlay: return "cannot play";
    }
    return "";
}

StateNode bestGamesState(const Harness& harness) {
    StateNode node = StateNode::record();
    const BestGamesOverlay& table = bestGamesOverlay();
    node.addMember("open", StateNode::readOnly([&table] { return JsonValue::number(table.shown() ? 1 : 0); }));
    node.addMember("chosen", StateNode::readOnly([&table] { return JsonValue::number(table.chosen()); }));
    node.addMember("totals", StateNode::readOnly([&table] {
                       JsonValue totals = JsonValue::array();
                       for (const BestGame& entry : table.games()) totals.append(JsonValue::number(entry.total));
                       return totals;
                   }));
    node.addMember("notice",
                   StateNode::readOnly([&table] { return JsonValue::string(tableNoticeName(table.notice())); }));
    node.addMember("reason", StateNode::readOnly([&table] { return JsonValue::string(table.reason()); }));
    node.addMember("watched", StateNode::readOnly([&harness] { return fileLog(harness.watchRequests); }));
    node.addMember("keys", StateNode::readOnly([] {
                       return wordList({bestGamesChoosingKeys(), bestGamesClosingKeys()});
                   }));
    return node;
}

StateNode gameOverCardState() {
    StateNode node = StateNode::record();
    node.addMember("open", shownFlag([] { return gameOverCard().shown(); }));
    node.addMember("online", StateNode::readOnly([] { return JsonValue::string(gameOverCard().onlineLine()); }));
    node.addMember("newBest", StateNode::readOnly([] { return JsonValue::number(gameOverCard().newBest() ? 1 : 0); }));
    node.addMember("keys", StateNode::readOnly([] { return JsonValue::string(gameOverNewGameKeys()); }));
    return node;
}

// The guides: whether they are on (a script may switch them, as the key
// does), shown, and the words of the marks standing on the board.
StateNode guidesState() {
    StateNode node = StateNode::record();
    node.addMember("on",
                   StateNode::number([] { return guideLayer().on() ? 1.0 : 0.0; },
                                     [](double value) { guideLayer().setOn(value != 0); }, wholeNumberFrom(0, 1)));
    node.addMember("shown", shownFlag([] { return guideLayer().shown(); }));
    node.addMember("marks", StateNode::readOnly([] {
                       JsonValue words = JsonValue::array();
                       for (const GuideMark& mark : guideLayer().marks()) words.append(JsonValue::string(mark.word));
                       return words;
                   }));
    return node;
}

const char* tutorialStateName(TutorialState state) {
    switch (state) {
        case TutorialState::Off: return "off";
        case TutorialState::Playing: return "playing";
        case TutorialState::Result: return "result";
        case TutorialState::Choosing: return "choosing";
    }
    return "";
}

const char* outcomeName(LessonOutcome outcome) {
    switch (outcome) {
        case LessonOutcome::Going: return "";
        case LessonOutcome::Won: return "won";
        case LessonOutcome::Failed: return "failed";
    }
    return "";
}

// First steps: where it stands, the lesson (counted from 1 as the player
// sees it), the last lesson's outcome and its words, the lessons done, the
// row chosen in the list, and whether the title's offer stands. Read only:
// a script plays the lessons by input, as a player does.
StateNode tutorialState() {
    StateNode node = StateNode::record();
    const auto value = [](auto read) { return StateNode::readOnly(read); };
    node.addMember("state", value([] { return JsonValue::string(tutorialStateName(tutorial().state())); }));
    node.addMember("lesson", value([] { return JsonValue::number(tutorial().lessonIndex() + 1); }));
    node.addMember("outcome", value([] { return JsonValue::string(outcomeName(tutorial().verdict().outcome)); }));
    node.addMember("words", value([] { return JsonValue::string(tutorial().verdict().words); }));
    node.addMember("hint", value([] { return JsonValue::string(tutorial().hint()); }));
    node.addMember("chosen", value([] { return JsonValue::number(tutorial().chosenRow() + 1); }));
    node.addMember("offer", value([] { return JsonValue::number(tutorial().offerShown() ? 1 : 0); }));
    node.addMember("done", value([] {
                       JsonValue done = JsonValue::array();
                       for (const int lesson : tutorial().record().done) done.append(JsonValue::number(lesson));
                       return done;
                   }));
    node.addMember("lessonGame", value([] { return JsonValue::number(lessonGameInProgress() ? 1 : 0); }));
    node.addMember(
        "instruction", value([] {
            const Tutorial& firstSteps = tutorial();
            if (firstSteps.state() != TutorialState::Playing) return JsonValue::string("");
            return JsonValue::string(lessons()[static_cast<std::size_t>(firstSteps.lessonIndex())].instruction());
        }));
    node.addMember("listKeys", value([] { return wordList({lessonListChoosingKeys(), lessonListLeavingKeys()}); }));
    return node;
}

// The flash meter's figures so far (flash-meter start); 0 everywhere, and
// measuring 0, while none runs.
StateNode flashMeterState(const Harness& harness) {
    StateNode node = StateNode::record();
    using Figure = double (*)(const FlashFigures&);
    const std::pair<const char*, Figure> figures[] = {
        {"frames", [](const FlashFigures& f) { return static_cast<double>(f.frames); }},
        {"flashesPerSecond", [](const FlashFigures& f) { return static_cast<double>(f.flashesPerSecond); }},
        {"redFlashesPerSecond", [](const FlashFigures& f) { return static_cast<double>(f.redFlashesPerSecond); }},
        {"largestArea", [](const FlashFigures& f) { return f.largestArea; }},
        {"swing", [](const FlashFigures& f) { return f.swing; }},
        {"overLimitArea", [](const FlashFigures& f) { return f.overLimitArea; }},
        {"largestFrameChange", [](const FlashFigures& f) { return f.largestFrameChange; }},
    };
    node.addMember("measuring", StateNode::readOnly(
                                    [&harness] { return JsonValue::number(harness.flashMeter.has_value() ? 1 : 0); }));
    for (const auto& [name, figure] : figures) {
        node.addMember(name, StateNode::readOnly([&harness, figure = figure] {
                           return JsonValue::number(harness.flashMeter ? figure(harness.flashMeter->figures()) : 0);
                       }));
    }
    return node;
}

// The board server's panel and line.
StateNode onlineOverlayState() {
    StateNode node = StateNode::record();
    node.addMember("shown", shownFlag([] { return onlineOverlay().shown(); }));
    node.addMember("askingName", shownFlag([] { return onlineOverlay().askingName(); }));
    node.addMember("typed", StateNode::readOnly([] { return JsonValue::string(onlineOverlay().typedName()); }));
    node.addMember("problem", StateNode::readOnly([] { return JsonValue::string(onlineOverlay().nameProblem()); }));
    node.addMember("notice", StateNode::readOnly([] { return JsonValue::string(onlineOverlay().notice()); }));
    node.addMember("joined", shownFlag(onlinePlayerJoined));
    return node;
}

// The ticket the game in play was dealt on: its name ("" for the day's
// board played without a server) and seed; no ticket: "none".
StateNode ticketState() {
    StateNode node = StateNode::record();
    node.addMember("id", StateNode::readOnly([] {
                       const std::optional<TicketDeal>& deal = ticketInPlay();
                       return JsonValue::string(deal ? deal->ticket.id : "none");
                   }));
    node.addMember("seed", StateNode::readOnly([] {
                       const std::optional<TicketDeal>& deal = ticketInPlay();
                       return JsonValue::number(deal ? static_cast<double>(deal->ticket.seed) : -1);
                   }));
    return node;
}

// What is shown over the game, never part of it: read only.
StateNode overlayState(const Harness& harness) {
    StateNode node = StateNode::record();
    node.addMember("shown", StateNode::readOnly([] { return JsonValue::number(overlayStack().shown() ? 1 : 0); }));
    node.addMember("wantPause", StateNode::readOnly([] { return JsonValue::number(overlaysWantPause() ? 1 : 0); }));
    node.addMember("help", helpState());
    node.addMember("guides", guidesState());
    node.addMember("options", optionsState());
    node.addMember("pausedSign", shownFlag([] { return pausedSign().shown(); }));
    node.addMember("pausedHint", StateNode::readOnly([] { return JsonValue::string(pausedSignHint()); }));
    node.addMember("titleHint", StateNode::readOnly([] { return JsonValue::string(titleHintText()); }));
    node.addMember("titleKeys",
                   StateNode::readOnly([] { return JsonValue::string(titleKeysChosen() ? titleKeyLineText() : ""); }));
    node.addMember("replayEnd", StateNode::readOnly([] { return JsonValue::string(replayEndHint()); }));
    node.addMember("calmFlashes", shownFlag([] { return calmFlashes().shown(); }));
    node.addMember("calmFrames", StateNode::readOnly([] {
                       return JsonValue::number(static_cast<double>(calmFlashes().calmFrames()));
                   }));
    node.addMember("flashesReduced", StateNode::readOnly([] { return JsonValue::number(flashesReduced() ? 1 : 0); }));
    node.addMember("volumeLevel", shownFlag([] { return volumeLevel().shown(); }));
    node.addMember("awardsPage", shownFlag([] { return awardsPageWords().shown(); }));
    node.addMember("gameOverWords", shownFlag([] { return gameOverWords().shown(); }));
    node.addMember("settingsPlates", shownFlag([] { return settingsPlates().shown(); }));
    node.addMember("creditsWords", shownFlag([] { return creditsWords().shown(); }));
    node.addMember("replayLabels", shownFlag([] { return replayLabels().shown(); }));
    node.addMember("scores", shownFlag([] { return scoreOverlay().shown(); }));
    node.addMember("gameOver", gameOverCardState());
    node.addMember("bestGames", bestGamesState(harness));
    node.addMember("online", onlineOverlayState());
    return node;
}

}  // namespace

StateNode buildGameState(Harness& harness) {
    DraftNode root;
    // Setting the clock only moves the virtual time; nothing runs.
    root.member("clock").set(field(harness.clock.now));
    root.member("frames").set(field(harness.frames, wholeNumberFrom(0, std::numeric_limits<int>::max())));
    // The game's fields take these places among the runner's own.
    for (const char* name : {"focus", "actionKeyHeld"}) root.member(name);
    root.member("quitRequested").set(field(quitRequested, wholeNumberFrom(0, 1)));
    root.member("mouse").set(pointerField(harness.pointer));
    root.member("gamepad").set(gamepadField());
    for (const char* name : {"random", "game", "grid", "release", "bonus", "sound"}) root.member(name);
    root.member("volume").set(volumeState(soundBank()));
    root.member("keys").set(keysState());
    root.member("pad").set(padState());
    for (const char* name : {"menu", "achievements"}) root.member(name);
    root.member("display").set(displayState());
    root.member("frameTimer");
    root.member("overlays").set(overlayState(harness));
    root.member("tutorial").set(tutorialState());
    root.member("ticket").set(ticketState());
    root.member("flashMeter").set(flashMeterState(harness));
    // The pause keys, the window and the overlays pause the game; a script
    // uses the keys and the window, as a player does.
    root.member("paused").set(StateNode::readOnly([] { return JsonValue::number(gamePaused() ? 1 : 0); }));
    root.member("pausedTime").set(StateNode::readOnly([] {
        return JsonValue::number(static_cast<double>(stoppedMilliseconds()));
    }));

    TreePlanter planter(root);
    visitGameFields(planter);
    addSoundLogs(root.member("sound"), soundBank(), harness.sounds);
    return root.build();
}
