#pragma once

#include "data/DrawRecord.h"
#include "payout/ExpectedPayout.h"
#include "payout/PopularityValidation.h"
#include "payout/PrizeRules.h"

#include <cstdint>
#include <string>

namespace sorabito {

// Everything a front end needs to value tickets for one round, from the draws before it.
struct PayoutOutlook {
    int32_t round = 0;
    PrizeRules rules;
    PayoutModel model; // model.popularity is the fitted popularity model
    bool fitted() const { return !model.popularity.coefficients.empty(); }
};

// Fits the popularity model on the rounds before targetRound (0: the round after the newest) and readies the
// valuation for it. Not fitted when the table holds too few rounds with prizes.
PayoutOutlook preparePayoutOutlook(const DrawTable& table, int32_t targetRound = 0);

// The same for a round valued with a model fitted once (say on the rounds before a back-test's range): the model
// is readied for that round's previous draws, the sales and carry-over come from the rounds before it.
PayoutOutlook payoutOutlookWith(const PopularityModel& fitted, const DrawTable& table, int32_t round);

// The cut the validation uses on a table: round 1800 when the table reaches well past it, else four fifths in.
int32_t validationCut(const DrawTable& table);

// "人気 ×0.6": the popularity as the result lines show it.
std::string popularityLabel(double popularity);

// "人気 ×0.6  期待払戻 86円": a valued ticket's popularity and expected payout per 200-yen ticket and draw, as the
// result window's lines and the command-line tool's value lines say it; a ticket the model rates by extrapolation
// carries the mark below.
std::string ticketValueText(const TicketValue& value);

// The mark of a ticket whose popularity rests on extrapolation, and what it means.
inline constexpr const char* kOutsideSupportMark = "  (推定の範囲外)";
inline constexpr const char* kOutsideSupportNote =
    "「推定の範囲外」の組み合わせは、過去の当せん数字に同じような形がなく、人気を確かめられないものです "
    "(有名な形は他国の公表値からの仮定)。払戻の多い組み合わせには選びません。";

// Why no expected payout can be given: too few rounds with prizes (or prizes that follow no rules of the game).
// The one wording of every front end: it says what is missing, where the 期待値 page once spoke of a model.
inline constexpr const char* kPopularityRefusal = "当せん口数と金額のある回が少なすぎて、人気を見積もれません。";

// What every screen that shows an expected payout says with it.
inline constexpr const char* kPayoutCaution =
    "この見込みで当せんしやすくなることはありません。当せんしたときの払戻が多いかどうかを見積もるだけで、"
    "期待払戻は 1 口の購入額 200 円を下回ります。";

} // namespace sorabito
