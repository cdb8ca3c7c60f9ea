#include "app/CSampleThreadApp.h"
#include "platform/Paths.h"
#include "platform/gui/DesktopServices.h"
#include "platform/gui/QtText.h"
#include "platform/gui/QtTranslation.h"

#include <QApplication>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    sorabito::installQtJapaneseTranslation(qtApp);
    const sorabito::DataFolder data = sorabito::locateDataFolder();
    // An empty caption is the application title.
    if (!data.error.empty()) {
        sorabito::desktopServices().showMessage(nullptr, sorabito::toQString(data.error), QString(),
                                                sorabito::MessageIcon::Error, sorabito::MessageButtons::Ok);
        return 1;
    }
    if (!data.warning.empty())
        sorabito::desktopServices().showMessage(nullptr, sorabito::toQString(data.warning), QString(),
                                                sorabito::MessageIcon::Warning, sorabito::MessageButtons::Ok);
    // Whatever escapes the window is reported in a box and ends the program as a failure, never as an abort.
    try {
        // The session removes what killed saves left in the folder as it starts.
        sorabito::CSampleThreadApp app(data.folder);
        return app.run();
    } catch (const std::exception& e) {
        sorabito::desktopServices().showMessage(
            nullptr, sorabito::toQString(std::string("予期しないエラーで終了しました: ") + e.what()), QString(),
            sorabito::MessageIcon::Error, sorabito::MessageButtons::Ok);
    }
    return 1;
}
