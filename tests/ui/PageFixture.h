#pragma once

#include "ShellFixture.h"
#include "ShellWidgets.h"
#include "base/IniFile.h"
#include "data/DrawDatabaseFile.h"
#include "history/HistoryFile.h"
#include "service/Session.h"
#include "ui/CPredictionResultDialog.h"
#include "ui/CSampleThreadDlg.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <memory>

namespace sorabito::test {

// A program folder holding a generated database, a main window started on it, a clock that moves on one
// minute per recorded run (so that every run is a group of its own) and recorded desktop services.
class PageFixture : public ShellFixture {
public:
    // (Re)starts the window on a fresh folder content: the database of `draws` draws, no history, no settings.
    CSampleThreadDlg& start(int draws) {
        window_.reset();
        for (const std::filesystem::path& name : files().all())
            std::remove(name.c_str());
        if (draws > 0)
            test::seedDrawFile(files().database, pricedDrawTable(draws, 2024));
        return reopen();
    }
    // Starts the window again on the folder as it is.
    CSampleThreadDlg& reopen() {
        window_.reset();
        session_ = std::make_unique<Session>(folder(), [this] {
            ++minutes_;
            return LocalDateTime{2025, 3, 1, 9 + minutes_ / 60, minutes_ % 60, 0};
        });
        window_ = std::make_unique<CSampleThreadDlg>(*session_);
        return *window_;
    }

    // Starts the window again with `draws` as the folder's database; the history and the settings stay.
    CSampleThreadDlg& reopenWith(const DrawTable& draws) {
        window_.reset();
        test::seedDrawFile(files().database, draws);
        return reopen();
    }

    CSampleThreadDlg& window() { return *window_; }
    // The window's session: its draws, history, settings and the clock its runs are stamped with.
    Session& session() { return *session_; }

    template <typename T = QPushButton> T* control(const char* id) const {
        T* widget = window_->findChild<T*>(QString::fromLatin1(id));
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    }

    void click(const char* id) { QTest::mouseClick(control(id), Qt::LeftButton); }

    CPredictionResultDialog* resultWindow() const { return test::resultWindowOf(*window_); }

    HistoryList historyFile() const { return historyOf(files().history); }
    std::string setting(const char* section, const char* key) const {
        return readIniString(files().settings, section, key, "<none>");
    }

    // Japanese text arrives committed by the input method, as it does when a user types it.
    static void typeText(QWidget* box, const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(box, &event);
    }

    // Texts of a list's row, column by column.
    static QStringList rowTexts(const QAbstractItemModel* model, int row) {
        QStringList texts;
        for (int c = 0; c < model->columnCount(); ++c)
            texts << model->index(row, c).data().toString();
        return texts;
    }
    static QStringList headerTexts(const QAbstractItemModel* model) {
        QStringList texts;
        for (int c = 0; c < model->columnCount(); ++c)
            texts << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return texts;
    }

private:
    std::unique_ptr<Session> session_;
    std::unique_ptr<CSampleThreadDlg> window_;
    int minutes_ = 0;
};

} // namespace sorabito::test
