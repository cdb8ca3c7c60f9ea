#pragma once

#include "ui/TabPage.h"

namespace sorabito {

class CSampleThreadDlg;

// The "履歴" tab page: every stored prediction run and how it matched.
class CHistoryPage : public TabPage {
    Q_OBJECT
public:
    // The main window (not owned) holds the draw table and the history the page reads.
    CHistoryPage(CSampleThreadDlg& mainWindow, QWidget* parent);

    // Brings the page up to date with the main window's draw table and history.
    void refresh();

protected:
    CSampleThreadDlg& mainWindow() const { return mainWindow_; }

private:
    CSampleThreadDlg& mainWindow_;
};

} // namespace sorabito
