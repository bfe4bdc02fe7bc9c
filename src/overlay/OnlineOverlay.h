#pragma once
// What the game shows of its board server: the panel that asks the player's
// name the first time a game is to be ranked (a text entry: Return sends,
// Escape gives up), and a line that says for a moment how the game just
// started is played (ranked, or unranked and why). The today key on the
// title or at game over is heard here and handed to the shell's online part.
#include "overlay/Overlay.h"

#include <functional>
#include <string>

class OnlineOverlay : public Overlay {
public:
    struct Hooks {
        // The today key was pressed on the title or at game over.
        std::function<void()> todayAsked;
        // The player sent a name that keeps the server's rules.
        std::function<void(const std::string&)> nameSent;
        // The player gave up the name.
        std::function<void()> nameCancelled;
    };
    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    // Opens the name entry; problem, when set, says why the last name failed.
    void askName(const std::string& problem);
    // The name went to the server: the entry waits, shown, for its answer.
    void nameAwaitingAnswer();
    void closeName();
    bool askingName() const { return asking_; }
    const std::string& typedName() const { return typed_; }
    const std::string& nameProblem() const { return problem_; }

    // One line shown over the next frames of the game.
    void notify(const std::string& line);
    const std::string& notice() const { return notice_; }

    bool takeInput(const Input& input) override;
    bool shown() const override;
    void paint(SDL_Surface* presented) const override;
    void frameComposed() override;

private:
    bool takeTypedKey(const Input& input);
    void paintNameEntry(SDL_Surface* presented) const;
    void paintNotice(SDL_Surface* presented) const;

    Hooks hooks_;
    bool asking_ = false;
    bool waiting_ = false;
    std::string typed_;
    std::string problem_;
    std::string notice_;
    int noticeFramesLeft_ = 0;
};

OnlineOverlay& onlineOverlay();

// The character a key gives in a name, with shift held or not; 0 for none.
char nameCharacterOf(SDLKey key, bool shifted);
