#pragma once

#include "data/DrawRecord.h"
#include "ui/TabPage.h"

namespace sorabito {

class DrawListModel;
class ReportList;
class ReportModel;

// The "当せん番号" tab page: the draw list with the frequency ranking.
class CDrawsPage : public TabPage {
    Q_OBJECT
public:
    explicit CDrawsPage(QWidget* parent);

    // Shows the table handed in; the page keeps no copy.
    void refresh(const DrawTable& table);

    ReportList* drawList() const { return drawList_; }
    ReportList* frequencyList() const { return frequencyList_; }

private:
    DrawListModel* drawModel_;
    ReportModel* frequencyModel_;
    ReportList* drawList_;
    ReportList* frequencyList_;
};

} // namespace sorabito
