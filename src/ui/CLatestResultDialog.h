#pragma once

#include "data/DrawRecord.h"
#include "service/DrawReport.h"

#include <QDialog>
#include <QFont>
#include <QString>
#include <vector>

class QLabel;
class QPainter;
class QPushButton;
class QTableWidget;

namespace sorabito {

class PaintedContentText;

// The newest draw as a card (balls, prize tiers, carry-over) above the list of the ten newest draws, with a
// button to the official results page. A snapshot taken at construction; modeless, owned by the main
// window, freed when closed.
class CLatestResultDialog final : public QDialog {
    Q_OBJECT

public:
    static constexpr int kRecentCount = 10;
    static constexpr int kMinimumWidth = 720;

    CLatestResultDialog(const DrawTable& table, const QString& officialPageUrl, QWidget* mainWindow);

    // Makes the window narrower (never below 720 pixels, never wider than it is), shrinking the status
    // line and the list and moving "閉じる" along. The list's columns keep their texts whole; when they need
    // more room than is left, the list scrolls sideways.
    void narrowToWidth(int width);
    // Gives a narrowed window its own width back (the window beside it has gone).
    void restoreWidth();

    const std::vector<DrawRecord>& recentDraws() const { return recentDraws_; }
    // The card's rectangle in client coordinates.
    QRect cardRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fillList();
    // Widens the window and what follows its width by d pixels (narrows it when d < 0).
    void widenBy(int d);
    void openOfficialPage();
    void paintCard(QPainter& painter, const QRect& card) const;
    QStringList cardLines() const;

    std::vector<DrawRecord> recentDraws_;
    DrawCard card_; // of the newest draw
    QString officialPageUrl_;

    QFont headingFont_;
    QFont dateFont_;
    QFont ballFont_;
    QFont amountFont_;
    QFont rowFont_;
    QFont smallFont_;

    PaintedContentText* cardText_;
    QLabel* statusLine_;
    QTableWidget* list_;
    QPushButton* officialButton_;
    QPushButton* closeButton_;
    int fullWidth_ = 0;
};

} // namespace sorabito
