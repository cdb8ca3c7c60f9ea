#include "app/CSampleThreadApp.h"
#include "platform/Paths.h"
#include "platform/gui/QtTranslation.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    sorabito::installQtJapaneseTranslation(qtApp);
    sorabito::CSampleThreadApp app(sorabito::dataFolder());
    return app.run();
}
