#include "ui/CHistoryPage.h"

#include "app/CSampleThreadDlg.h"
#include "data/GameSpec.h"
#include "history/HistoryMatching.h"
#include "platform/gui/DesktopServices.h"
#include "ui/PageControls.h"
#include "ui/Palette.h"
#include "ui/ReportList.h"

#include <QLabel>
#include <QPushButton>

namespace sorabito {

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

const QString kCaption = QStringLiteral("履歴");

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString twoDigits(int number) {
    return QString::asprintf("%02d", number);
}

std::vector<ReportColumn> historyColumns() {
    std::vector<ReportColumn> columns = {{QStringLiteral("予想日時"), kLeft},
                                         {QStringLiteral("回号"), kRight},
                                         {QStringLiteral("方式"), kLeft},
                                         {QStringLiteral("No."), kRight}};
    for (int n = 1; n <= 6; ++n)
        columns.push_back({QString::asprintf("N%d", n), kCentre});
    columns.push_back({QStringLiteral("一致"), kCentre});
    columns.push_back({QStringLiteral("結果"), kCentre});
    columns.push_back({QStringLiteral("当せん数字 (B)"), kLeft});
    return columns;
}

// "03 11 19 24 36 42 (07)": the draw's numbers, and its bonus when one was drawn.
QString drawnNumbers(const DrawRecord& draw) {
    QStringList numbers;
    for (int i = 0; i < gameSpec().pickCount; ++i)
        numbers << twoDigits(draw.numbers[static_cast<size_t>(i)]);
    QString text = numbers.join(QLatin1Char(' '));
    if (draw.bonus[0] > 0)
        text += QStringLiteral(" (") + twoDigits(draw.bonus[0]) + QLatin1Char(')');
    return text;
}

QStringList entryRow(const HistoryEntry& entry, const RoundLookup& lookup) {
    QStringList row = {utf8(entry.dateTime), QString::number(entry.round), utf8(modeDisplayName(entry.mode)),
                       QString::number(entry.no)};
    for (int i = 0; i < gameSpec().pickCount; ++i)
        row << twoDigits(entry.numbers[static_cast<size_t>(i)]);
    const MatchResult match = matchEntry(entry, lookup);
    if (!match.drawn) {
        row << QStringLiteral("-") << QStringLiteral("未抽せん") << QString();
        return row;
    }
    row << QString::asprintf("%d個", match.mainMatches)
        << (match.tier > 0 ? QString::asprintf("%d等", match.tier) : QStringLiteral("はずれ"))
        << drawnNumbers(*lookup.at(entry.round));
    return row;
}

} // namespace

CHistoryPage::CHistoryPage(CSampleThreadDlg& mainWindow, QWidget* parent) : TabPage(parent), mainWindow_(mainWindow) {
    PageControls c(this, DialogUnits(font()));
    summary_ = c.label(QString(), 8, 6, 500, 8, "1063", kLeft, palette::kHeading);

    model_ = new ReportModel(historyColumns(), this);
    list_ = new ReportList(model_, c.units().rect(6, 16, 502, 226), QStringLiteral("予想履歴"), this);
    list_->setObjectName(QStringLiteral("1062"));
    list_->fitColumns({14, 6, 13, 4, 4, 4, 4, 4, 4, 4, 6, 9, 24});
    connect(list_, &QAbstractItemView::doubleClicked, this, &CHistoryPage::onDoubleClicked);

    connect(c.button(QStringLiteral("この予想を表示"), 6, 248, 84, 16, "1064"), &QPushButton::clicked, this,
            &CHistoryPage::showSelected);
    connect(c.button(QStringLiteral("この予想を削除"), 96, 248, 84, 16, "1065"), &QPushButton::clicked, this,
            &CHistoryPage::deleteSelected);
    connect(c.button(QStringLiteral("履歴をすべて消去"), 424, 248, 84, 16, "1066"), &QPushButton::clicked, this,
            &CHistoryPage::clearAll);
    refresh();
}

void CHistoryPage::refresh() {
    const HistoryList& history = mainWindow_.historyList();
    const RoundLookup lookup = buildRoundLookup(mainWindow_.drawTable());
    std::vector<QStringList> rows;
    rows.reserve(history.size());
    rowGroupIds_.clear();
    int groups = 0;
    // Runs from the newest to the oldest; inside a run the tickets keep their order.
    size_t end = history.size();
    while (end > 0) {
        size_t begin = end - 1;
        while (begin > 0 && history[begin - 1].groupId == history[end - 1].groupId)
            --begin;
        for (size_t i = begin; i < end; ++i) {
            if (rowGroupIds_.empty() || rowGroupIds_.back() != history[i].groupId)
                ++groups;
            rows.push_back(entryRow(history[i], lookup));
            rowGroupIds_.push_back(history[i].groupId);
        }
        end = begin;
    }
    model_->setRows(std::move(rows));
    summary_->setText(
        history.empty()
            ? QStringLiteral("保存された予想はまだありません。予想を実行すると、ここに記録されます。")
            : QString::asprintf("保存された予想: %d 回分 (%d 口)。", groups, static_cast<int>(history.size())) +
                  QStringLiteral("抽せん後に「データ取り込み」を行うと、一致数と結果が表示されます。"));
}

std::string CHistoryPage::selectedGroup() const {
    const int row = list_->selectedRow();
    if (row < 0 || static_cast<size_t>(row) >= rowGroupIds_.size())
        return {};
    return rowGroupIds_[static_cast<size_t>(row)];
}

void CHistoryPage::showSelected() {
    const std::string group = selectedGroup();
    if (group.empty()) {
        desktopServices().showMessage(this, QStringLiteral("表示する予想の行を選んでください。"), kCaption,
                                      MessageIcon::Information, MessageButtons::Ok);
        return;
    }
    mainWindow_.showHistoryGroup(group);
}

void CHistoryPage::onDoubleClicked(const QModelIndex&) {
    const std::string group = selectedGroup();
    if (!group.empty())
        mainWindow_.showHistoryGroup(group);
}

void CHistoryPage::deleteSelected() {
    const std::string group = selectedGroup();
    if (group.empty()) {
        desktopServices().showMessage(this, QStringLiteral("削除する予想の行を選んでください。"), kCaption,
                                      MessageIcon::Information, MessageButtons::Ok);
        return;
    }
    if (desktopServices().showMessage(
            this, QStringLiteral("選んだ予想 (同じときに予想した全口) を履歴から削除します。\nよろしいですか?"),
            kCaption, MessageIcon::Question, MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    if (mainWindow_.deleteHistoryGroup(group))
        desktopServices().showMessage(this, QStringLiteral("削除しました。"), kCaption, MessageIcon::Information,
                                      MessageButtons::Ok);
}

void CHistoryPage::clearAll() {
    if (mainWindow_.historyList().empty()) {
        desktopServices().showMessage(this, QStringLiteral("履歴はありません。"), kCaption, MessageIcon::Information,
                                      MessageButtons::Ok);
        return;
    }
    if (desktopServices().showMessage(this, QStringLiteral("履歴をすべて消去します。元に戻せません。\nよろしいですか?"),
                                      kCaption, MessageIcon::Warning,
                                      MessageButtons::YesNoDefaultNo) != MessageAnswer::Yes)
        return;
    if (mainWindow_.clearHistory())
        desktopServices().showMessage(this, QStringLiteral("履歴を消去しました。"), kCaption, MessageIcon::Information,
                                      MessageButtons::Ok);
}

} // namespace sorabito
