#pragma once

#include "ShellFixture.h"
#include "ShellWidgets.h"
#include "base/IniFile.h"
#include "data/DrawDatabaseFile.h"
#include "history/HistoryFile.h"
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
#include <random>

namespace sorabito::test {

// Plausible draws of rounds first..last: six distinct sorted numbers and a bonus, prize data on every draw.
// The same seed gives the same table.
inline DrawTable generatedDraws(int first, int last, uint32_t seed = 2024) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int32_t> ball(1, 43);
    DrawTable table;
    for (int round = first; round <= last; ++round) {
        DrawRecord draw;
        draw.round = round;
        char date[40];
        std::snprintf(date, sizeof date, "%04d/%02d/%02d", 2000 + round / 104, round / 8 % 12 + 1, round % 28 + 1);
        draw.date = date;
        std::array<bool, 44> used{};
        for (int k = 0; k < 6;) {
            const int32_t n = ball(rng);
            if (!used[static_cast<size_t>(n)]) {
                used[static_cast<size_t>(n)] = true;
                draw.numbers[static_cast<size_t>(k++)] = n;
            }
        }
        std::sort(draw.numbers.begin(), draw.numbers.begin() + 6);
        do
            draw.bonus[0] = ball(rng);
        while (used[static_cast<size_t>(draw.bonus[0])]);
        for (size_t t = 0; t < 5; ++t) {
            draw.tierWinners[t] = static_cast<int64_t>(rng() % 1000) * static_cast<int64_t>(t + 1) + 1;
            draw.tierPrize[t] = 200000000 / static_cast<int64_t>(1 + t * t * 100);
        }
        table.push_back(draw);
    }
    return table;
}

// A program folder holding a generated database, a main window started on it, a clock that moves on one
// minute per recorded run (so that every run is a group of its own) and recorded desktop services.
class PageFixture : public ShellFixture {
public:
    // (Re)starts the window on a fresh folder content: the database of `draws` draws, no history, no settings.
    CSampleThreadDlg& start(int draws) {
        window_.reset();
        for (const char* name : {"Loto6data_all.csv", "SorabitoL6_history.csv", "SorabitoL6.ini"})
            std::remove(file(name).c_str());
        if (draws > 0)
            writeDrawFile(file("Loto6data_all.csv"), generatedDraws(1, draws));
        return reopen();
    }
    // Starts the window again on the folder as it is.
    CSampleThreadDlg& reopen() {
        window_.reset();
        window_ = std::make_unique<CSampleThreadDlg>(folder());
        window_->session().setClock([this] {
            ++minutes_;
            return LocalDateTime{2025, 3, 1, 9 + minutes_ / 60, minutes_ % 60, 0};
        });
        return *window_;
    }

    // Starts the window again with `draws` as the folder's database; the history and the settings stay.
    CSampleThreadDlg& reopenWith(const DrawTable& draws) {
        window_.reset();
        writeDrawFile(file("Loto6data_all.csv"), draws);
        return reopen();
    }

    CSampleThreadDlg& window() { return *window_; }

    template <typename T = QPushButton> T* control(const char* id) const {
        T* widget = window_->findChild<T*>(QString::fromLatin1(id));
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    }

    void click(const char* id) { QTest::mouseClick(control(id), Qt::LeftButton); }

    CPredictionResultDialog* resultWindow() const { return window_->resultWindows().result.data(); }

    HistoryList historyFile() const {
        HistoryList list;
        loadHistoryFile(file("SorabitoL6_history.csv"), list);
        return list;
    }
    std::string setting(const char* section, const char* key) const {
        return readIniString(file("SorabitoL6.ini"), section, key, "<none>");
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
    std::unique_ptr<CSampleThreadDlg> window_;
    int minutes_ = 0;
};

} // namespace sorabito::test
