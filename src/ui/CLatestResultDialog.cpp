#include "ui/CLatestResultDialog.h"

#include "data/Format.h"
#include "data/GameSpec.h"
#include "platform/gui/AccessibleText.h"
#include "platform/gui/DesktopServices.h"
#include "platform/gui/DialogUnits.h"
#include "platform/gui/QtText.h"
#include "service/DrawReport.h"
#include "ui/ColumnFit.h"
#include "ui/TextTableModel.h"
#include "ui/Palette.h"
#include "ui/ResultPainting.h"
#include "ui/WindowPlacement.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QUrl>

namespace sorabito {

namespace {

const QColor& kBackground = palette::kWindowBackground;
const QColor& kCardFill = palette::kCardFill;
const QColor& kHeading = palette::kHeading;
const QColor& kBody = palette::kBodyText;
const QColor kHighlight(219, 68, 55);
const QColor kPlainAmount(140, 140, 140);
const QColor kRowLine(230, 210, 170);
const QColor kBonusBall(120, 120, 120);

const char* const kCaption = "最新当せん番号";

// Only web pages may be opened: an address from the settings file must not be able to start a local program.
bool isWebAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

} // namespace

CLatestResultDialog::CLatestResultDialog(const DrawTable& table, const QString& officialPageUrl, QWidget* mainWindow)
    : QDialog(mainWindow), officialPageUrl_(officialPageUrl), headingFont_(resultFont(22, true)),
      dateFont_(resultFont(15, true)), ballFont_(resultFont(22, true)), amountFont_(resultFont(16, true)),
      rowFont_(resultFont(15, false)), smallFont_(resultFont(12, false)) {
    for (auto it = table.rbegin(); it != table.rend() && recentDraws_.size() < kRecentCount; ++it)
        recentDraws_.push_back(*it);
    if (!recentDraws_.empty())
        card_ = drawCard(recentDraws_.front());

    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(kCaption));
    const QFont dialogFont = DialogUnits::templateFont(QStringLiteral("MS UI Gothic"), 9);
    setFont(dialogFont);
    const DialogUnits units(dialogFont);
    setFixedSize(units.size(640, 362));
    fullWidth_ = width();

    cardText_ = new PaintedContentText(this);
    cardText_->setObjectName(QStringLiteral("cardContent"));
    statusLine_ = new QLabel(this);
    statusLine_->setObjectName(QStringLiteral("statusLine"));
    statusLine_->setTextFormat(Qt::PlainText);
    statusLine_->setGeometry(units.rect(12, 226, 616, 10));
    QPalette statusColours = statusLine_->palette();
    statusColours.setColor(QPalette::WindowText, kBody);
    statusLine_->setPalette(statusColours);
    list_ = new QTableWidget(this);
    list_->setObjectName(QStringLiteral("recentList"));
    list_->setAccessibleName(toQString(formatText("最近 %d 回の当せん番号", kRecentCount)));
    list_->setGeometry(units.rect(12, 240, 616, 98));
    officialButton_ = new QPushButton(QStringLiteral("公式サイトで確認"), this);
    officialButton_->setObjectName(QStringLiteral("officialButton"));
    officialButton_->setGeometry(units.rect(12, 344, 84, 14));
    officialButton_->setAutoDefault(false);
    connect(officialButton_, &QPushButton::clicked, this, &CLatestResultDialog::openOfficialPage);
    closeButton_ = new QPushButton(QStringLiteral("閉じる"), this);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    closeButton_->setGeometry(units.rect(586, 344, 42, 14));
    closeButton_->setDefault(true);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);

    statusLine_->setText(toQString(latestResultStatus(recentDraws_)));
    fillList();
    cardText_->setGeometry(cardRect());
    cardText_->setContent(recentDraws_.empty() ? QString::fromUtf8(kCaption) : toQString(card_.heading), cardLines());
    centreOn(this, mainWindow);
}

// The card's painted texts, line by line, for assistive technology.
QStringList CLatestResultDialog::cardLines() const {
    if (recentDraws_.empty())
        return {QStringLiteral("当せんデータがありません")};
    QStringList lines;
    for (const std::string& line : drawCardLines(card_))
        lines << toQString(line);
    return lines;
}

void CLatestResultDialog::fillList() {
    // One point less than the dialog, as the pages' lists.
    QFont listFont = font();
    listFont.setPointSize(font().pointSize() - 1);
    list_->setFont(listFont);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setShowGrid(true);
    list_->setWordWrap(false);
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);
    list_->horizontalHeader()->setSectionsClickable(false);
    list_->horizontalHeader()->setHighlightSections(false);
    list_->horizontalHeader()->setMinimumSectionSize(1);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    const ReportTable table = recentDrawsTable(recentDraws_);
    list_->setColumnCount(static_cast<int>(table.columns.size()));
    // 回別, 抽せん日, 本数字, B, then the tiers.
    std::vector<int> proportions{7, 9, 14, 3};
    proportions.resize(table.columns.size(), 13);
    for (size_t column = 0; column < table.columns.size(); ++column) {
        auto* item = new QTableWidgetItem(toQString(table.columns[column].title));
        item->setTextAlignment(cellAlignment(table.columns[column].align));
        list_->setHorizontalHeaderItem(static_cast<int>(column), item);
    }
    list_->setRowCount(static_cast<int>(table.rows.size()));
    for (size_t row = 0; row < table.rows.size(); ++row) {
        for (size_t column = 0; column < table.columns.size(); ++column) {
            auto* item = new QTableWidgetItem(toQString(table.rows[row][column]));
            item->setTextAlignment(cellAlignment(table.columns[column].align));
            list_->setItem(static_cast<int>(row), static_cast<int>(column), item);
        }
    }
    new ColumnFit(list_, std::move(proportions));
}

void CLatestResultDialog::narrowToWidth(int width) {
    const int target = std::max(width, kMinimumWidth);
    const int current = outerSize(this).width();
    if (target >= current)
        return;
    widenBy(target - current);
}

void CLatestResultDialog::restoreWidth() {
    if (width() < fullWidth_)
        widenBy(fullWidth_ - width());
}

void CLatestResultDialog::widenBy(int d) {
    setFixedSize(width() + d, height());
    statusLine_->resize(statusLine_->width() + d, statusLine_->height());
    list_->resize(list_->width() + d, list_->height()); // its columns follow (ColumnFit)
    closeButton_->move(closeButton_->x() + d, closeButton_->y());
    cardText_->setGeometry(cardRect());
    update();
}

QRect CLatestResultDialog::cardRect() const {
    return edgeRect(10, 10, width() - 10, statusLine_->geometry().top() - 8);
}

void CLatestResultDialog::openOfficialPage() {
    if (officialPageUrl_.isEmpty()) {
        desktopServices().showMessage(this,
                                      QStringLiteral("公式サイトの URL が設定されていません (") +
                                          QString::fromUtf8(gameSpec().productCode.data(),
                                                            static_cast<qsizetype>(gameSpec().productCode.size())) +
                                          QStringLiteral(".ini の [Download] OfficialPageUrl)。"),
                                      QString::fromUtf8(kCaption), MessageIcon::None, MessageButtons::Ok);
        return;
    }
    if (!isWebAddress(officialPageUrl_) || !desktopServices().openInBrowser(officialPageUrl_)) {
        desktopServices().showMessage(this, QStringLiteral("ブラウザーを開けませんでした。\n") + officialPageUrl_,
                                      QString::fromUtf8(kCaption), MessageIcon::None, MessageButtons::Ok);
    }
}

void CLatestResultDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect card = cardRect();
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(kCardFill);
    painter.drawRoundedRect(QRectF(card), 6, 6);
    if (recentDraws_.empty()) {
        painter.setPen(kBody);
        painter.setFont(headingFont_);
        drawTextLine(painter, card, Qt::AlignCenter, QStringLiteral("当せんデータがありません"));
        return;
    }
    paintCard(painter, card);
}

void CLatestResultDialog::paintCard(QPainter& painter, const QRect& card) const {
    const DrawRecord& draw = recentDraws_.front();
    const int l = card.left();
    const int t = card.top();
    const int r = card.left() + card.width();
    const int bt = card.top() + card.height();

    painter.setPen(kHeading);
    painter.setFont(headingFont_);
    drawTextLine(painter, edgeRect(l + 16, t + 10, l + (r - l) / 2, t + 40), Qt::AlignLeft | Qt::AlignVCenter,
                 toQString(card_.heading));
    painter.setPen(kBody);
    painter.setFont(dateFont_);
    drawTextLine(painter, edgeRect(l + (r - l) / 2, t + 10, r - 16, t + 40), Qt::AlignRight | Qt::AlignVCenter,
                 QStringLiteral("抽せん日 ") + toQString(card_.date));

    const int x = l + (r - l - 428) / 2;
    for (int k = 0; k < gameSpec().pickCount; ++k) {
        const int number = draw.numbers[static_cast<size_t>(k)];
        drawBall(painter, edgeRect(x + 60 * k, t + 50, x + 60 * k + 50, t + 100), ballColor(number),
                 toQString(twoDigits(number)), ballFont_);
    }
    if (!card_.bonus.empty())
        drawBall(painter, edgeRect(x + 378, t + 50, x + 428, t + 100), kBonusBall, toQString(card_.bonus), ballFont_);
    painter.setPen(kBody);
    painter.setFont(smallFont_);
    drawTextLine(painter, edgeRect(x, t + 102, x + 350, t + 116), Qt::AlignHCenter | Qt::AlignTop,
                 QStringLiteral("本数字"));
    drawTextLine(painter, edgeRect(x + 368, t + 102, x + 438, t + 116), Qt::AlignHCenter | Qt::AlignTop,
                 QStringLiteral("ボーナス"));

    const std::vector<PrizeRow>& rows = card_.prizes;
    const int y0 = t + 124;
    const int rowHeight = std::max((bt - y0 - 8) / static_cast<int>(rows.size()), 22);
    const int m = l + (r - l) * 60 / 100;
    for (size_t row = 0; row < rows.size(); ++row) {
        const int top = y0 + static_cast<int>(row) * rowHeight;
        const int bottom = top + rowHeight;
        painter.setPen(kBody);
        painter.setFont(rowFont_);
        drawTextLine(painter, edgeRect(l + 24, top, m - 120, bottom), Qt::AlignLeft | Qt::AlignVCenter,
                     toQString(rows[row].label));
        drawTextLine(painter, edgeRect(m - 120, top, m, bottom), Qt::AlignRight | Qt::AlignVCenter,
                     toQString(rows[row].count));
        painter.setPen(rows[row].highlighted ? kHighlight : kPlainAmount);
        painter.setFont(amountFont_);
        drawTextLine(painter, edgeRect(m, top, r - 24, bottom), Qt::AlignRight | Qt::AlignVCenter,
                     toQString(rows[row].amount));
        // Rows held at their 22-pixel minimum can reach the card's edge; no line is drawn over or past it.
        if (bottom - 1 < bt - 2) {
            painter.setPen(QPen(kRowLine, 1));
            painter.drawLine(QPointF(l + 24, bottom - 0.5), QPointF(r - 24, bottom - 0.5));
        }
    }
}

} // namespace sorabito
