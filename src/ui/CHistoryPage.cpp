#include "ui/CHistoryPage.h"

namespace sorabito {

CHistoryPage::CHistoryPage(CSampleThreadDlg& mainWindow, QWidget* parent) : TabPage(parent), mainWindow_(mainWindow) {}

void CHistoryPage::refresh() {}

} // namespace sorabito
