#include "ui/CStatsPage.h"

namespace sorabito {

CStatsPage::CStatsPage(CSampleThreadDlg& mainWindow, QWidget* parent) : TabPage(parent), mainWindow_(mainWindow) {}

void CStatsPage::refresh() {}

} // namespace sorabito
