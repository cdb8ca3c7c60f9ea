#include "ui/CDrawsPage.h"

#include "service/DrawReport.h"
#include "ui/ControlIds.h"
#include "ui/DrawListModel.h"
#include "ui/PageControls.h"
#include "ui/Palette.h"
#include "ui/ReportList.h"

#include <QLabel>

namespace sorabito {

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

    frequencyModel_ = new ReportModel(frequencyReport({}).table.columns, this);
    frequencyList_ = new ReportList(frequencyModel_, du.rect(398, 16, 110, 250), frequencyCaption, this);
    frequencyList_->setObjectName(QString::fromLatin1(ids::kFrequencyList));
    frequencyList_->fitColumns({22, 22, 32, 24});
}

void CDrawsPage::refresh(const DrawTable& table) {
    drawModel_->fill(table);
    frequencyModel_->setTable(frequencyReport(table).table);
}

} // namespace sorabito
