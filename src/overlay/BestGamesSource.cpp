/*
 * Keeps the one source handed over, replacing any earlier one, for the overlays to borrow.
 */
#include "overlay/BestGamesSource.h"

#include <optional>
#include <utility>

namespace {
std::optional<BestGamesSource> source;
}  // namespace

void setBestGamesSource(BestGamesSource given) { source = std::move(given); }

const BestGamesSource* bestGamesSource() { return source ? &*source : nullptr; }
