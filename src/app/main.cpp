#include "app/CSampleThreadApp.h"
#include "platform/Paths.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    sorabito::CSampleThreadApp app(sorabito::programFolder());
    return app.run();
}
