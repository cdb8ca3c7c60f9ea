#pragma once

#include "RecordingServices.h"
#include "history/HistoryEntry.h"
#include "ui/CEvidenceDialog.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QSpinBox>
#include <QStringList>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace sorabito::test {

// A child of a window by its object name; a missing one fails the test.
template <typename T> T* child(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

inline QString cell(QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

// The main window's menu item that opens the back-test window.
inline QAction* evidenceAction(QWidget& window) {
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == QStringLiteral("予想方法の検証(&E)..."))
            return action;
    return nullptr;
}

// Every text a chart view draws as it is drawn (titles, axis labels, legend labels): a text the chart had to
// cut ends in "...".
inline QStringList drawnTexts(QChartView* view) {
    QStringList texts;
    for (QGraphicsItem* item : view->scene()->items())
        if (const auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            texts << text->toPlainText();
    return texts;
}

// Every visible legend label of the chart is drawn whole, and no text of it is cut.
inline void expectChartTextsWhole(QChartView* view, const char* what) {
    const QStringList drawn = drawnTexts(view);
    int labels = 0;
    for (const QLegendMarker* marker : view->chart()->legend()->markers()) {
        if (!marker->isVisible())
            continue;
        ++labels;
        EXPECT_TRUE(drawn.contains(marker->label()))
            << what << ": legend label \"" << marker->label().toStdString() << "\" is cut; drawn: \""
            << drawn.join(QStringLiteral("\", \"")).toStdString() << "\"";
    }
    EXPECT_GT(labels, 0) << what;
    for (const QString& text : drawn)
        EXPECT_FALSE(text.endsWith(QStringLiteral("..."))) << what << ": \"" << text.toStdString() << "\"";
}

// The computer's time zone for one test (a POSIX TZ value such as "JST-9"), the one before restored after it.
class ComputerZone {
public:
    explicit ComputerZone(const char* zone) {
        if (const char* now = std::getenv("TZ"))
            saved_ = now;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ComputerZone() {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ComputerZone(const ComputerZone&) = delete;
    ComputerZone& operator=(const ComputerZone&) = delete;

private:
    std::optional<std::string> saved_;
};

// A back-test window's test: recorded desktop services and a settings file of its own.
class EvidenceFixture : public ::testing::Test {
protected:
    RecordingServices services;
    QTemporaryDir dir;

    std::string settingsFile() const { return dir.path().toStdString() + "/SorabitoL6.ini"; }

    // The rounds, tickets a round and seed of the next run, typed in as a user does.
    static void setUp(CEvidenceDialog& dialog, int rounds, int tickets, const QString& seed) {
        child<QSpinBox>(dialog, "roundsBox")->setValue(rounds);
        child<QSpinBox>(dialog, "ticketsBox")->setValue(tickets);
        QLineEdit* seedBox = child<QLineEdit>(dialog, "seedBox");
        seedBox->clear();
        QTest::keyClicks(seedBox, seed);
    }
};

} // namespace sorabito::test
