#include "tutorial/Tutorial.h"

#include "base/GameTap.h"
#include "base/Singletons.h"
#include "game/Game.h"
#include "menu/Menu.h"
#include "overlay/BestGamesOverlay.h"
#include "overlay/GuideLayer.h"
#include "overlay/HelpOverlay.h"
#include "overlay/OverlayStack.h"
#include "platform/Messages.h"
#include "tutorial/TutorialCards.h"

#include <algorithm>

namespace {

// Half a second of play between a lesson's end and its card: the player
// sees the ball go into its bin, the slot or the hit.
constexpr int FramesBeforeCard = 15;

// What a card over the game uses up: every command, pointer move and
// button, so that none reaches the game under it.
bool isPlayersInput(const Input& input) {
    switch (input.kind) {
        case InputKind::CommandPressed:
        case InputKind::CommandReleased:
        case InputKind::PointerMoved:
        case InputKind::ButtonPressed:
        case InputKind::ButtonReleased: return true;
        default: return false;
    }
}

bool isChooseCommand(Command command) { return command == Command::Release || command == Command::Action; }

}  // namespace

bool Tutorial::tutorialKey(const Input& input) const { return input.pressed(Command::Tutorial); }

bool Tutorial::atTitle() const { return menu().page() == MenuPage::Title; }

void Tutorial::connectRecord(const std::string& path, bool playerFinishedAGame) {
    recordPath_ = path;
    if (path.empty()) return;
    std::vector<std::string> warnings;
    const LessonRecordRead read = readLessonRecord(path, warnings);
    for (const std::string& warning : warnings) printMessage(warning);
    record_ = read.record;
    recordWritable_ = read.readable;
    if (!recordWritable_) printMessage(path + " is left as it is: the lessons done are kept for this run");
    offerPending_ = !record_.offered && record_.done.empty() && !playerFinishedAGame;
}

bool Tutorial::offerShown() const {
    return offerPending_ && state_ == TutorialState::Off && atTitle() && !helpOverlay().shown() &&
           !bestGamesOverlay().shown();
}

bool Tutorial::shown() const { return state_ != TutorialState::Off || offerShown(); }

// The cards and the list stand the lesson's game still; over the title
// there is no game to stand still.
bool Tutorial::pausesGame() const {
    const bool card = state_ == TutorialState::Result || state_ == TutorialState::Choosing;
    return card && lessonGameInProgress() && menu().titleMode == 0;
}

bool Tutorial::lessonDone(int index) const {
    return std::find(record_.done.begin(), record_.done.end(), index + 1) != record_.done.end();
}

std::string Tutorial::hint() const {
    if (state_ != TutorialState::Playing) return "";
    return lessons()[static_cast<std::size_t>(lesson_)].hint(watch_);
}

bool Tutorial::takeInput(const Input& input) {
    switch (state_) {
        case TutorialState::Off:
            if (offerShown()) return takeOffer(input);
            if (!tutorialKey(input) || (!atTitle() && menu().page() != MenuPage::GameOver)) return false;
            openLessons();
            return true;
        case TutorialState::Playing: return takeWhilePlaying(input);
        case TutorialState::Result: return takeResultInput(input);
        case TutorialState::Choosing: return takeChoosingInput(input);
    }
    return false;
}

// The offer takes only the tutorial's command; any other press goes on to
// work the title, and the offer, once answered, is not made again.
bool Tutorial::takeOffer(const Input& input) {
    if (tutorialKey(input)) {
        settleOffer();
        startLesson(0);
        return true;
    }
    if (input.isPress()) settleOffer();
    return false;
}

bool Tutorial::takeWhilePlaying(const Input& input) {
    if (!tutorialKey(input)) return false;
    openLessons();
    return true;
}

// Over the stopped game the card takes every input: Release goes on, the
// tutorial's command opens the list, Menu leaves.
bool Tutorial::takeResultInput(const Input& input) {
    if (tutorialKey(input)) {
        openLessons();
        return true;
    }
    if (input.kind == InputKind::CommandPressed) takeResultCommand(input.command);
    if (input.kind == InputKind::ButtonPressed && input.button == SDL_BUTTON_LEFT) carryOutResult();
    if (input.kind == InputKind::ButtonPressed && input.button == SDL_BUTTON_RIGHT) leave();
    return isPlayersInput(input);
}

void Tutorial::takeResultCommand(Command command) {
    if (isChooseCommand(command)) carryOutResult();
    else if (command == Command::Menu) leave();
}

bool Tutorial::takeChoosingInput(const Input& input) {
    if (tutorialKey(input)) {
        closeLessons();
        return true;
    }
    switch (input.kind) {
        case InputKind::CommandPressed: takeChoosingCommand(input.command); break;
        case InputKind::PointerMoved: chooseRowAt(input.at.x, input.at.y); break;
        case InputKind::ButtonPressed: takeChoosingButton(input); break;
        default: break;
    }
    return isPlayersInput(input);
}

void Tutorial::takeChoosingButton(const Input& press) {
    if (press.button == SDL_BUTTON_WHEELUP) takeChoosingCommand(Command::Up);
    else if (press.button == SDL_BUTTON_WHEELDOWN) takeChoosingCommand(Command::Down);
    else if (press.button == SDL_BUTTON_RIGHT) closeLessons();
    else if (lessonRowAt(press.at.x, press.at.y) >= 0) {
        chooseRowAt(press.at.x, press.at.y);
        carryOutChosen();
    }
}

void Tutorial::takeChoosingCommand(Command command) {
    const int rows = lessonCount() + 1;
    switch (command) {
        case Command::Up:
        case Command::Left: chosen_ = std::max(0, chosen_ - 1); break;
        case Command::Down:
        case Command::Right: chosen_ = std::min(rows - 1, chosen_ + 1); break;
        case Command::Menu: closeLessons(); break;
        default:
            if (isChooseCommand(command)) carryOutChosen();
            break;
    }
}

void Tutorial::chooseRowAt(int x, int y) {
    const int row = lessonRowAt(x, y);
    if (row >= 0) chosen_ = row;
}

// The list opens on the lesson the player most likely wants: the one in
// play, the one after a lesson won, else the first not done yet.
void Tutorial::openLessons() {
    settleOffer();
    if (state_ != TutorialState::Choosing) beforeChoosing_ = state_;
    if (state_ == TutorialState::Playing) chosen_ = lesson_;
    else if (state_ == TutorialState::Result)
        chosen_ = std::min(lesson_ + (verdict_.outcome == LessonOutcome::Won), lessonCount() - 1);
    else chosen_ = firstLessonNotDone();
    state_ = TutorialState::Choosing;
}

int Tutorial::firstLessonNotDone() const {
    int next = 0;
    while (next < lessonCount() && lessonDone(next)) ++next;
    return next < lessonCount() ? next : 0;
}

void Tutorial::closeLessons() { state_ = beforeChoosing_; }

void Tutorial::carryOutChosen() {
    if (chosen_ < lessonCount()) startLesson(chosen_);
    else if (beforeChoosing_ == TutorialState::Off) closeLessons();
    else leave();
}

void Tutorial::carryOutResult() {
    if (verdict_.outcome == LessonOutcome::Failed) startLesson(lesson_);
    else if (lesson_ + 1 < lessonCount()) startLesson(lesson_ + 1);
    else startOwnGame();
}

void Tutorial::startLesson(int index) {
    settleOffer();
    lesson_ = std::clamp(index, 0, lessonCount() - 1);
    Menu& m = menu();
    m.setOpen(false);
    askForLessonGame();
    m.startNewGame();
    prepareLessonBoard(lessons()[static_cast<std::size_t>(lesson_)].board);
    // A round's flash left by the last lesson does not run on into this one.
    game().endTitleFlash();
    board_.restart();
    guideLayer().restart();
    watch_ = LessonWatch{};
    verdict_ = LessonVerdict{};
    coming_ = LessonVerdict{};
    state_ = TutorialState::Playing;
}

void Tutorial::leave() {
    endLessonGame();
    state_ = TutorialState::Off;
    // The lesson's balls go with it: none falls on under the title.
    game().ballRelease.resetColumns();
    Menu& m = menu();
    m.titleMode = 1;
    m.gameOverMode = 0;
    m.y = MenuLowY;
    m.setOpen(true);
    m.selected = NewGameItem;
    guideLayer().restart();
}

// The last lesson's way on: a game of the player's own, kept as any other.
void Tutorial::startOwnGame() {
    endLessonGame();
    state_ = TutorialState::Off;
    menu().setOpen(false);
    game().endTitleFlash();
    menu().startNewGame();
}

void Tutorial::frameComposed() {
    if (state_ != TutorialState::Playing) return;
    // The player started a game of their own from the menu: the lesson is over.
    if (!lessonGameInProgress()) {
        state_ = TutorialState::Off;
        return;
    }
    ++watch_.frames;
    const std::vector<BoardEvent> events = board_.look();
    watch_.events.insert(watch_.events.end(), events.begin(), events.end());
    if (coming_.outcome == LessonOutcome::Going) judgeFrame();
    // A round's end flashes the board: the card waits until the flash is over,
    // so that a stopped game never stands on a flashed frame.
    else if (--framesToCard_ <= 0 && game().flashState == OverlayOff) showCard();
}

void Tutorial::judgeFrame() {
    LessonVerdict verdict = lessons()[static_cast<std::size_t>(lesson_)].judge(watch_);
    if (verdict.outcome == LessonOutcome::Going && menu().gameOverMode)
        verdict = LessonVerdict{LessonOutcome::Failed,
                                "Every column died: a column dies when a ball comes while five are waiting in it."};
    if (verdict.outcome == LessonOutcome::Going) return;
    coming_ = verdict;
    framesToCard_ = FramesBeforeCard;
    if (coming_.outcome == LessonOutcome::Won) markDone(lesson_);
}

void Tutorial::showCard() {
    verdict_ = coming_;
    coming_ = LessonVerdict{};
    state_ = TutorialState::Result;
}

void Tutorial::markDone(int index) {
    if (lessonDone(index)) return;
    record_.done.push_back(index + 1);
    std::sort(record_.done.begin(), record_.done.end());
    keepRecord();
}

void Tutorial::settleOffer() {
    if (!offerPending_) return;
    offerPending_ = false;
    record_.offered = true;
    keepRecord();
}

void Tutorial::keepRecord() {
    if (recordPath_.empty() || !recordWritable_) return;
    std::string problem;
    if (writeLessonRecord(recordPath_, record_, problem)) return;
    printMessage(problem + "; the lessons done are kept for this run only");
    recordWritable_ = false;
}

void Tutorial::paint(SDL_Surface* presented) const {
    switch (state_) {
        case TutorialState::Off: paintOffer(presented); break;
        case TutorialState::Playing:
            paintLessonMarks(presented, lessons()[static_cast<std::size_t>(lesson_)]);
            paintLessonCard(presented, *this);
            break;
        case TutorialState::Result: paintResultCard(presented, *this); break;
        case TutorialState::Choosing: paintLessonList(presented, *this); break;
    }
}

Tutorial& tutorial() {
    static Tutorial firstSteps;
    return firstSteps;
}

void startFirstSteps() {
    overlayStack().add(tutorial(), OverlayLayer::Tutorial);
    setFirstStepsOpener([] { tutorial().openLessons(); });
}
