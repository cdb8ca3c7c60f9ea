#include "ui/DrawListModel.h"

#include "base/TextEncoding.h"
#include "data/Format.h"
#include "data/GameSpec.h"
#include "platform/gui/QtText.h"

namespace sorabito {

namespace {

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

Qt::Alignment columnAlignment(int column) {
    switch (column) {
    case 0:
    case 9:
    case 12:
    case 13:
        return kRight;
    default:
        return kCentre;
    }
}

QString columnTitle(int column) {
    static const char* const kTitles[] = {
        "回号",           "抽せん日",        "N1", "N2", "N3", "N4", "N5", "N6", "B", "合計", "奇:偶", "小:大",
        "1等金額 (口数)", "キャリーオーバー"};
    return QString::fromUtf8(kTitles[column]);
}

// Built by hand: the list paints thousands of these cells.
QString ballCell(int32_t number) {
    const QChar digits[2] = {QChar(u'0' + number / 10 % 10), QChar(u'0' + number % 10)};
    return QString(digits, 2);
}

} // namespace

DrawListModel::DrawListModel(QObject* parent) : TextTableModel(parent) {}

void DrawListModel::fill(const DrawTable& table) {
    const GameSpec& spec = gameSpec();
    beginResetModel();
    rows_.clear();
    rows_.reserve(table.size());
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        const DrawRecord& draw = *it;
        Row row;
        row.round = draw.round;
        row.date = toQString(drawDateText(draw));
        for (int i = 0; i < spec.pickCount; ++i) {
            const int32_t n = draw.numbers[static_cast<size_t>(i)];
            row.numbers[static_cast<size_t>(i)] = n;
            row.sum += n;
            row.odd += n % 2;
            row.low += n <= spec.lowMax ? 1 : 0;
        }
        row.bonus = draw.bonus[0];
        if (hasPrizeData(draw, spec)) {
            row.firstPrize = draw.tierWinners[0] > 0
                                 ? toQString(formatText("%s (%lld)", formatGrouped(draw.tierPrize[0]).c_str(),
                                                        static_cast<long long>(draw.tierWinners[0])))
                                 : QStringLiteral("該当なし");
            row.carryOver = draw.carryOver > 0 ? toQString(formatGrouped(draw.carryOver)) : QStringLiteral("0");
        }
        rows_.push_back(std::move(row));
    }
    endResetModel();
}

int DrawListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int DrawListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QString DrawListModel::cellText(const Row& row, int column) const {
    const int picks = gameSpec().pickCount;
    switch (column) {
    case 0:
        return QString::number(row.round);
    case 1:
        return row.date;
    case 8:
        return row.bonus > 0 ? ballCell(row.bonus) : QString();
    case 9:
        return QString::number(row.sum);
    case 10:
        return QString::number(row.odd) + QLatin1Char(':') + QString::number(picks - row.odd);
    case 11:
        return QString::number(row.low) + QLatin1Char(':') + QString::number(picks - row.low);
    case 12:
        return row.firstPrize;
    case 13:
        return row.carryOver;
    default:
        return ballCell(row.numbers[static_cast<size_t>(column - 2)]);
    }
}

QString DrawListModel::titleOf(int column) const {
    return columnTitle(column);
}

Qt::Alignment DrawListModel::alignmentOf(int column) const {
    return columnAlignment(column);
}

} // namespace sorabito
