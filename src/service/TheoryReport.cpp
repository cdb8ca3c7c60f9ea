#include "service/TheoryReport.h"

#include "data/Format.h"
#include "data/GameSpec.h"
#include "theory/AutoWeights.h"
#include "theory/NumberLists.h"
#include "theory/ParameterText.h"
#include "theory/PredictionBatch.h"
#include "theory/TheoryProfile.h"
#include "theory/TicketScoring.h"

namespace sorabito {

namespace {

std::string joinNumbers(const std::vector<int32_t>& numbers) {
    std::string text;
    for (const int32_t n : numbers) {
        text += (text.empty() ? "" : " ") + twoDigits(n);
    }
    return text.empty() ? "(なし)" : text;
}

std::string profileHeading(const TheoryProfile& p) {
    return formatText("集計: %d回分  直近: %d回", p.drawCount, p.hotWindow);
}

} // namespace

ProfileReport profileReport(const DrawTable& table, int64_t count, int32_t window) {
    const GameSpec& spec = gameSpec();
    ProfileReport report;
    const TheoryProfile& p = report.profile = buildTheoryProfile(table, count, window);
    report.heading = profileHeading(p);
    report.shapes.columns = {
        {"個数", CellAlign::Right}, {"奇数", CellAlign::Right}, {"小", CellAlign::Right}, {"ホット", CellAlign::Right}};
    for (int k = 0; k < kShapeBins; ++k) {
        report.shapes.rows.push_back({formatText("%d", k), formatText("%d", p.oddHistogram[k]),
                                      formatText("%d", p.lowHistogram[k]), formatText("%d", p.hotHistogram[k])});
    }
    report.sumLine = formatText("合計: 平均 %.1f、%d〜%d の範囲 %d回", p.sumMean, spec.sumRangeMin, spec.sumRangeMax,
                                p.sumInRangeCount);
    report.sums.columns = {{"合計", CellAlign::Right}, {"回数", CellAlign::Right}};
    for (int b = 0; b < kSumBuckets; ++b) {
        report.sums.rows.push_back(
            {formatText("%d〜%d", 21 + 10 * b, 30 + 10 * b), formatText("%d", p.sumHistogram[b])});
    }
    report.tails.columns = {{"末尾", CellAlign::Right}, {"回数", CellAlign::Right}};
    for (int d = 0; d < kTailDigits; ++d) {
        report.tails.rows.push_back({formatText("%d", d), formatText("%d", p.recentTailCount[d])});
    }
    std::vector<int32_t> hot;
    for (int n = 1; n <= spec.maxNumber; ++n) {
        if (p.isHot[n]) {
            hot.push_back(n);
        }
    }
    report.hotLine = "ホット: " + joinNumbers(hot);
    report.lastLine = formatText("前回: 合計 %d  奇%d:偶%d  小%d:大%d", p.lastSum, p.lastOddCount,
                                 spec.pickCount - p.lastOddCount, p.lastLowCount, spec.pickCount - p.lastLowCount);
    return report;
}

ScoreReport scoreReport(const DrawTable& table, int64_t count, int32_t window, TheoryWeights weights,
                        std::span<const int32_t> numbers) {
    ScoreReport report;
    weights.hotWindow = window;
    report.weights = weights;
    const TheoryProfile profile = buildTheoryProfile(table, count, window);
    const Ticket& t = report.ticket = scoreTicket(gameSpec(), profile, weights, numbers);
    PredictionBatch scored;
    scored.tickets = {t};
    report.line = predictionReport(scored).tickets.front();
    report.theories.columns = {
        {"理論", CellAlign::Left}, {"重視度", CellAlign::Right}, {"点数 (0〜1)", CellAlign::Right}};
    const auto row = [&](const char* theory, int32_t weight, double score) {
        report.theories.rows.push_back({theory, formatText("%d", weight), formatText("%.3f", score)});
    };
    row("ホット&コールド", weights.hotCold, t.hotScore);
    row("奇数と偶数の偏り", weights.oddEven, t.oddEvenScore);
    row("大小の偏り", weights.highLow, t.highLowScore);
    row("合計の偏り", weights.sum, t.sumScore);
    row("末尾の偏り", weights.tail, t.tailScore);
    report.footer = profileHeading(profile);
    return report;
}

AutoWeightsReport autoWeightsReport(const DrawTable& table) {
    AutoWeightsReport report;
    report.weights = autoWeights(table);
    report.text = theoryParameterText(report.weights, true);
    return report;
}

NumberListReport numberListReport(std::string_view includeText, std::string_view excludeText) {
    NumberListReport report;
    const NumberListCheck& check = report.check = checkNumberLists(includeText, excludeText);
    report.lines.push_back("必ず含める数字: " + joinNumbers(check.include));
    report.lines.push_back("使わない数字: " + joinNumbers(check.exclude));
    if (!check.conflicts.empty()) {
        report.lines.push_back("両方に書かれた数字 (含める側を優先): " + joinNumbers(check.conflicts));
    }
    for (const auto& warning : check.warnings) {
        report.lines.push_back("・" + warning);
    }
    if (!check.error.empty()) {
        report.lines.push_back(check.error);
    }
    return report;
}

} // namespace sorabito
