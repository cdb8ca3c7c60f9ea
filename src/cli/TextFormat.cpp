#include "cli/TextFormat.h"

#include "cli/TextTable.h"
#include "data/PrizeText.h"
#include "base/TextEncoding.h"

namespace sorabito::cli {

std::string numbersText(const int32_t* numbers) {
    std::string text;
    for (int i = 0; i < gameSpec().pickCount; ++i) {
        text += formatText(i == 0 ? "%02d" : " %02d", numbers[i]);
    }
    return text;
}

void printDrawCard(std::ostream& out, const DrawRecord& draw) {
    out << formatText("第 %d 回", draw.round) << "  抽せん日 " << formatDateWithWeekday(drawDateText(draw)) << '\n';
    out << "本数字 " << numbersText(draw.numbers.data());
    if (draw.bonus[0] > 0) {
        out << formatText("  ボーナス %02d", draw.bonus[0]);
    }
    out << "\n\n";
    TextTable table({{"", Align::Left}, {"口数", Align::Right}, {"金額", Align::Right}});
    for (const auto& row : prizeRows(draw)) {
        table.addRow({row.label, row.count, row.amount});
    }
    table.print(out);
}

std::string ticketDetails(const Ticket& t, bool statistical) {
    if (statistical) {
        return formatText("出遅れ%d個  相性ﾍﾟｱ%d組  空白ｿﾞｰﾝ%d  合計%d", t.overdueCount, t.pairCount, t.zoneHits, t.sum);
    }
    const int pick = gameSpec().pickCount;
    return formatText("奇%d:偶%d  小%d:大%d  合計%d  ﾎｯﾄ%d", t.oddCount, pick - t.oddCount, t.lowCount, pick - t.lowCount,
                  t.sum, t.hotCount);
}

} // namespace sorabito::cli
