#pragma once

#include "data/DrawRecord.h"
#include "payout/PayoutTypes.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace sorabito {

// The rounds a walk forward can start from: the first leaves at least 200 rounds with prizes before it for the
// fit, the last is the newest round whose sales can be recovered and whose 3等 to 5等 had winners. None when the
// popularity model cannot be fitted on the table.
struct WalkForwardSpan {
    int32_t first = 0;
    int32_t last = 0;
};
std::optional<WalkForwardSpan> walkForwardSpan(const DrawTable& table);

// Rounds done of all; called once a round, from the worker threads but never two at a time.
using WalkForwardProgress = std::function<void(int done, int total)>;

// Every round from fromRound to toRound (0: the newest) whose sales can be recovered and whose 3等 to 5等 had
// winners, predicted from its drawn numbers and sales by the popularity model and the yardstick fitted on the
// rounds before it alone (throughRound = round - 1) and readied for it; then all of them scored together as the
// single split scores its held-out rounds. Scoring a round reads nothing after it. The rounds are spread over
// `threads` threads (0: the machine's cores); the result is the same for any count.
WalkForwardValidation walkForwardPopularity(const DrawTable& table, int32_t fromRound, int32_t toRound = 0,
                                            int threads = 0, const WalkForwardProgress& progress = {});

} // namespace sorabito
