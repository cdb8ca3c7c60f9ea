#include "cli/TextFormat.h"

#include "cli/TextTable.h"
#include "service/DrawReport.h"

namespace sorabito::cli {

void printDrawCard(std::ostream& out, const DrawRecord& draw) {
    const DrawCard card = drawCard(draw);
    out << card.heading << "  抽せん日 " << card.date << '\n';
    out << "本数字 " << card.numbers;
    if (!card.bonus.empty()) {
        out << "  ボーナス " << card.bonus;
    }
    out << "\n\n";
    TextTable table({{"", Align::Left}, {"口数", Align::Right}, {"金額", Align::Right}});
    for (const auto& row : card.prizes) {
        table.addRow({row.label, row.count, row.amount});
    }
    table.print(out);
}

} // namespace sorabito::cli
