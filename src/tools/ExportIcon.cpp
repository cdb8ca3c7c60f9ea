// Writes the program's painted icon as the PNG files of the hicolor icon theme, for installing.
#include "ui/ProgramIcon.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QIcon icon = sorabito::builtInIcon();
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QString::fromStdString(std::to_string(size) + "x" + std::to_string(size) + "/apps");
        if (!root.mkpath(folder) ||
            !icon.pixmap(size, size).save(root.filePath(folder + QStringLiteral("/sorabito-l6.png")))) {
            std::fprintf(stderr, "cannot write the %d pixel icon\n", size);
            return 1;
        }
    }
    return 0;
}
