#include "ui/CDrawsPage.h"

#include "data/Format.h"
#include "platform/gui/QtText.h"
#include "stats/FrequencyRanking.h"
#include "ui/ControlIds.h"
#include "ui/DrawListModel.h"
#include "ui/PageControls.h"
#include "ui/Palette.h"
#include "ui/ReportList.h"

#include <QLabel>

namespace sorabito {

namespace {

constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

CDrawsPage::CDrawsPage(QWidget* parent) : TabPage(parent) {
    PageControls controls(this, DialogUnits(font()));
    const DialogUnits& du = controls.units();
    const QString drawCaption = QStringLiteral("抽せん結果 (新しい回が上)");
    const QString frequencyCaption = QStringLiteral("よく出ている数字");
    controls.label(drawCaption, 8, 6, 200, 8, nullptr, Qt::AlignLeft | Qt::AlignVCenter, palette::kHeading);
    controls.label(frequencyCaption, 402, 6, 106, 8, ids::kFrequencyCaption, Qt::AlignLeft | Qt::AlignVCenter,
                   palette::kHeading);

    drawModel_ = new DrawListModel(this);
    drawList_ = new ReportList(drawModel_, du.rect(6, 16, 390, 250), drawCaption, this);
    drawList_->setObjectName(QString::fromLatin1(ids::kDrawList));
    drawList_->fitColumns({8, 12, 5, 5, 5, 5, 5, 5, 5, 7, 7, 7, 16, 8});

    frequencyModel_ = new ReportModel({{QStringLiteral("数字"), kCentre},
                                       {QStringLiteral("回数"), kRight},
                                       {QStringLiteral("出現率"), kRight},
                                       {QStringLiteral("順位"), kRight}},
                                      this);
    frequencyList_ = new ReportList(frequencyModel_, du.rect(398, 16, 110, 250), frequencyCaption, this);
    frequencyList_->setObjectName(QString::fromLatin1(ids::kFrequencyList));
    frequencyList_->fitColumns({22, 22, 32, 24});
}

void CDrawsPage::refresh(const DrawTable& table) {
    drawModel_->fill(table);
    std::vector<QStringList> rows;
    for (const FrequencyEntry& entry : rankFrequencies(table))
        rows.push_back({toQString(twoDigits(entry.number)), QString::number(entry.count),
                        QString::asprintf("%.2f%%", entry.rate), QString::number(entry.rank)});
    frequencyModel_->setRows(std::move(rows));
}

} // namespace sorabito
