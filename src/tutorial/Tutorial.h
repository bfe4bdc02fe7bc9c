#pragma once
// First steps: the lessons that teach the game on its real board. Each is a
// game of the player's, played by the unchanged rules on a board prepared
// for it (tutorial/LessonBoard.h), of which nothing is kept (no replay, best
// score, best games or award). The tutorial is an overlay: over a lesson it
// shows what to do and where, and after it a card with what happened; its
// list of lessons, its cards and the offer at the title are painted on the
// presented image too, and the rules never hear of any of them.
//
// It is reached from the title with its key (t), from the help's first
// page, and by an offer made once at the title to a player who has never
// finished a game. Lessons can be played in any order, again, and resumed:
// the lessons done are kept in "lessons.txt" in the player's folder.
#include "overlay/BoardWatch.h"
#include "overlay/Overlay.h"
#include "platform/LessonRecord.h"
#include "tutorial/Lessons.h"

#include <string>

enum class TutorialState {
    Off,
    // A lesson in play: its card and marks over the game.
    Playing,
    // The lesson just ended, won or failed: a card over the stopped game.
    Result,
    // The list of lessons, over the title or a stopped lesson.
    Choosing,
};

class Tutorial : public Overlay {
public:
    bool takeInput(const Input& input) override;
    bool shown() const override;
    void paint(SDL_Surface* presented) const override;
    bool pausesGame() const override;
    void frameComposed() override;

    // Start-up: reads the record at path (nothing is read or written when
    // it is empty) and decides the offer: made once, to a player who has
    // finished no game and no lesson.
    void connectRecord(const std::string& path, bool playerFinishedAGame);

    // The list of lessons, with the lesson in play, the next one after a
    // lesson won, or the first not done chosen.
    void openLessons();
    // Lays lesson index's board and plays it.
    void startLesson(int index);
    // Back to the title; nothing of the lessons is left in play.
    void leave();

    TutorialState state() const { return state_; }
    // The lesson in play, or last played (0 for the first).
    int lessonIndex() const { return lesson_; }
    const LessonVerdict& verdict() const { return verdict_; }
    std::string hint() const;
    bool offerShown() const;
    // The row chosen in the list: a lesson's index, or lessonCount() for the way out.
    int chosenRow() const { return chosen_; }
    const LessonRecord& record() const { return record_; }
    bool lessonDone(int index) const;
    int firstLessonNotDone() const;

private:
    bool takeOffer(const Input& input);
    bool takeWhilePlaying(const Input& input);
    bool takeResultInput(const Input& input);
    bool takeChoosingInput(const Input& input);
    void takeResultCommand(Command command);
    void takeChoosingCommand(Command command);
    void takeChoosingButton(const Input& press);
    void chooseRowAt(int x, int y);
    void carryOutResult();
    void carryOutChosen();
    void closeLessons();
    void judgeFrame();
    void showCard();
    void markDone(int index);
    void settleOffer();
    void keepRecord();
    void startOwnGame();
    bool atTitle() const;
    bool tutorialKey(const Input& input) const;

    TutorialState state_ = TutorialState::Off;
    int lesson_ = 0;
    int chosen_ = 0;
    // Where the list was opened from: a lesson goes on when it closes.
    TutorialState beforeChoosing_ = TutorialState::Off;
    LessonVerdict verdict_;
    // A lesson's end is shown on the board a moment before its card comes.
    LessonVerdict coming_;
    int framesToCard_ = 0;
    LessonWatch watch_;
    BoardWatch board_;
    LessonRecord record_;
    std::string recordPath_;
    bool recordWritable_ = true;
    bool offerPending_ = false;
};

Tutorial& tutorial();

// Puts First steps in the overlay stack and gives the help's first page
// its way to the lessons. Called once, after the overlays start.
void startFirstSteps();
