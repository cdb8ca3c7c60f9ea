#include "cli/TextFormat.h"

#include "base/TextEncoding.h"
#include "cli/TextTable.h"
#include "data/PrizeText.h"

namespace sorabito::cli {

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

} // namespace sorabito::cli
