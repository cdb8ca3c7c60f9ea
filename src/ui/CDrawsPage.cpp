#include "ui/CDrawsPage.h"

namespace sorabito {

CDrawsPage::CDrawsPage(QWidget* parent) : TabPage(parent) {}

void CDrawsPage::refresh(const DrawTable&) {}

} // namespace sorabito
