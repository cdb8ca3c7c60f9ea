#include "service/PredictionReport.h"

#include "data/Format.h"
#include "data/GameSpec.h"
#include "payout/PayoutOutlook.h"
#include "service/ValueService.h"
#include "theory/TicketText.h"

#include <algorithm>
#include <span>

namespace sorabito {

namespace {

// A value run's tickets carry no theory counts; their shape is read off the numbers.
std::string shapeOfNumbers(const Ticket& ticket) {
    const GameSpec& spec = gameSpec();
    int odd = 0, low = 0, sum = 0;
    for (int i = 0; i < spec.pickCount; ++i) {
        const int32_t n = ticket.numbers[static_cast<size_t>(i)];
        odd += n % 2;
        low += n <= spec.lowMax ? 1 : 0;
        sum += n;
    }
    return formatText("奇%d:偶%d  小%d:大%d  合計%d", odd, spec.pickCount - odd, low, spec.pickCount - low, sum);
}

std::string noteOf(bool valueRun, bool statistical, bool valued) {
    if (valueRun)
        return "当たったときに同じ組み合わせを持つ人が少なく、払戻が多くなりそうな組み合わせです。当せんの"
               "確率は変わらず、期待払戻は 1 口 200 円を下回ります。";
    if (valued)
        return statistical ? "点数は出遅れ数字・相性ペア・空白ゾーンへの当てはまり度合い、人気 (1.0 = "
                             "平均的な組み合わせ) と期待払戻 (1 口 200 円あたり) は当たったときの取り分"
                             "の推定です。どちらも当せんの確率は変えません。"
                           : "点数は過去の当せん数字の傾向 (5つの理論) への当てはまり度合い、人気 (1.0 = "
                             "平均的な組み合わせ) と期待払戻 (1 口 200 円あたり) は当たったときの取り分"
                             "の推定です。どちらも当せんの確率は変えません。";
    return statistical ? "点数は、出遅れ数字・相性ペア・空白ゾーンの 3 つの統計への当てはまり度合いです。"
                         "数字選びのヒントとしてご活用ください。"
                       : "点数は、過去の当せん数字の傾向 (5つの理論) への当てはまり度合いです。"
                         "数字選びのヒントとしてご活用ください。";
}

} // namespace

std::string ticketNumbersText(const int32_t* numbers) {
    return numbersText(numbers);
}

PredictionReport predictionReport(const PredictionBatch& batch, const RoundValues& valued) {
    const bool valuedInFull = valued.values.size() == batch.tickets.size();
    const std::span<const TicketValue> values =
        valuedInFull ? std::span<const TicketValue>(valued.values) : std::span<const TicketValue>();
    const bool valueRun = batch.kind == PredictionKind::Value;
    // Shown again from the history a statistical run's tickets carry the five theories' scores.
    const bool statistical = batch.kind == PredictionKind::Statistical && !batch.fromHistory;
    const std::string_view modeName = predictionKindName(batch.kind);

    PredictionReport report;
    report.round = batch.targetRound;
    report.windowTitle = formatText("第%d回 予想結果", batch.targetRound);
    report.gameTitle = std::string(gameSpec().gameNameLatin);
    report.heading = batchHeading(batch.targetRound, static_cast<int>(batch.tickets.size()), modeName);
    report.parameterText = batch.parameterText;
    report.note = noteOf(valueRun, statistical, !values.empty());
    if (!values.empty())
        report.note += carryOverNote(valued);

    std::vector<NumberedTicket> numbered;
    for (size_t k = 0; k < batch.tickets.size(); ++k) {
        const Ticket& ticket = batch.tickets[k];
        TicketLine line;
        line.no = static_cast<int32_t>(k + 1);
        std::copy(ticket.numbers.begin(), ticket.numbers.begin() + 6, line.numbers.begin());
        line.numbersText = numbersText(ticket.numbers.data());
        line.total = ticket.total;
        if (!valueRun)
            line.score = formatText("%.0f点", ticket.total);
        // A value run is ranked by what its tickets pay back, not scored; shown again from the history its tickets
        // carry the theories' scores, which say nothing about why they were chosen.
        else if (!values.empty())
            line.score = formatText("還元率 %.0f%%", values[k].returnRate * 100.0);
        line.details = valueRun ? shapeOfNumbers(ticket) : ticketDetails(ticket, statistical);
        if (!values.empty())
            line.value = ticketValueText(values[k]);
        numbered.push_back({line.no, line.numbers, line.value});
        report.tickets.push_back(std::move(line));
    }
    report.clipboardText = ticketClipboardText(batch.targetRound, modeName, numbered);
    if (std::any_of(values.begin(), values.end(), [](const TicketValue& v) { return !v.withinSupport; }))
        report.note += "\n" + std::string(kOutsideSupportNote);
    return report;
}

std::vector<std::string> reportContentLines(const PredictionReport& report) {
    std::vector<std::string> lines{report.gameTitle, report.heading, report.parameterText};
    for (const TicketLine& line : report.tickets) {
        std::string text = formatText("%d: ", line.no) + line.numbersText + "  ";
        if (!line.score.empty())
            text += line.score + "  ";
        text += line.details;
        if (!line.value.empty())
            text += "  " + line.value;
        lines.push_back(std::move(text));
    }
    lines.push_back(report.note);
    return lines;
}

std::string ticketPrintLine(const TicketLine& line) {
    return formatText("%2d: ", line.no) + line.numbersText + formatText("  %3.0f点  ", line.total) + line.details;
}

} // namespace sorabito
