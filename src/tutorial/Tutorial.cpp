#include "tutorial/Tutorial.h"

#include "app/KeyBindings.h"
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

// The pad's "back" button on most pads works as the tutorial's key, its
// first button as Return in the tutorial's cards.
constexpr Uint8 PadTutorialButton = 6;
// Half a second of play between a lesson's end and its card: the player
// sees the ball go into its bin, the slot or the hit.
constexpr int FramesBeforeCard = 15;

bool isPress(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_JOYBUTTONDOWN;
}

// What a card over the game uses up: every key, pointer and pad event, so
// that none reaches the game under it.
bool isInput(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
        case SDL_JOYAXISMOTION:
        case SDL_JOYHATMOTION: return true;
        default: return false;
    }
}

bool isChooseKey(SDLKey key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_e; }

}  // namespace

bool Tutorial::tutorialKey(const SDL_Event& event) const {
    if (event.type == SDL_KEYDOWN) return event.key.keysym.sym == defaultKeyFor(KeyCommand::Tutorial);
    return event.type == SDL_JOYBUTTONDOWN && event.jbutton.button == PadTutorialButton;
}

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

bool Tutorial::takeEvent(const SDL_Event& event) {
    switch (state_) {
        case TutorialState::Off:
            if (offerShown()) return takeOffer(event);
            if (!tutorialKey(event) || (!atTitle() && menu().page() != MenuPage::GameOver)) return false;
            openLessons();
            return true;
        case TutorialState::Playing: return takeWhilePlaying(event);
        case TutorialState::Result: return takeResultEvent(event);
        case TutorialState::Choosing: return takeChoosingEvent(event);
    }
    return false;
}

// The offer takes only the tutorial's key; any other press goes on to work
// the title, and the offer, once answered, is not made again.
bool Tutorial::takeOffer(const SDL_Event& event) {
    if (tutorialKey(event)) {
        settleOffer();
        startLesson(0);
        return true;
    }
    if (isPress(event)) settleOffer();
    return false;
}

bool Tutorial::takeWhilePlaying(const SDL_Event& event) {
    if (!tutorialKey(event)) return false;
    openLessons();
    return true;
}

// Over the stopped game the card takes everything: Return goes on, the
// tutorial's key opens the list, Escape leaves.
bool Tutorial::takeResultEvent(const SDL_Event& event) {
    if (tutorialKey(event)) {
        openLessons();
        return true;
    }
    switch (event.type) {
        case SDL_KEYDOWN: takeResultKey(event.key.keysym.sym); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) carryOutResult();
            else if (event.button.button == SDL_BUTTON_RIGHT) leave();
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
        case SDL_JOYAXISMOTION:
        case SDL_JOYHATMOTION: takePadAsKeys(event, &Tutorial::takeResultKey); break;
        default: break;
    }
    return isInput(event);
}

// The pad in the cards and the list: the keys its presses stand for.
void Tutorial::takePadAsKeys(const SDL_Event& event, void (Tutorial::*takeKey)(SDLKey)) {
    for (const KeyAction& action : pad_.translate(event)) {
        if (action.down) (this->*takeKey)(action.key);
    }
}

void Tutorial::takeResultKey(SDLKey key) {
    if (isChooseKey(key)) carryOutResult();
    else if (key == SDLK_ESCAPE) leave();
}

bool Tutorial::takeChoosingEvent(const SDL_Event& event) {
    if (tutorialKey(event)) {
        closeLessons();
        return true;
    }
    switch (event.type) {
        case SDL_KEYDOWN: takeChoosingKey(event.key.keysym.sym); break;
        case SDL_MOUSEMOTION: chooseRowAt(event.motion.x, event.motion.y); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_WHEELUP) takeChoosingKey(SDLK_UP);
            else if (event.button.button == SDL_BUTTON_WHEELDOWN) takeChoosingKey(SDLK_DOWN);
            else if (event.button.button == SDL_BUTTON_RIGHT) closeLessons();
            else if (lessonRowAt(event.button.x, event.button.y) >= 0) {
                chooseRowAt(event.button.x, event.button.y);
                carryOutChosen();
            }
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
        case SDL_JOYAXISMOTION:
        case SDL_JOYHATMOTION: takePadAsKeys(event, &Tutorial::takeChoosingKey); break;
        default: break;
    }
    return isInput(event);
}

void Tutorial::takeChoosingKey(SDLKey key) {
    const int rows = lessonCount() + 1;
    switch (key) {
        case SDLK_UP:
        case SDLK_LEFT: chosen_ = std::max(0, chosen_ - 1); break;
        case SDLK_DOWN:
        case SDLK_RIGHT: chosen_ = std::min(rows - 1, chosen_ + 1); break;
        case SDLK_ESCAPE: closeLessons(); break;
        default:
            if (isChooseKey(key)) carryOutChosen();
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
    else if (--framesToCard_ <= 0) showCard();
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
