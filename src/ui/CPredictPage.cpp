#include "ui/CPredictPage.h"

namespace sorabito {

CPredictPage::CPredictPage(CSampleThreadDlg& mainWindow, QWidget* parent) : TabPage(parent), mainWindow_(mainWindow) {}

void CPredictPage::refresh() {}

} // namespace sorabito
