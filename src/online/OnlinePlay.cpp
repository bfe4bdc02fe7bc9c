#include "online/OnlinePlay.h"

#include "base/GameTap.h"
#include "base/Singletons.h"
#include "base/Ticket.h"
#include "board/DailyBoard.h"
#include "menu/Menu.h"
#include "online/BoardApi.h"
#include "online/HttpWorker.h"
#include "online/PlayerKey.h"
#include "online/ServerAddress.h"
#include "online/ServerCalls.h"
#include "overlay/GameOverCard.h"
#include "overlay/KeyLabel.h"
#include "overlay/OnlineOverlay.h"
#include "platform/Messages.h"
#include "platform/TextFiles.h"
#include "platform/WholeFile.h"
#include "replay/ReplayRecorder.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A ticket is good for four hours from its issue; one older than this is
// taken afresh before a game is dealt on it.
constexpr std::int64_t TicketKeptSeconds = 3 * 3600;

constexpr const char* NoServerWords = "no server is named in settings.ini";

// The ticket taken for the next game, kept between runs so that a start
// without a game uses up none of the few the server lets a player hold:
// "ID SEED ISSUED", one line.
constexpr const char* NextTicketFileName = "next-ticket.txt";
constexpr std::size_t LongestTicketLine = 128;
// How far the server's clock may run ahead of the player's for a kept
// ticket still to be taken as young.
constexpr std::int64_t ClockDisagreementSeconds = 60;

// The ranked games not yet on the board, in the player's folder: each is
// sent at the next start until the server has it.
constexpr const char* UnsentFolder = "unsent";
constexpr const char* ReplayExtension = ".vrnreplay";
// A verdict is looked for this often, this many times at most.
constexpr auto VerdictLookEvery = std::chrono::seconds(1);
constexpr int MostVerdictLooks = 120;
constexpr const char* SendingWords = "Sending...";

using SteadyClock = std::chrono::steady_clock;

// One game on its way to the board.
struct Sending {
    std::string file;
    // The game just ended, whose card shows how it fares; a game kept from
    // an earlier run says so on the line instead.
    bool onCard = false;
    RequestId posting = 0;
    RequestId looking = 0;
    RequestId ranking = 0;
    std::int64_t game = 0;
    int looks = 0;
    SteadyClock::time_point nextLook{};
    Verdict verdict{};
};

// The games the recorder kept on a server's ticket, handed over by its
// saving thread.
struct SavedGame {
    // The copy in the unsent folder; empty when none could be made.
    std::string file;
    std::string problem;
};
struct SavedMailbox {
    std::mutex lock;
    std::vector<SavedGame> games;
};

SavedMailbox& savedMailbox() {
    static SavedMailbox mailbox;
    return mailbox;
}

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
    std::deque<Sending> toSend;
    // The server could not be reached or was busy: the rest wait for the next start.
    bool sendingHeld = false;
    // Why the address settings.ini names cannot be used ("" when none is named).
    std::string refusedAddress;
};

OnlineState& state() {
    static OnlineState online;
    return online;
}

bool online() { return state().worker != nullptr; }

bool takeSendingAnswer(const HttpAnswer& answer);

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

void keepNextTicket(const GameTicket& ticket) {
    std::string problem;
    const std::string line = ticket.id + " " + std::to_string(ticket.seed) + " " + std::to_string(ticket.issued) + "\n";
    if (!replaceFileWhole(NextTicketFileName, line, problem, PrivateFileMode)) printMessage(problem);
}

void forgetNextTicket() {
    std::error_code ignored;
    fs::remove(NextTicketFileName, ignored);
}

// The ticket an earlier run took and no game used, while it is young enough.
std::optional<GameTicket> keptNextTicket() {
    const TextFile file = readTextFile(NextTicketFileName, LongestTicketLine);
    std::istringstream line(file.text);
    GameTicket ticket;
    if (!(line >> ticket.id >> ticket.seed >> ticket.issued) || ticket.id.size() > MostTicketIdLength) return {};
    const std::int64_t age = now() - ticket.issued;
    if (age < -ClockDisagreementSeconds || age >= TicketKeptSeconds) return {};
    return ticket;
}

void askForAllTicket() {
    OnlineState& s = state();
    if (!online() || s.key.empty() || s.allTicketAsked != 0 || s.nextTicket) return;
    s.allTicketAsked = s.worker->send(ticketRequest(s.server, s.key, boardapi::AllBoard));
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
    s.dailyTicketAsked = s.worker->send(ticketRequest(s.server, s.key, boardapi::DailyBoard));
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
    s.sendingHeld = false;
}

void takeAllTicketAnswer(const HttpAnswer& answer) {
    OnlineState& s = state();
    s.allTicketAsked = 0;
    const TicketResult result = readTicketAnswer(answer);
    if (!result.ticket) return;
    s.nextTicket = result.ticket;
    holdTicket(*result.ticket);
    keepNextTicket(*result.ticket);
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
    if (takeSendingAnswer(answer)) return;
    if (answer.id == s.joining) takeJoinAnswer(answer);
    else if (answer.id == s.allTicketAsked) takeAllTicketAnswer(answer);
    else if (answer.id == s.dailyTicketAsked) takeDailyTicketAnswer(answer);
}

// A game on a server's ticket just ended: its card says at once that it is
// on its way (the recorder hands the file over once it is written).
void followGameOver(MenuPage before) {
    const std::optional<TicketDeal>& deal = ticketInPlay();
    if (before != MenuPage::Play || menu().page() != MenuPage::GameOver || lessonGameInProgress()) return;
    if (!deal || deal->ticket.id.empty()) return;
    const OnlineState& s = state();
    gameOverCard().setOnlineLine(online() && !s.key.empty() ? SendingWords : "not sent: kept for the next start");
}

// The next game's ticket, once a game was dealt on it (from the title, game
// over or the in-game menu's New game alike), is used up: the one after it
// is asked for.
void followTicketUsed() {
    OnlineState& s = state();
    const std::optional<TicketDeal>& deal = ticketInPlay();
    if (!deal || !s.nextTicket || deal->ticket.id != s.nextTicket->id) return;
    s.nextTicket.reset();
    forgetNextTicket();
    dropTicket();
    askForAllTicket();
}

// A game of the player's own just started from the title or game over with
// a server named but on no ticket: a line says it is unranked, and why.
void followGameStart() {
    OnlineState& s = state();
    const MenuPage page = menu().page();
    followGameOver(s.lastPage);
    const bool started = page == MenuPage::Play && (s.lastPage == MenuPage::Title || s.lastPage == MenuPage::GameOver);
    s.lastPage = page;
    if (!started || lessonGameInProgress() || ticketInPlay() || !online()) return;
    onlineOverlay().notify(s.key.empty() ? "Unranked: no player yet (" + keyLabel(KeyCommand::Today) +
                                               ", today's game, asks your name)"
                                         : "Unranked: no ticket came from the server");
}

// A ticket kept too long is given up before a game could be dealt on it.
void renewOldTicket() {
    OnlineState& s = state();
    if (!s.nextTicket || now() - s.nextTicket->issued < TicketKeptSeconds) return;
    s.nextTicket.reset();
    forgetNextTicket();
    dropTicket();
    askForAllTicket();
}

// The words shown for a game sent: on its card when it just ended, on the
// line for one kept from before.
void tellOfSending(const Sending& sending, const std::string& words) {
    if (sending.onCard) gameOverCard().setOnlineLine(words);
    else onlineOverlay().notify("A game kept from before: " + words);
}

void forgetSent(const Sending& sending) {
    std::error_code ignored;
    fs::remove(sending.file, ignored);
}

void finishSending(const std::string& words) {
    OnlineState& s = state();
    tellOfSending(s.toSend.front(), words);
    s.toSend.pop_front();
}

// A game that cannot go now stays in the player's folder for the next start.
void holdSending(const std::string& why) {
    OnlineState& s = state();
    s.sendingHeld = true;
    finishSending("not sent, kept for the next start: " + why);
}

void postNextGame() {
    OnlineState& s = state();
    if (s.toSend.empty() || s.sendingHeld || s.key.empty()) return;
    Sending& next = s.toSend.front();
    if (next.posting != 0 || next.game != 0) return;
    const TextFile file = readTextFile(next.file, MostReplayBytesSent);
    if (!file.problem.empty() || file.text.empty()) {
        forgetSent(next);
        return finishSending("not sent: " + next.file + " cannot be read");
    }
    next.posting = s.worker->send(sendGameRequest(s.server, s.key, file.text));
    tellOfSending(next, SendingWords);
}

void takeSendAnswer(const HttpAnswer& answer) {
    Sending& sending = state().toSend.front();
    sending.posting = 0;
    const SendResult sent = readSendAnswer(answer);
    if (sent.game == 0) {
        if (sent.tryAgainLater) return holdSending(sent.problem);
        forgetSent(sending);
        return finishSending("not ranked: " + sent.problem);
    }
    sending.game = sent.game;
    sending.nextLook = SteadyClock::now() + VerdictLookEvery;
}

void lookForVerdict() {
    OnlineState& s = state();
    if (s.toSend.empty()) return;
    Sending& sending = s.toSend.front();
    if (sending.game == 0 || sending.looking != 0 || sending.ranking != 0) return;
    if (SteadyClock::now() < sending.nextLook) return;
    sending.looking = s.worker->send(verdictRequest(s.server, sending.game));
}

void takeVerdictAnswer(const HttpAnswer& answer) {
    OnlineState& s = state();
    Sending& sending = s.toSend.front();
    sending.looking = 0;
    const Verdict verdict = readVerdictAnswer(answer);
    if (verdict.status == VerdictStatus::Queued || verdict.status == VerdictStatus::Unknown) {
        if (++sending.looks >= MostVerdictLooks) {
            forgetSent(sending);
            return finishSending("sent; the server has not judged it yet");
        }
        sending.nextLook = SteadyClock::now() + VerdictLookEvery;
        return;
    }
    forgetSent(sending);
    if (verdict.status == VerdictStatus::Refused) return finishSending("not ranked: " + verdict.reason);
    sending.verdict = verdict;
    sending.ranking = s.worker->send(boardAroundRequest(s.server, verdict.player));
}

void takeRankAnswer(const HttpAnswer& answer) {
    const Sending& sending = state().toSend.front();
    const long long rank = readRankAnswer(answer, sending.verdict.player);
    const std::string total = "verified: " + std::to_string(sending.verdict.total);
    finishSending(rank > 0 ? total + ", rank " + std::to_string(rank) + " of all time" : total);
}

// The answers for the game at the head of the queue.
bool takeSendingAnswer(const HttpAnswer& answer) {
    OnlineState& s = state();
    if (s.toSend.empty()) return false;
    const Sending& sending = s.toSend.front();
    if (answer.id == sending.posting) takeSendAnswer(answer);
    else if (answer.id == sending.looking) takeVerdictAnswer(answer);
    else if (answer.id == sending.ranking) takeRankAnswer(answer);
    else return false;
    return true;
}

// Games the recorder kept since the last pass join the queue, shown on the card.
void queueSavedGames() {
    std::vector<SavedGame> games;
    {
        SavedMailbox& mailbox = savedMailbox();
        const std::lock_guard<std::mutex> hold(mailbox.lock);
        games.swap(mailbox.games);
    }
    OnlineState& s = state();
    for (const SavedGame& game : games) {
        if (game.file.empty()) {
            gameOverCard().setOnlineLine("not sent: " + game.problem);
            continue;
        }
        if (!online() || s.key.empty()) {
            gameOverCard().setOnlineLine("not sent: kept for the next start");
            continue;
        }
        Sending sending;
        sending.file = game.file;
        sending.onCard = true;
        s.toSend.push_back(sending);
    }
}

// The games an earlier run could not send.
void queueUnsentGames() {
    std::error_code error;
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(UnsentFolder, error)) {
        if (entry.is_regular_file(error) && !entry.is_symlink(error) && entry.path().extension() == ReplayExtension)
            files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) state().toSend.push_back(Sending{file});
}

// In the recorder's saving thread: a game played to its end on a server's
// ticket is copied to the unsent folder, and handed to the main loop.
void keepRankedGame(const std::string& path, const ReplayHeader& header) {
    if (header.ending != ReplayEnding::GameOver || !header.ticket || header.ticket->ticket.id.empty()) return;
    SavedGame saved;
    const TextFile replay = readTextFile(path, MostReplayBytesSent);
    const std::string kept = (fs::path(UnsentFolder) / fs::path(path).filename()).string();
    if (!replay.problem.empty()) saved.problem = replay.problem;
    else if (replaceFileWhole(kept, replay.text, saved.problem, PrivateFileMode)) saved.file = kept;
    if (saved.file.empty()) printMessage("a ranked game is not kept to send: " + saved.problem);
    SavedMailbox& mailbox = savedMailbox();
    const std::lock_guard<std::mutex> hold(mailbox.lock);
    mailbox.games.push_back(saved);
}

}  // namespace

void sendGamesKeptBy(ReplayRecorder& recorder) { recorder.setSavedListener(keepRankedGame); }

void connectTodayKey() { onlineOverlay().setHooks(OnlineOverlay::Hooks{startTodaysGame, sendName, nameCancelled}); }

void startOnlinePlay(const std::string& server) {
    stopOnlinePlay();
    if (server.empty()) return;
    const std::string problem = serverAddressProblem(server);
    OnlineState& s = state();
    if (!problem.empty()) {
        s.refusedAddress = problem;
        return printMessage("settings.ini: server: " + problem + "; no game is sent");
    }
    s.server = server;
    std::string keyProblem;
    s.key = readPlayerKey(PlayerKeyFileName, keyProblem);
    if (!keyProblem.empty()) printMessage(keyProblem);
    s.worker = std::make_unique<HttpWorker>();
    if (!s.key.empty()) s.nextTicket = keptNextTicket();
    if (s.nextTicket) holdTicket(*s.nextTicket);
    askForAllTicket();
    queueUnsentGames();
}

void followOnlinePlay() {
    queueSavedGames();
    if (online()) {
        for (const HttpAnswer& answer : state().worker->takeAnswers()) takeAnswer(answer);
    }
    followGameStart();
    if (!online()) return;
    followTicketUsed();
    renewOldTicket();
    postNextGame();
    lookForVerdict();
}

void stopOnlinePlay() {
    // The worker first: its request under way is cut short before it goes.
    state().worker.reset();
    state() = OnlineState{};
    dropTicket();
}

bool waitForOnlineAnswer(long ms) {
    const OnlineState& s = state();
    if (!online()) return true;
    const bool sending = !s.toSend.empty() && !s.sendingHeld;
    const bool asked = s.joining != 0 || s.allTicketAsked != 0 || s.dailyTicketAsked != 0;
    if (sending) {
        const Sending& next = s.toSend.front();
        const bool inFlight = next.posting != 0 || next.looking != 0 || next.ranking != 0;
        // Between looks for a verdict: the wait is the time to the next look.
        if (!inFlight && !asked) {
            if (next.game != 0)
                std::this_thread::sleep_until(
                    std::min(next.nextLook, SteadyClock::now() + std::chrono::milliseconds(ms)));
            return true;
        }
    } else if (!asked) {
        return true;
    }
    return s.worker->waitForAnswer(ms);
}

bool onlinePlayerJoined() { return !state().key.empty(); }

void startTodaysGame() {
    OnlineState& s = state();
    if (!online()) return startTodayOffline(s.refusedAddress.empty() ? NoServerWords : s.refusedAddress);
    s.todayWaiting = true;
    if (s.key.empty()) {
        if (s.joining == 0) onlineOverlay().askName("");
        return;
    }
    askForDailyTicket();
}
