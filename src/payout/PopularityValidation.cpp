#include "payout/PopularityValidation.h"

#include "payout/HeldOutScore.h"
#include "payout/PopularityFeatures.h"
#include "payout/PopularityModel.h"
#include "payout/PrizeRules.h"
#include "payout/Yardstick.h"

#include <algorithm>
#include <cmath>

namespace sorabito {

using namespace popularity;

namespace {

// The prizes that follow from predicted winners: the fund less 5等's fixed prizes, shared by each pool's winners.
TierPredictions withPrizes(const RoundRow& row, const std::array<double, kTiers>& predictedLog, const PrizeRules& rules,
                           const std::array<double, kTierSlots>& p) {
    const PrizeEra* era = eraOfRound(rules, row.round);
    const double tickets = row.sales / static_cast<double>(kTicketPrice);
    std::array<double, kTiers> winners{};
    for (size_t t = 0; t < kTiers; ++t)
        winners[t] = tickets * p[static_cast<size_t>(kTierOf[t] - 1)] * std::exp(predictedLog[t]);
    const double fund = rules.fundShare * row.sales - static_cast<double>(era->fixedPrize5) * winners[2];
    TierPredictions out;
    for (size_t t = 0; t < kTiers; ++t) {
        out.logRatio[t] = row.logRatio[t];
        out.predictedLogRatio[t] = predictedLog[t];
        if (t < 2) {
            out.prize[t] = row.prize[t];
            out.predictedPrize[t] = era->poolShare[static_cast<size_t>(kTierOf[t] - 1)] * fund / winners[t];
        } else {
            out.prize[t] = row.winners[t];
            out.predictedPrize[t] = winners[t];
        }
    }
    return out;
}

std::array<TierAccuracy, 3> scoreAll(const std::vector<HeldOutRow>& rows, TierPredictions HeldOutRow::*who, size_t from,
                                     size_t to) {
    const RoundResamples resamples(to - from);
    std::array<TierAccuracy, 3> result{};
    for (size_t t = 0; t < kTiers; ++t) {
        std::vector<double> a, p, ap, pp;
        for (size_t i = from; i < to; ++i) {
            const TierPredictions& said = rows[i].*who;
            a.push_back(said.logRatio[t]);
            p.push_back(said.predictedLogRatio[t]);
            ap.push_back(said.prize[t]);
            pp.push_back(said.predictedPrize[t]);
        }
        result[t] = scoreTier(a, p, ap, pp, &resamples);
    }
    return result;
}

const DrawRecord* drawOf(const DrawTable& table, int32_t round) {
    const auto at =
        std::lower_bound(table.begin(), table.end(), round, [](const DrawRecord& d, int32_t r) { return d.round < r; });
    return at != table.end() && at->round == round ? &*at : nullptr;
}

// log P(k | model rate) - log P(k | uniform rate) for a Poisson count k.
double poissonGain(double winners, double modelRate, double uniformRate) {
    return winners * std::log(modelRate / uniformRate) - (modelRate - uniformRate);
}

// The 1等 and 2等 gains of one round under the model readied for it.
std::array<double, 2> wholeTicketGains(const PopularityModel& model, const DrawRecord& draw, double tickets,
                                       const std::array<double, kTierSlots>& p) {
    Pick six{};
    std::copy_n(draw.numbers.begin(), 6, six.begin());
    std::sort(six.begin(), six.end());
    const double uniformFirst = tickets * p[0];
    const double first = poissonGain(static_cast<double>(draw.tierWinners[0]),
                                     uniformFirst * ticketPopularity(model, six), uniformFirst);
    double swapped = 0.0;
    for (size_t k = 0; k < 6; ++k) {
        Pick ticket = six;
        ticket[k] = draw.bonus[0];
        std::sort(ticket.begin(), ticket.end());
        swapped += ticketPopularity(model, ticket);
    }
    const double uniformSecond = tickets * p[1];
    const double second =
        poissonGain(static_cast<double>(draw.tierWinners[1]), uniformSecond * swapped / 6.0, uniformSecond);
    return {first, second};
}

} // namespace

HeldOutRow predictHeldOutRound(const PopularityModel& model, const DrawTable& table, const RoundRow& row,
                               const std::array<double, 3>& yardstickLog, const PrizeRules& rules) {
    const std::array<double, kTierSlots> p = tierProbabilities(gameSpec());
    const std::array<double, 3> ratios = predictedWinnerRatios(model, row.drawn);
    std::array<double, kTiers> log{};
    for (size_t t = 0; t < kTiers; ++t)
        log[t] = std::log(ratios[t]);
    HeldOutRow out;
    out.round = row.round;
    out.model = withPrizes(row, log, rules, p);
    out.yardstick = withPrizes(row, yardstickLog, rules, p);
    if (const DrawRecord* draw = drawOf(table, row.round); draw && draw->bonus[0] > 0)
        out.wholeTicketGains = wholeTicketGains(model, *draw, row.sales / static_cast<double>(kTicketPrice), p);
    return out;
}

PopularityValidation scoreHeldOutRows(const std::vector<HeldOutRow>& rows, int32_t blockSize) {
    PopularityValidation validation;
    validation.heldOutRounds = static_cast<int32_t>(rows.size());
    if (rows.empty())
        return validation;
    std::vector<double> firstGains, secondGains, bothGains;
    for (const HeldOutRow& row : rows) {
        validation.rounds.push_back({row.round, row.model.logRatio, row.model.predictedLogRatio});
        if (row.wholeTicketGains) {
            const auto& gains = *row.wholeTicketGains;
            firstGains.push_back(gains[0]);
            secondGains.push_back(gains[1]);
            bothGains.push_back(gains[0] + gains[1]);
        }
    }
    validation.resamples = kResamples;
    validation.model = scoreAll(rows, &HeldOutRow::model, 0, rows.size());
    const size_t step = static_cast<size_t>(std::max(blockSize, 1));
    for (size_t from = 0; from < rows.size(); from += step) {
        const size_t to = std::min(rows.size(), from + step);
        ValidationBlock block;
        block.firstRound = rows[from].round;
        block.lastRound = rows[to - 1].round;
        block.model = scoreAll(rows, &HeldOutRow::model, from, to);
        validation.blocks.push_back(block);
    }

    const RoundResamples wholeResamples(firstGains.size());
    validation.wholeTickets.rounds = static_cast<int32_t>(firstGains.size());
    validation.wholeTickets.first = meanOverRounds(firstGains, wholeResamples);
    validation.wholeTickets.second = meanOverRounds(secondGains, wholeResamples);
    validation.wholeTickets.both = meanOverRounds(bothGains, wholeResamples);
    validation.yardstick = scoreAll(rows, &HeldOutRow::yardstick, 0, rows.size());
    return validation;
}

PopularityValidation validatePopularityModel(const DrawTable& table, int32_t cutRound, int32_t blockSize) {
    PopularityValidation validation;
    validation.cutRound = cutRound;
    const GameSpec& spec = gameSpec();
    const PrizeRules fitRules = findPrizeRules(table, cutRound);
    if (!plausiblePrizeRules(fitRules))
        return validation;
    // The very model and prediction the expected payout uses, fitted on the rounds up to the cut.
    PopularityModel model = fitPopularityModel(table, cutRound, spec);
    if (model.coefficients.empty())
        return validation;
    const std::vector<RoundRow> fitRows = buildRoundRows(table, fitRules, cutRound, spec);

    // Held-out rounds: their sales are recovered with the rules of the whole table, as the official files
    // would give them; the fit never read them.
    const PrizeRules allRules = findPrizeRules(table);
    std::vector<RoundRow> heldOut;
    for (RoundRow row : buildRoundRows(table, allRules, 0, spec)) {
        if (row.round <= cutRound)
            continue;
        row.era = 0;
        for (size_t e = 0; e < fitRules.eras.size(); ++e)
            if (fitRules.eras[e].firstRound <= row.round)
                row.era = static_cast<int32_t>(e);
        heldOut.push_back(row);
    }
    const auto plain = yardstickLogRatios(fitRows, heldOut, spec.maxNumber, static_cast<int32_t>(fitRules.eras.size()));
    std::vector<HeldOutRow> rows;
    for (size_t i = 0; i < heldOut.size(); ++i) {
        focusPopularityModel(model, table, heldOut[i].round);
        rows.push_back(predictHeldOutRound(model, table, heldOut[i], plain[i], allRules));
    }
    validation = scoreHeldOutRows(rows, blockSize);
    validation.cutRound = cutRound;
    return validation;
}

} // namespace sorabito
