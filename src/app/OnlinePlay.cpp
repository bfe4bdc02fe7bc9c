#include "app/OnlinePlay.h"

#include "base/GameTap.h"
#include "base/Singletons.h"
#include "base/Ticket.h"
#include "board/DailyBoard.h"
#include "menu/Menu.h"
#include "online/HttpWorker.h"
#include "online/PlayerKey.h"
#include "online/ServerAddress.h"
#include "online/ServerCalls.h"
#include "overlay/OnlineOverlay.h"
#include "platform/Messages.h"

#include <ctime>
#include <memory>
#include <optional>

namespace {

// A ticket is good for four hours from its issue; one older than this is
// taken afresh before a game is dealt on it.
constexpr std::int64_t TicketKeptSeconds = 3 * 3600;

constexpr const char* NoServerWords = "no server is named in settings.ini";

struct OnlineState {
    std::string server;
    std::string key;
    std::unique_ptr<HttpWorker> worker;
    RequestId joining = 0;
    RequestId allTicketAsked = 0;
    RequestId dailyTicketAsked = 0;
    // The all-time board's ticket that the next New game is dealt on.
    std::optional<GameTicket> nextTicket;
    // Today's game waits for a name or the day's ticket.
    bool todayWaiting = false;
    // The page in front of the player at the last pass, to see a game start.
    MenuPage lastPage = MenuPage::Title;
};

OnlineState& state() {
    static OnlineState online;
    return online;
}

bool online() { return state().worker != nullptr; }

std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }

bool onTitleOrGameOver() {
    const MenuPage page = menu().page();
    return page == MenuPage::Title || page == MenuPage::GameOver;
}

// The next game's ticket back in hand after a game dealt on another.
void holdNextTicket() {
    if (state().nextTicket) holdTicket(*state().nextTicket);
    else dropTicket();
}

void askForAllTicket() {
    OnlineState& s = state();
    if (!online() || s.key.empty() || s.allTicketAsked != 0) return;
    s.allTicketAsked = s.worker->send(ticketRequest(s.server, s.key, AllTimeBoard));
}

// A game started on ticket from the title or game over, as New game starts one.
void startGameOn(const GameTicket& ticket) {
    holdTicket(ticket);
    menu().startNewGame();
    holdNextTicket();
}

// The day's board from the date alone: the same first board as the day's
// ticket deals, ranked nowhere.
void startTodayOffline(const std::string& why) {
    state().todayWaiting = false;
    if (!onTitleOrGameOver()) return;
    const std::int64_t moment = now();
    startGameOn(GameTicket{"", dailySeed(utcDateOf(moment)), moment});
    onlineOverlay().notify("Today's game, unranked: " + why);
}

void askForDailyTicket() {
    OnlineState& s = state();
    if (s.dailyTicketAsked != 0) return;
    s.dailyTicketAsked = s.worker->send(ticketRequest(s.server, s.key, DailyBoard));
    onlineOverlay().notify("Today's game: asking the server for the day's ticket...");
}

void sendName(const std::string& name) {
    const std::string problem = playerNameProblem(name);
    if (!problem.empty()) return onlineOverlay().askName(problem);
    OnlineState& s = state();
    s.joining = s.worker->send(joinRequest(s.server, name));
    onlineOverlay().nameAwaitingAnswer();
}

void nameCancelled() {
    if (state().todayWaiting) startTodayOffline("no name was given");
}

void takeJoinAnswer(const HttpAnswer& answer) {
    OnlineState& s = state();
    s.joining = 0;
    const JoinResult joined = readJoinAnswer(answer);
    if (joined.key.empty()) {
        if (answer.reached) return onlineOverlay().askName(joined.problem);
        onlineOverlay().closeName();
        if (s.todayWaiting) startTodayOffline(joined.problem);
        return;
    }
    s.key = joined.key;
    onlineOverlay().closeName();
    std::string problem;
    if (!writePlayerKey(PlayerKeyFileName, s.key, problem)) printMessage("the player's key is not kept: " + problem);
    else onlineOverlay().notify("Joined as " + joined.name + ": your key is kept in " + PlayerKeyFileName);
    askForAllTicket();
    if (s.todayWaiting) askForDailyTicket();
}

void takeAllTicketAnswer(const HttpAnswer& answer) {
    OnlineState& s = state();
    s.allTicketAsked = 0;
    const TicketResult result = readTicketAnswer(answer);
    if (!result.ticket) return;
    s.nextTicket = result.ticket;
    holdTicket(*result.ticket);
}

void takeDailyTicketAnswer(const HttpAnswer& answer) {
    OnlineState& s = state();
    s.dailyTicketAsked = 0;
    const TicketResult result = readTicketAnswer(answer);
    if (!s.todayWaiting) return;
    if (!result.ticket) return startTodayOffline(result.problem);
    s.todayWaiting = false;
    if (!onTitleOrGameOver()) return;
    startGameOn(*result.ticket);
    onlineOverlay().notify("Today's game, ranked on today's board");
}

void takeAnswer(const HttpAnswer& answer) {
    const OnlineState& s = state();
    if (answer.id == s.joining) takeJoinAnswer(answer);
    else if (answer.id == s.allTicketAsked) takeAllTicketAnswer(answer);
    else if (answer.id == s.dailyTicketAsked) takeDailyTicketAnswer(answer);
}

// A game just started: its ticket is used up, and the next is asked for. A
// game of the player's own with a server named but no ticket says so.
void followGameStart() {
    OnlineState& s = state();
    const MenuPage page = menu().page();
    const bool started = page == MenuPage::Play && (s.lastPage == MenuPage::Title || s.lastPage == MenuPage::GameOver);
    s.lastPage = page;
    if (!started || lessonGameInProgress()) return;
    const std::optional<TicketDeal>& deal = ticketInPlay();
    if (deal && s.nextTicket && deal->ticket.id == s.nextTicket->id) {
        s.nextTicket.reset();
        dropTicket();
        askForAllTicket();
        return;
    }
    if (!deal)
        onlineOverlay().notify(s.key.empty() ? "Unranked: no player yet (today's game asks your name)"
                                             : "Unranked: no ticket came from the server");
}

// A ticket kept too long is given up before a game could be dealt on it.
void renewOldTicket() {
    OnlineState& s = state();
    if (!s.nextTicket || now() - s.nextTicket->issued < TicketKeptSeconds) return;
    s.nextTicket.reset();
    dropTicket();
    askForAllTicket();
}

}  // namespace

void connectTodayKey() { onlineOverlay().setHooks(OnlineOverlay::Hooks{startTodaysGame, sendName, nameCancelled}); }

void startOnlinePlay(const std::string& server) {
    stopOnlinePlay();
    if (server.empty()) return;
    const std::string problem = serverAddressProblem(server);
    if (!problem.empty()) return printMessage("settings.ini: server: " + problem + "; no game is sent");
    OnlineState& s = state();
    s.server = server;
    std::string keyProblem;
    s.key = readPlayerKey(PlayerKeyFileName, keyProblem);
    if (!keyProblem.empty()) printMessage(keyProblem);
    s.worker = std::make_unique<HttpWorker>();
    askForAllTicket();
}

void followOnlinePlay() {
    if (!online()) return;
    for (const HttpAnswer& answer : state().worker->takeAnswers()) takeAnswer(answer);
    followGameStart();
    renewOldTicket();
}

void stopOnlinePlay() {
    // The worker first: its request under way is cut short before it goes.
    state().worker.reset();
    state() = OnlineState{};
    dropTicket();
}

bool waitForOnlineAnswer(long ms) {
    const OnlineState& s = state();
    if (!online() || (s.joining == 0 && s.allTicketAsked == 0 && s.dailyTicketAsked == 0)) return true;
    return s.worker->waitForAnswer(ms);
}

bool onlinePlayerJoined() { return !state().key.empty(); }

void startTodaysGame() {
    OnlineState& s = state();
    if (!online()) return startTodayOffline(NoServerWords);
    s.todayWaiting = true;
    if (s.key.empty()) {
        if (s.joining == 0) onlineOverlay().askName("");
        return;
    }
    askForDailyTicket();
}
