#pragma once

#include "data/DrawRecord.h"
#include "theory/Ticket.h"
#include "wheel/SetFigures.h"
#include "wheel/WheelTypes.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorabito {

// What a wheel run is asked for: the chosen numbers, the guarantee "t if p", and optionally a number of tickets
// to spend instead of the whole guarantee.
struct WheelInput {
    std::vector<int32_t> numbers;
    int32_t match = 0; // t
    int32_t drawn = 0; // p
    std::optional<int64_t> budget;
};

// Why the input cannot be used, in one sentence; nothing when it can.
std::optional<std::string> wheelInputError(const WheelInput& input);

// "T/P" read into the input's match and drawn; an error sentence when it is not of that form.
std::optional<std::string> readGuarantee(std::string_view text, WheelInput& input);

// The guarantee, with the number of p-subsets checked.
std::string guaranteeText(int32_t numbers, int32_t drawn, int32_t match, uint64_t checked);

// What a wheel does and does not do.
std::string_view wheelCaution();

// The set's line for result windows and the history: "この 10 口のどれかが当たる確率 …%".
std::string setChanceLine(size_t tickets, double chance);

// The exact figures of a set of tickets as lines of text, beside as many random tickets. The unit of every
// chance is one draw (six numbers and the bonus), every draw equally likely.
std::vector<std::string> figuresLines(const SetFigures& figures, size_t tickets, bool modelAmounts);

// Tier amounts a winner is expected to be paid (yen): 1等〜4等 from the popularity model's average ticket for
// the next round, 5等 the fixed prize. Without a model, 1等〜4等 are 0 (modelAmounts false).
struct TierAmounts {
    std::array<double, kSetTiers> amounts{};
    bool fromModel = false;
};
TierAmounts tierAmounts(const DrawTable& table, const std::filesystem::path& cacheFolder);

struct WheelRun {
    std::vector<Ticket> tickets; // the numbers, ascending per ticket
    WheelResult result;
    WheelPlacement placement;
    bool placedByPayout = false; // false when no popularity model could be fitted
    SetFigures figures;
    std::string guarantee; // guaranteeText, or with a budget the share of p-subsets covered
    std::string cost;
    std::vector<std::string> figureLines;
    std::string caution;
    std::string setLine;
};

// Finds the wheel, places it on the numbers for the highest expected payout, and works out its figures. The
// input must have passed wheelInputError.
WheelRun runWheel(const DrawTable& table, const WheelInput& input, uint64_t seed,
                  const std::filesystem::path& cacheFolder, const std::atomic<bool>* cancel = nullptr);

// Tickets read from text, one a line: six numbers 1..43 separated by commas or spaces; blank lines and lines
// starting with '#' are skipped. An error names the first line that cannot be read.
struct TicketLines {
    std::vector<std::array<int32_t, 6>> tickets;
    std::optional<std::string> error;
};
TicketLines readTicketLines(std::string_view text);

// A given set checked against the guarantee on the chosen numbers.
struct WheelCheck {
    bool proven = false;
    uint64_t checked = 0;
    std::vector<int32_t> firstUncovered; // the chosen numbers of the first p-subset no ticket holds t of
    std::string text;
};
WheelCheck checkWheel(const WheelInput& input, const std::vector<std::array<int32_t, 6>>& tickets);

} // namespace sorabito
