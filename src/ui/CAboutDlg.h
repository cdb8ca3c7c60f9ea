#pragma once

#include <QDialog>

class QLabel;

namespace sorabito {

// The about box: program icon, name and version, tagline, OK.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    QLabel* versionText() const { return versionText_; }
    QLabel* taglineText() const { return taglineText_; }

private:
    QLabel* versionText_;
    QLabel* taglineText_;
};

} // namespace sorabito
