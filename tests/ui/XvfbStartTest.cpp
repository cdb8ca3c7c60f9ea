// The real program on a real X server (Xvfb): a real Enter key on the predict page runs the parameter prediction,
// opens the result window and records the run.
#include "history/HistoryFile.h"
#include "support/FixtureHome.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace sorabito {
namespace {

// Starts the program, waits for its main window, gives it the focus, presses Enter through the XTEST
// extension and waits (at most ten seconds) for a window whose title names the result.
const char* const kSession = R"(
./sorabito-l6 &
pid=$!
main=$(xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
xdotool windowfocus --sync "$main"
sleep 0.3
xdotool key Return
for i in $(seq 1 100); do
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        title=$(xdotool getwindowname "$w")
        case "$title" in *予想結果*) echo "$title"; kill "$pid"; exit 0 ;; esac
    done
    sleep 0.1
done
kill "$pid"
exit 1
)";

TEST(XvfbStart, EnterOnThePredictPageShowsAndRecordsARun) {
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xvfb-run and xdotool are needed (scripts/setup.sh installs them)";
    QTemporaryDir folder;
    const QString dir = folder.path() + QLatin1Char('/');
    ASSERT_TRUE(QFile::copy(QStringLiteral(SORABITO_GUI_PATH), dir + QStringLiteral("sorabito-l6")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SORABITO_REAL_DATA_DIR "/Loto6data_all.csv"),
                            dir + QStringLiteral("Loto6data_all.csv")));
    // A lock folder of its own, so that a copy of the program already running elsewhere does not refuse this one.
    ASSERT_TRUE(QDir(dir).mkdir(QStringLiteral("runtime")));
    QFile::setPermissions(dir + QStringLiteral("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcess session;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir + QStringLiteral("runtime"));
    session.setProcessEnvironment(env);
    session.setWorkingDirectory(dir);
    session.start(QStringLiteral("timeout"), {QStringLiteral("60"), QStringLiteral("xvfb-run"), QStringLiteral("-a"),
                                              QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"),
                                              QStringLiteral("sh"), QStringLiteral("-c"), QString::fromUtf8(kSession)});
    ASSERT_TRUE(session.waitForFinished(90000));
    const QString out = QString::fromUtf8(session.readAllStandardOutput());
    EXPECT_EQ(session.exitCode(), 0) << out.toStdString() << session.readAllStandardError().toStdString();
    EXPECT_EQ(out.trimmed(), QStringLiteral("第2086回 予想結果"));

    const HistoryList history = test::historyOf(dataFilesIn(dir.toStdString()).history);
    ASSERT_EQ(history.size(), 10u);
    for (const HistoryEntry& entry : history) {
        EXPECT_EQ(entry.round, 2086);
        EXPECT_EQ(entry.mode, "P");
    }
}

} // namespace
} // namespace sorabito
