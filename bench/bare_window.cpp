// The yardstick of the start-up benchmark: the least a Qt Widgets program in Japanese does before its first
// window shows, on the same libraries, fonts and display as the real program. One window with one line of
// Japanese text (so the font is found and loaded, as any Japanese window must), shown at once.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("ソラビト"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("当せん番号を読み込んでいます"), &window));
    window.resize(640, 480);
    window.show();
    return app.exec();
}
