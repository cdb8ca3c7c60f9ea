#include "ui/EvidenceChartViews.h"

#include <QCoreApplication>
#include <QLibrary>

namespace sorabito {

namespace {

// Beside the program, where an installed program keeps it, and where it was built.
QStringList libraryCandidates() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString name = QStringLiteral("libsorabito-l6-charts.so");
    return {programFolder + QLatin1Char('/') + name,
            programFolder + QStringLiteral("/../" SORABITO_CHARTS_INSTALL_DIR "/") + name,
            QStringLiteral(SORABITO_CHARTS_BUILD_DIR "/") + name};
}

EvidenceChartViews* loadChartViews() {
    for (const QString& path : libraryCandidates()) {
        QLibrary library(path);
        // Kept loaded for the rest of the run: its views and charts live in windows of this program.
        if (!library.load())
            continue;
        using Entry = EvidenceChartViews* (*)();
        if (auto entry = reinterpret_cast<Entry>(library.resolve("sorabitoEvidenceChartViews")))
            return entry();
        library.unload();
    }
    return nullptr;
}

} // namespace

EvidenceChartViews* evidenceChartViews() {
    static EvidenceChartViews* const views = loadChartViews();
    return views;
}

} // namespace sorabito
