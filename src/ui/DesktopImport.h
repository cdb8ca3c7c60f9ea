#pragma once

#include <functional>

class QWidget;

namespace sorabito {

class Session;

// The main window's "データ取り込み": runs the result import into the session's draw store, with its messages in message
// boxes owned by `owner`, the wait cursor over the index download and a modal progress dialog with a cancel
// button over the rounds; `tableChanged` refreshes every view once the table changed. True when rounds were
// imported (the caller then opens the latest-result window).
bool runDesktopImport(QWidget* owner, Session& session, const std::function<void()>& tableChanged);

} // namespace sorabito
