#include "app/CSampleThreadApp.h"
#include "data/GameSpec.h"
#include "platform/Paths.h"
#include "platform/gui/QtTranslation.h"
#include "service/Session.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    sorabito::installQtJapaneseTranslation(qtApp);
    const sorabito::DataFolder data = sorabito::locateDataFolder();
    const QString title = QString::fromUtf8(sorabito::gameSpec().displayName.data(),
                                            static_cast<qsizetype>(sorabito::gameSpec().displayName.size()));
    if (!data.error.empty()) {
        QMessageBox::critical(nullptr, title, QString::fromStdString(data.error));
        return 1;
    }
    if (!data.warning.empty())
        QMessageBox::warning(nullptr, title, QString::fromStdString(data.warning));
    sorabito::removeSaveLeftovers(data.folder);
    sorabito::CSampleThreadApp app(data.folder);
    return app.run();
}
