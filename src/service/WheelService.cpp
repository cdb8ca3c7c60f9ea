#include "service/WheelService.h"

#include "data/Format.h"
#include "data/GameSpec.h"
#include "payout/ExpectedPayout.h"
#include "payout/PayoutOutlook.h"
#include "service/ModelCache.h"
#include "wheel/WheelPlacement.h"
#include "wheel/WheelProof.h"
#include "wheel/WheelSearch.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <set>
#include <sstream>

namespace sorabito {

namespace {

constexpr int64_t kTicketYen = 200;
constexpr double kFixedFifthPrize = 1000.0;

// Per cent with four decimals, or seven for the chances of the top tiers (1等 is 1 in 6,096,454 a ticket).
std::string percent(double share) {
    return formatText(share > 0 && share < 1e-4 ? "%.7f%%" : "%.4f%%", share * 100.0);
}

std::string numbersList(const std::vector<int32_t>& numbers) {
    std::string text;
    for (int32_t n : numbers)
        text += (text.empty() ? "" : " ") + formatText("%02d", n);
    return text;
}

} // namespace

std::optional<std::string> wheelInputError(const WheelInput& input) {
    const int32_t maxNumber = gameSpec().maxNumber;
    const auto n = static_cast<int32_t>(input.numbers.size());
    if (n < kWheelMinNumbers || n > kWheelMaxNumbers)
        return formatText("数字は %d〜%d 個選んでください (指定: %d 個)", kWheelMinNumbers, kWheelMaxNumbers, n);
    std::set<int32_t> seen;
    for (int32_t number : input.numbers) {
        if (number < 1 || number > maxNumber)
            return formatText("数字は 1〜%d の整数で選んでください (指定: %d)", maxNumber, number);
        if (!seen.insert(number).second)
            return formatText("同じ数字が 2 回選ばれています (%d)", number);
    }
    for (int32_t value : {input.match, input.drawn})
        if (value < kWheelMinMatch || value > kWheelMaxMatch)
            return formatText("保証の一致数と出る数は %d〜%d で指定してください (指定: %d/%d)", kWheelMinMatch,
                              kWheelMaxMatch, input.match, input.drawn);
    if (input.match > input.drawn)
        return formatText("一致数 %d は、選んだ数字から出る数 %d 以下にしてください", input.match, input.drawn);
    if (input.drawn > n)
        return formatText("選んだ数字から出る数 %d は、選んだ数字の個数 %d 以下にしてください", input.drawn, n);
    if (input.budget && (*input.budget < 1 || *input.budget > kWheelMaxBudget))
        return formatText("口数は 1〜%s 口で指定してください", formatGrouped(kWheelMaxBudget).c_str());
    return std::nullopt;
}

std::optional<std::string> readGuarantee(std::string_view text, WheelInput& input) {
    const auto slash = text.find('/');
    const auto digit = [](std::string_view part) -> std::optional<int32_t> {
        if (part.size() != 1 || part[0] < '0' || part[0] > '9')
            return std::nullopt;
        return part[0] - '0';
    };
    const auto t = slash == std::string_view::npos ? std::nullopt : digit(text.substr(0, slash));
    const auto p = slash == std::string_view::npos ? std::nullopt : digit(text.substr(slash + 1));
    if (!t || !p)
        return "保証は「一致数/出る数」の形で指定してください (例: 3/4)";
    input.match = *t;
    input.drawn = *p;
    return std::nullopt;
}

std::string guaranteeText(int32_t numbers, int32_t drawn, int32_t match, uint64_t checked) {
    return formatText("保証: 選んだ %d 個の数字から %d 個以上が出れば、どれか 1 口が %d 個以上一致 (%d 個の組 %s "
                      "通りをすべて確認済み)",
                      numbers, drawn, match, drawn, formatGrouped(static_cast<int64_t>(checked)).c_str());
}

std::string_view wheelCaution() {
    return "ホイールは 1 口ごとの当せん確率も、購入額 1 円あたりの払戻の期待値も変えません。重なり合う小さな当せんを"
           "たくさん手放す代わりに、選んだ数字が十分に出たときにだけ効く保証を得るものです。";
}

std::string setChanceLine(size_t tickets, double chance) {
    return formatText("この %zu 口のどれかが当たる確率 %.2f%%", tickets, chance * 100.0);
}

std::vector<std::string> figuresLines(const SetFigures& f, size_t tickets, bool modelAmounts) {
    std::vector<std::string> lines;
    lines.push_back(formatText("1 回の抽せん (本数字 6 個とボーナス数字の組 %s 通り、どれも同じ確からしさ) あたりの"
                               "確率。右は同じ口数のでたらめに選んだ口 (1 口ずつ独立):",
                               formatGrouped(static_cast<int64_t>(f.outcomes)).c_str()));
    for (int k = 0; k < kSetTiers; ++k)
        lines.push_back(formatText("  %d等がどれかに当たる  %s  (でたらめ %s)", k + 1,
                                   percent(f.set.atLeastOneTier[k]).c_str(),
                                   percent(f.random.atLeastOneTier[k]).c_str()));
    lines.push_back(formatText("  どれかが当たる  %s  (でたらめ %s)", percent(f.set.atLeastOneAny).c_str(),
                               percent(f.random.atLeastOneAny).c_str()));
    std::string spread = "  当たる口数の分布:";
    for (size_t w = 0; w < f.set.prizesPerDraw.size(); ++w)
        if (f.set.prizesPerDraw[w] > 0 || f.random.prizesPerDraw[w] >= 5e-5)
            spread += formatText(" %zu 口 %s (でたらめ %s)", w, percent(f.set.prizesPerDraw[w]).c_str(),
                                 percent(f.random.prizesPerDraw[w]).c_str());
    lines.push_back(spread);
    lines.push_back(formatText("  払戻の期待値 %s 円 (でたらめ %s 円)、購入額 %s 円",
                               formatGrouped(std::llround(f.set.expectedTotal)).c_str(),
                               formatGrouped(std::llround(f.random.expectedTotal)).c_str(),
                               formatGrouped(static_cast<int64_t>(tickets) * kTicketYen).c_str()));
    if (!modelAmounts)
        lines.push_back("  (人気のモデルを学習できないため、期待値は 5等 1,000 円だけを数えています)");
    auto drawText = [](const SetDraw& d) {
        return numbersList(std::vector<int32_t>(d.numbers.begin(), d.numbers.end())) +
               formatText(" + (%02d): %d 口が当たり %s 円", d.bonus, d.prizes,
                          formatGrouped(std::llround(d.total)).c_str());
    };
    if (f.worstHit)
        lines.push_back("  保証の範囲で最も少ない回: " + drawText(*f.worstHit));
    if (f.bestHit)
        lines.push_back("  保証の範囲で最も多い回: " + drawText(*f.bestHit));
    return lines;
}

namespace {

// The next round's outlook from the fitted model (read back from the cache folder when one is given); none
// when the model cannot be fitted.
std::optional<PayoutOutlook> nextOutlook(const DrawTable& table, const std::filesystem::path& cacheFolder) {
    if (table.empty())
        return std::nullopt;
    const int32_t round = table.back().round + 1;
    PayoutOutlook outlook =
        cacheFolder.empty()
            ? preparePayoutOutlook(table, round)
            : payoutOutlookWith(cachedPopularityModel(table, table.back().round, cacheFolder), table, round);
    if (!outlook.fitted())
        return std::nullopt;
    return outlook;
}

TierAmounts amountsOf(const std::optional<PayoutOutlook>& outlook) {
    TierAmounts result;
    result.amounts[4] = kFixedFifthPrize;
    if (!outlook)
        return result;
    const AverageTicket average = averageTicketValue(outlook->model);
    const auto single = singleTicketChance();
    for (int k = 0; k < kSetTiers; ++k)
        if (single[k] > 0)
            result.amounts[k] = average.tiers[k] / single[k];
    result.fromModel = true;
    return result;
}

} // namespace

TierAmounts tierAmounts(const DrawTable& table, const std::filesystem::path& cacheFolder) {
    return amountsOf(nextOutlook(table, cacheFolder));
}

WheelRun runWheel(const DrawTable& table, const WheelInput& input, uint64_t seed,
                  const std::filesystem::path& cacheFolder, const std::atomic<bool>* cancel) {
    WheelRun run;
    const WheelGuarantee g{static_cast<int32_t>(input.numbers.size()), input.match, input.drawn};
    WheelSearchOptions options;
    options.seed = seed;
    options.cancel = cancel;
    if (input.budget)
        options.budget = static_cast<int32_t>(*input.budget);
    run.result = findWheel(g, options);

    std::vector<int32_t> sorted = input.numbers;
    std::sort(sorted.begin(), sorted.end());
    const std::optional<PayoutOutlook> outlook = nextOutlook(table, cacheFolder);
    const TierAmounts amounts = amountsOf(outlook);
    if (outlook) {
        const PayoutModel& model = outlook->model;
        run.placement = placeForPayout(
            run.result.tickets, sorted, [&](const std::array<int32_t, 6>& t) { return expectedPayout(model, t); },
            seed);
        run.placedByPayout = true;
    } else {
        run.placement.numberAtPosition = sorted;
    }

    std::vector<std::array<int32_t, 6>> numbers;
    for (PositionMask mask : run.result.tickets) {
        numbers.push_back(ticketNumbers(mask, run.placement.numberAtPosition));
        Ticket ticket;
        std::copy(numbers.back().begin(), numbers.back().end(), ticket.numbers.begin());
        run.tickets.push_back(ticket);
    }
    HitCondition hit{sorted, input.drawn};
    run.figures = setFigures(numbers, amounts.amounts, DrawGame{}, run.result.proof.proven ? &hit : nullptr);
    if (run.result.proof.proven)
        run.guarantee = guaranteeText(g.numbers, g.drawn, g.match, run.result.proof.subsetsChecked);
    else
        run.guarantee = formatText("%d 口で、選んだ %d 個の数字から %d 個が出る組 %s 通りのうち %s 通り (%.2f%%) で、"
                                   "どれか 1 口が %d 個以上一致 (すべて数えた値)",
                                   static_cast<int>(run.tickets.size()), g.numbers, g.drawn,
                                   formatGrouped(static_cast<int64_t>(run.result.subsets)).c_str(),
                                   formatGrouped(static_cast<int64_t>(run.result.coveredSubsets)).c_str(),
                                   100.0 * static_cast<double>(run.result.coveredSubsets) /
                                       static_cast<double>(std::max<uint64_t>(run.result.subsets, 1)),
                                   g.match);
    run.cost = formatText("%zu 口 × 200 円 = %s 円", run.tickets.size(),
                          formatGrouped(static_cast<int64_t>(run.tickets.size()) * kTicketYen).c_str());
    run.figureLines = figuresLines(run.figures, run.tickets.size(), amounts.fromModel);
    run.caution = std::string(wheelCaution());
    run.setLine = setChanceLine(run.tickets.size(), run.figures.set.atLeastOneAny);
    return run;
}

TicketLines readTicketLines(std::string_view text) {
    TicketLines result;
    const int32_t maxNumber = gameSpec().maxNumber;
    std::istringstream in{std::string(text)};
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::replace(line.begin(), line.end(), ',', ' ');
        std::replace(line.begin(), line.end(), '\t', ' ');
        const auto first = line.find_first_not_of(' ');
        if (first == std::string::npos || line[first] == '#')
            continue;
        std::istringstream words(line);
        std::vector<int32_t> numbers;
        bool bad = false;
        for (std::string word; words >> word;) {
            if (word.size() > 2 ||
                !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                bad = true;
                break;
            }
            numbers.push_back(std::stoi(word));
        }
        std::set<int32_t> distinct(numbers.begin(), numbers.end());
        if (bad || numbers.size() != 6 || distinct.size() != 6 || *distinct.begin() < 1 ||
            *distinct.rbegin() > maxNumber) {
            result.error =
                formatText("%d 行目は 1 口 (1〜%d の異なる数字 6 個) として読めません", lineNumber, maxNumber);
            return result;
        }
        std::array<int32_t, 6> ticket{};
        std::copy(distinct.begin(), distinct.end(), ticket.begin());
        result.tickets.push_back(ticket);
    }
    return result;
}

WheelCheck checkWheel(const WheelInput& input, const std::vector<std::array<int32_t, 6>>& tickets) {
    WheelCheck check;
    std::vector<int32_t> sorted = input.numbers;
    std::sort(sorted.begin(), sorted.end());
    const WheelGuarantee g{static_cast<int32_t>(sorted.size()), input.match, input.drawn};
    // A ticket's numbers outside the chosen ones never count toward the guarantee: only its positions do.
    std::vector<PositionMask> masks;
    for (const auto& ticket : tickets) {
        PositionMask mask = 0;
        for (int32_t number : ticket) {
            const auto at = std::lower_bound(sorted.begin(), sorted.end(), number);
            if (at != sorted.end() && *at == number)
                mask |= 1u << (at - sorted.begin());
        }
        masks.push_back(mask);
    }
    const WheelProof proof = proveWheel(g, masks, true);
    const uint64_t checked = proof.subsetsChecked;
    if (proof.firstUncovered)
        for (uint32_t rest = *proof.firstUncovered; rest; rest &= rest - 1)
            check.firstUncovered.push_back(sorted[std::countr_zero(rest)]);
    check.checked = checked;
    check.proven = proof.proven;
    if (check.proven)
        check.text = guaranteeText(g.numbers, g.drawn, g.match, checked);
    else
        check.text = "保証されません: " + numbersList(check.firstUncovered) +
                     formatText(" が出ても、%d 個以上一致する口がありません (%s 通り目で見つかりました)", g.match,
                                formatGrouped(static_cast<int64_t>(checked)).c_str());
    return check;
}

} // namespace sorabito
