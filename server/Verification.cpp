/*
 * Worker threads take queued games from the store one at a time, judge each and write the verdict
 * back. A judgement goes from the replay's header, through the ticket as the store has it, to a
 * play in a child process, so the costly step comes last. The claim is held throughout: an
 * exception on the way drops it unsettled, and the worker pauses before it looks again. The
 * threads share the store, the setup and the stopping flag.
 */
#include "Verification.h"

#include "Submission.h"
#include "online/BoardApi.h"

#include <cstdio>

namespace {

// How often an idle worker looks for games queued by another server.
constexpr auto IdleLook = std::chrono::milliseconds(250);
// After a failure of the store or the verifier, before the next try.
constexpr auto BackOff = std::chrono::seconds(1);
// The ticket's moment is whole seconds, the game's length milliseconds.
constexpr std::int64_t IssueRoundingMs = 1000;

// With the default ticketUsed the refusal leaves the ticket unspent; pass its id to use it up
// along with the game.
Verdict refused(std::string reason, std::string board = "", std::string ticketUsed = "") {
    Verdict verdict;
    verdict.reason = std::move(reason);
    verdict.board = std::move(board);
    verdict.ticketUsed = std::move(ticketUsed);
    return verdict;
}

// Why the ticket cannot carry this game, or "" when it can.
std::string ticketRefusal(const std::optional<TicketRecord>& ticket, const QueuedGame& game) {
    if (!ticket) return "the ticket is unknown";
    if (ticket->player != game.player) return "the ticket is another player's";
    if (ticket->game != 0) return "the ticket was used by another game";
    // Measured at arrival, not at judging, so time spent in the queue cannot expire a ticket.
    // Arriving in the very second of expiry still counts.
    if (game.arrived > ticket->expires) return "the ticket expired before the game arrived";
    return "";
}

}  // namespace

Verdict judgeGame(GameClaim& claim, const VerifierSetup& setup) {
    const QueuedGame& game = claim.game();
    SubmittedGame submitted;
    if (const std::optional<std::string> why = refusalBeforePlay(game.replay, submitted)) return refused(*why);
    const std::optional<TicketRecord> ticket = claim.ticket(submitted.deal.ticket.id);
    const std::string unusable = ticketRefusal(ticket, game);
    if (!unusable.empty()) return refused(unusable, ticket ? ticket->board : "");
    // Seed and issue time come from the store's record, not from the replay, so the play runs on
    // what was really issued.
    const GameTicket issued{ticket->id, ticket->seed, ticket->issued};
    const PlayResult played = playInChild(setup, game.replay, issued, submitted.claimedMs);
    if (!played.judged) throw std::runtime_error("the verifier did not run");
    // From here on a refusal spends the ticket, since the game was played on it.
    if (!played.ok) return refused(played.reason, ticket->board, ticket->id);
    // Store times are in seconds: issued at 1000 and arrived at 1060 allows 60 * 1000 + 1000 =
    // 61000 ms of play.
    if (played.playedMs > (game.arrived - ticket->issued) * 1000 + IssueRoundingMs)
        return refused("the game is longer than the time from its ticket to its arrival", ticket->board, ticket->id);
    Verdict verdict;
    verdict.verified = true;
    verdict.ticketUsed = ticket->id;
    verdict.board = ticket->board;
    verdict.total = played.total;
    verdict.rounds = played.rounds;
    verdict.difficulty = played.difficulty;
    verdict.frames = played.frames;
    verdict.playedAt = ticket->issued;
    return verdict;
}

Verification::Verification(Store& store, VerifierSetup setup, int workers) : store_(store), setup_(std::move(setup)) {
    // Started in the body, once every member is initialised, because work() uses them at once.
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

Verification::~Verification() {
    stopping_ = true;
    idle_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void Verification::wake() { idle_.notify_one(); }

void Verification::work() {
    while (!stopping_) {
        bool worked = false;
        auto pause = IdleLook;
        try {
            worked = verifyOne();
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "vorn-server: verification: %s\n", failure.what());
            pause = BackOff;
        }
        // No pause after a judged game, so a worker drains the queue before it idles.
        if (worked) continue;
        std::unique_lock<std::mutex> hold(lock_);
        idle_.wait_for(hold, pause, [this] { return stopping_.load(); });
    }
}

bool Verification::verifyOne() {
    const std::unique_ptr<GameClaim> claim = store_.claimGame();
    if (!claim) return false;
    const Verdict verdict = judgeGame(*claim, setup_);
    // A false settle wrote nothing, so the claim can be settled again; this refusal names no
    // ticket and cannot lose that race twice.
    if (!claim->settle(verdict)) claim->settle(refused("the ticket was used by another game", verdict.board));
    std::fprintf(stderr, "vorn-server: game %lld %s%s%s\n", static_cast<long long>(claim->game().id),
                 verdict.verified ? "verified, total " : "refused: ",
                 verdict.verified ? std::to_string(verdict.total).c_str() : "", verdict.reason.c_str());
    return true;
}
