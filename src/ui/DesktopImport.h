#pragma once

namespace sorabito {

class CSampleThreadDlg;

// The main window's "データ取り込み": runs the result import with its messages in message boxes, the wait
// cursor over the index download and a modal progress dialog with a cancel button over the rounds, and
// refreshes every view once the table changed. True when rounds were imported (the caller then opens the
// latest-result window).
bool runDesktopImport(CSampleThreadDlg& window);

} // namespace sorabito
