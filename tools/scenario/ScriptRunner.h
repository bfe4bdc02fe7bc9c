#pragma once
// Runs a scenario script line by line against the live game: each command
// moves the virtual clock, feeds SDL events through real main-loop passes,
// or reads, writes and checks the state and the files of the working folder.
#include "FrameChecksums.h"
#include "Harness.h"
#include "StateTree.h"

#include "app/Shell.h"
#include "base/Pointer.h"

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

constexpr int ExitAllExpectsHeld = 0;
constexpr int ExitExpectFailed = 1;
constexpr int ExitScriptError = 2;

// `include` may nest this deep; one more is a script error.
constexpr std::size_t DeepestInclude = 8;

class LineReader;

class ScriptRunner {
public:
    // scriptName is used in messages as given; launchDirectory is where the
    // runner was started, for screenshot paths.
    ScriptRunner(std::string scriptName, std::string launchDirectory, Harness& harness, const StateNode& state);

    // Runs every line in order and returns the exit status: 0 when every
    // expect held, 1 at the first failing expect, 2 at a script error.
    int run(const std::vector<std::string>& lines);

    // Runs one command line on its own, as a tool driving the game does:
    // returns 0 when it was carried out (and any expect held), 1 for a failed
    // expect and 2 for a line the runner cannot carry out; message says why.
    int runCommand(const std::string& text, std::string& message);

    // `frame-checksums check FILE` writes FILE instead of checking it: for
    // recording a run whose frames are meant to change.
    void setWriteChecksums(bool on) { writeChecksums_ = on; }

    // True once the game's main loop has ended.
    bool gameHasQuit() const { return quitDone_; }

    // Called after every pass of the main loop, for tools that watch the
    // game between the passes of one command.
    void setPassObserver(std::function<void(const PassResult&)> observer) { passObserver_ = std::move(observer); }

    // Input events handed to the game since the start.
    long long eventsSent() const { return eventsSent_; }

private:
    using Handler = void (ScriptRunner::*)(LineReader&);
    struct Command {
        const char* name;
        Handler run;
        // Once the game has quit, only the checks and dump may follow.
        bool allowedAfterQuit;
    };

    // A script being run: the main one, then each included one inside it.
    struct ScriptPlace {
        // As messages show it: the main script's name as given, an included
        // file's name joined to its includer's folder.
        std::string name;
        // Absolute and without "." or "..", for reading it and for cycles.
        std::string path;
        std::size_t line = 0;
    };

    static const Command* findCommand(const std::string& name);
    void runLines(const std::vector<std::string>& lines);
    void runLine(const std::string& text);
    // "FILE:LINE: " of the line that failed, innermost include first.
    std::string failurePlace() const;
    // "\n  included from FILE:LINE" for each script around that line.
    std::string includeChain() const;

    // Scripts within scripts.
    void includeCommand(LineReader& line);

    // Time and passes of the main loop.
    void waitCommand(LineReader& line);
    void framesCommand(LineReader& line);
    // Runs passes until count more frames are composed.
    void runFrames(long long count);
    void clockCommand(LineReader& line);
    void seedCommand(LineReader& line);
    void passCommand(LineReader& line);
    void advanceAndPass();
    void runPass();
    // Gives the image shown after a frame to the flash meter, while one runs.
    void measureShownImage();

    // Input events; `queue` sends them without a pass.
    void keyCommand(LineReader& line);
    void mouseCommand(LineReader& line);
    void clickCommand(LineReader& line);
    void quitCommand(LineReader& line);
    void queueCommand(LineReader& line);
    void keyEvents(LineReader& line, bool passAfterEach);
    void mouseEvents(LineReader& line, bool passAfterEach);
    void clickEvents(LineReader& line, bool passAfterEach);
    void quitEvent(LineReader& line, bool passAfterEach);
    void sendKey(SDLKey key, SDLMod mod, bool down, bool passAfter);
    void sendMotion(int x, int y, bool passAfter);
    void sendButton(Uint8 button, bool down, bool passAfter);
    void sendEvent(SDL_Event& event, bool passAfter);

    // The window's focus and the first joystick.
    void windowCommand(LineReader& line);
    void padButtonCommand(LineReader& line);
    void padAxisCommand(LineReader& line);
    void padHatCommand(LineReader& line);

    // The player's settings file, only when a script asks for it.
    void settingsFileCommand(LineReader& line);
    void lessonsFileCommand(LineReader& line);
    void onlineCommand(LineReader& line);
    void callUntilGameOverCommand(LineReader& line);
    void onlineWaitCommand(LineReader& line);

    // The window's factor.
    void scaleCommand(LineReader& line);
    void desktopCommand(LineReader& line);
    void reduceFlashesCommand(LineReader& line);
    void flashMeterCommand(LineReader& line);

    // State.
    void setCommand(LineReader& line);
    void expectCommand(LineReader& line);
    void expectPixelCommand(LineReader& line);
    void expectShownPixelCommand(LineReader& line);
    void expectColour(LineReader& line, SDL_Surface* surface, PointerPosition where);
    void expectFramePixelCommand(LineReader& line);
    void expectShownChangesCommand(LineReader& line);
    void soundsCommand(LineReader& line);
    void dumpCommand(LineReader& line);

    // Files and pictures.
    void expectFileCommand(LineReader& line);
    void writeFileCommand(LineReader& line);
    void removeFileCommand(LineReader& line);
    void screenshotCommand(LineReader& line);
    void screenshotShownCommand(LineReader& line);
    void savePicture(LineReader& line, SDL_Surface* picture);
    void frameChecksumsCommand(LineReader& line);

    [[noreturn]] void failExpect(const std::string& actual) const;

    std::string scriptName_;
    // Innermost last; left as it was when a line fails, so that the failure
    // is reported where it happened.
    std::vector<ScriptPlace> places_;
    std::string launchDirectory_;
    Harness& harness_;
    const StateNode& state_;
    // The command text of the current line, as written, for failure messages.
    std::string currentText_;
    bool quitDone_ = false;
    bool writeChecksums_ = false;
    FrameChecksums checksums_;
    std::function<void(const PassResult&)> passObserver_;
    long long eventsSent_ = 0;
};
