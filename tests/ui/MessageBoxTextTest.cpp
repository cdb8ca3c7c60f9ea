#include "import/ImportMessages.h"
#include "platform/gui/DesktopServices.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace sorabito {
namespace {

bool endsPhrase(QChar c) {
    return QStringLiteral("。、，）」』)?？!！:：").contains(c);
}

// Every break the box's text has that the message had not falls between phrases: after a phrase's closing mark,
// or where the message had a space.
void expectBreaksBetweenPhrases(const QString& message, const QString& shown) {
    qsizetype m = 0;
    for (qsizetype s = 0; s < shown.size(); ++s) {
        if (m < message.size() && shown[s] == message[m]) {
            ++m;
            continue;
        }
        ASSERT_EQ(shown[s], QLatin1Char('\n')) << shown.toStdString();
        ASSERT_GT(s, 0);
        const bool atSpace = m < message.size() && message[m] == QLatin1Char(' ');
        EXPECT_TRUE(atSpace || endsPhrase(shown[s - 1]))
            << "break inside a phrase: " << shown.mid(std::max<qsizetype>(0, s - 6), 12).toStdString();
        if (atSpace)
            ++m;
    }
    EXPECT_EQ(m, message.size());
}

TEST(MessageBoxText, LinesBreakBetweenPhrasesToFitAWidth) {
    const QFont font;
    const QFontMetrics metrics(font);
    const QString report = QStringLiteral("第2086回の当せんデータを取り込みました (1 回分)。最新は第2086回です。");
    struct Case {
        const char* what;
        QString text;
        int width;
        QString expected;
    };
    const Case cases[] = {
        {"after the full stop that fits", report,
         metrics.horizontalAdvance(QStringLiteral("第2086回の当せんデータを取り込みました (1 回分)。")) + 2,
         QStringLiteral("第2086回の当せんデータを取り込みました (1 回分)。\n最新は第2086回です。")},
        {"at the space before the bracket, the space dropped", report,
         metrics.horizontalAdvance(QStringLiteral("第2086回の当せんデータを取り込みました (1")) - 2,
         QStringLiteral("第2086回の当せんデータを取り込みました\n(1 回分)。最新は第2086回です。")},
        {"a line that fits is left alone", report, metrics.horizontalAdvance(report) + 1, report},
        {"a phrase wider than the width stays whole", QStringLiteral("とりこみますとりこみます"), 30,
         QStringLiteral("とりこみますとりこみます")},
        {"the message's own breaks are kept", QStringLiteral("一行目。\n二行目。"), 1000,
         QStringLiteral("一行目。\n二行目。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(breakBetweenPhrases(c.text, metrics, c.width), c.expected);
    }
}

// The import's longest messages in a real box: the box does not wrap them itself (it would break inside words,
// 取り込み/ます), and every break it shows falls between phrases.
TEST(MessageBoxText, ImportMessagesAreShownWithBreaksBetweenPhrasesOnly) {
    // A box may take half the screen: on a screen narrower than a laptop's (the offscreen platform's at 150 %),
    // some phrases are wider than that, and the box has to break them.
    if (QGuiApplication::primaryScreen()->availableGeometry().width() < 780)
        GTEST_SKIP() << "screen narrower than a laptop's";
    const std::string failures =
        failureLines({2087, 2088, 2089, 2090}, {"中止しました", "中止しました", "中止しました", "中止しました"});
    const QString messages[] = {
        QString::fromStdString(importQuestion(2086, 2086, 1, 0)),
        QString::fromStdString(importQuestion(1991, 2086, 96, 3)),
        QString::fromStdString(importReport(2086, 2086, 1, 2086, 4, ReportSave::Saved) + failures),
        QString::fromStdString(busyMessage()),
    };
    for (const QString& message : messages) {
        SCOPED_TRACE(message.toStdString());
        std::unique_ptr<QMessageBox> box(
            createMessageBox(nullptr, message, QString(), MessageIcon::Information, MessageButtons::Ok));
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->wordWrap()) << "every line fits the box as given: label " << label->width() << " in a box "
                                        << box->width() << " wide\n"
                                        << label->text().toStdString();
        expectBreaksBetweenPhrases(message, label->text());
    }
}

} // namespace
} // namespace sorabito
