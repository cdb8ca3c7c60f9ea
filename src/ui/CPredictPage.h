#pragma once

#include "ui/TabPage.h"

namespace sorabito {

class CSampleThreadDlg;

// The "予想" tab page: the five-theory prediction with its trend report.
class CPredictPage : public TabPage {
    Q_OBJECT
public:
    // The main window (not owned) holds the draw table and the history the page reads.
    CPredictPage(CSampleThreadDlg& mainWindow, QWidget* parent);

    // Brings the page up to date with the main window's draw table and history.
    void refresh();

protected:
    CSampleThreadDlg& mainWindow() const { return mainWindow_; }

private:
    CSampleThreadDlg& mainWindow_;
};

} // namespace sorabito
