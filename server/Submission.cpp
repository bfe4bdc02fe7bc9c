/*
 * Refuses a submitted replay on what its bytes and header alone show, with the size checked before
 * any parsing, and otherwise hands on the ticket deal and the claimed length.
 */
#include "Submission.h"

#include "online/BoardApi.h"

std::optional<std::string> refusalBeforePlay(const std::string& bytes, SubmittedGame& game) {
    if (bytes.size() > boardapi::MostReplayBytes) return "the replay is larger than 1 MiB";
    Replay replay;
    std::string problem;
    if (!readReplayBytes(bytes, replay, problem)) return "a damaged file: " + problem;
    const ReplayHeader& header = replay.header;
    if (header.gameVersion != VORN_VERSION)
        return "recorded by Vorn " + header.gameVersion + "; this server ranks Vorn " VORN_VERSION;
    if (!header.ticket || header.ticket->ticket.id.empty()) return "played on no ticket of this server";
    if (header.ending != ReplayEnding::GameOver) return "the game is not at a game over";
    if (header.durationMs > boardapi::MostGameMs) return "the game is longer than three hours";
    // Filled only once every check has passed, so a refusal leaves the caller's game untouched.
    game = SubmittedGame{*header.ticket, header.durationMs};
    return std::nullopt;
}
