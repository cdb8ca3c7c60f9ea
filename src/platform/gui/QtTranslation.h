#pragma once

class QCoreApplication;

namespace sorabito {

// Loads Qt's own Japanese translation (qtbase_ja from Qt's translations folder) into the application, so
// that standard buttons, edit-box and scroll-bar menus read in Japanese. False when it is not installed; Qt's
// English texts then remain.
bool installQtJapaneseTranslation(QCoreApplication& application);

} // namespace sorabito
