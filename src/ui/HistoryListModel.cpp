#include "ui/HistoryListModel.h"

#include "data/GameSpec.h"
#include "platform/gui/QtText.h"

namespace sorabito {

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

Qt::Alignment columnAlignment(int column) {
    switch (column) {
    case 0:
    case 2:
    case 12:
        return kLeft;
    case 1:
    case 3:
        return kRight;
    default:
        return kCentre;
    }
}

QString columnTitle(int column) {
    if (column >= 4 && column <= 9)
        return QString::asprintf("N%d", column - 3);
    static const char* const kTitles[] = {"予想日時", "回号", "方式", "No.",           "", "", "", "", "",
                                          "",         "一致", "結果", "当せん数字 (B)"};
    return QString::fromUtf8(kTitles[column]);
}

QString twoDigits(int32_t number) {
    const QChar digits[2] = {QChar(u'0' + number / 10 % 10), QChar(u'0' + number % 10)};
    return QString(digits, 2);
}

} // namespace

HistoryListModel::HistoryListModel(QObject* parent) : TextTableModel(parent) {}

void HistoryListModel::fill(const HistoryList& history, const DrawTable& table) {
    const RoundLookup lookup = buildRoundLookup(table);
    beginResetModel();
    rows_.clear();
    rows_.reserve(history.size());
    size_t end = history.size();
    while (end > 0) {
        size_t begin = end - 1;
        while (begin > 0 && history[begin - 1].groupId == history[end - 1].groupId)
            --begin;
        for (size_t i = begin; i < end; ++i) {
            Row row{history[i], matchEntry(history[i], lookup), {}, 0};
            if (row.match.drawn) {
                const DrawRecord& draw = *lookup.at(history[i].round);
                std::copy(draw.numbers.begin(), draw.numbers.begin() + 6, row.drawn.begin());
                row.bonus = draw.bonus[0];
            }
            rows_.push_back(std::move(row));
        }
        end = begin;
    }
    endResetModel();
}

int HistoryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int HistoryListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QString HistoryListModel::cellText(const Row& row, int column) const {
    const HistoryEntry& entry = row.entry;
    switch (column) {
    case 0:
        return toQString(entry.dateTime);
    case 1:
        return QString::number(entry.round);
    case 2:
        return toQString(modeDisplayName(entry.mode));
    case 3:
        return QString::number(entry.no);
    case 10:
        return row.match.drawn ? QString::asprintf("%d個", row.match.mainMatches) : QStringLiteral("-");
    case 11:
        if (!row.match.drawn)
            return QStringLiteral("未抽せん");
        return row.match.tier > 0 ? QString::asprintf("%d等", row.match.tier) : QStringLiteral("はずれ");
    case 12: {
        if (!row.match.drawn)
            return {};
        // "03 11 19 24 36 42 (07)": the draw's numbers, and its bonus when one was drawn.
        QString text;
        for (int i = 0; i < gameSpec().pickCount; ++i) {
            if (i > 0)
                text += QLatin1Char(' ');
            text += twoDigits(row.drawn[static_cast<size_t>(i)]);
        }
        if (row.bonus > 0)
            text += QStringLiteral(" (") + twoDigits(row.bonus) + QLatin1Char(')');
        return text;
    }
    default:
        return twoDigits(entry.numbers[static_cast<size_t>(column - 4)]);
    }
}

QString HistoryListModel::titleOf(int column) const {
    return columnTitle(column);
}

Qt::Alignment HistoryListModel::alignmentOf(int column) const {
    return columnAlignment(column);
}

} // namespace sorabito
