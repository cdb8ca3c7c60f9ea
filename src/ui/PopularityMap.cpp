#include "ui/PopularityMap.h"

#include "data/Format.h"
#include "data/GameSpec.h"
#include "platform/gui/QtText.h"
#include "ui/Palette.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace sorabito {

namespace {

const QColor kFewer(66, 133, 244);
const QColor kMore(219, 68, 55);
constexpr double kFullScale = 0.223144; // log 1.25

QColor mix(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * t),
                            static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * t),
                            static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * t));
}

} // namespace

QString PopularityMap::legendText() {
    return QStringLiteral("青: 選ぶ人が少ない = 当たれば取り分が多い");
}

QColor popularityColour(double popularity) {
    const double t = popularity > 0.0 ? std::clamp(std::log(popularity) / kFullScale, -1.0, 1.0) : -1.0;
    return t < 0.0 ? mix(Qt::white, kFewer, -t) : mix(Qt::white, kMore, t);
}

PopularityMap::PopularityMap(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PopularityMap::setPopularity(std::vector<double> popularity) {
    popularity_ = std::move(popularity);
    update();
}

int PopularityMap::rows() const {
    return (gameSpec().maxNumber + kColumns - 1) / kColumns;
}

int PopularityMap::scaleHeight() const {
    return 2 * fontMetrics().height() + 8;
}

QRect PopularityMap::cellRect(int number) const {
    const int cellWidth = width() / kColumns;
    const int cellHeight = (height() - scaleHeight()) / rows();
    const int index = number - 1;
    return QRect(index % kColumns * cellWidth, index / kColumns * cellHeight, cellWidth, cellHeight);
}

void PopularityMap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont numberFont = font();
    numberFont.setBold(true);
    const QFont figureFont = font();
    const int top = gameSpec().maxNumber;
    for (int n = 1; n <= top; ++n) {
        const QRectF cell = QRectF(cellRect(n)).adjusted(1.5, 1.5, -1.5, -1.5);
        const bool known = static_cast<size_t>(n) < popularity_.size();
        const double value = known ? popularity_[static_cast<size_t>(n)] : 1.0;
        painter.setPen(QPen(palette::kHeading, 1));
        painter.setBrush(known ? popularityColour(value) : QColor(Qt::white));
        painter.drawRoundedRect(cell, 4, 4);
        painter.setPen(palette::kBodyText);
        QRectF upper = cell, lower = cell;
        upper.setBottom(cell.center().y() + 1);
        lower.setTop(cell.center().y() + 1);
        painter.setFont(numberFont);
        painter.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, toQString(twoDigits(n)));
        if (known) {
            painter.setFont(figureFont);
            painter.drawText(lower, Qt::AlignHCenter | Qt::AlignTop, toQString(formatText("×%.2f", value)));
        }
    }

    // The scale: fewer players on the left, more on the right, 1.0 in the middle.
    const int barRow = fontMetrics().height() + 6;
    const int scaleTop = height() - scaleHeight() + 4;
    const QString fewer = QStringLiteral("少ない ×0.8");
    const QString more = QStringLiteral("×1.25 多い");
    const int fewerWidth = fontMetrics().horizontalAdvance(fewer);
    const int moreWidth = fontMetrics().horizontalAdvance(more);
    const QRect bar(fewerWidth + 8, scaleTop + 2, width() - fewerWidth - moreWidth - 16, barRow - 8);
    painter.setFont(figureFont);
    painter.setPen(palette::kBodyText);
    painter.drawText(QRect(0, scaleTop, fewerWidth, barRow - 4), Qt::AlignLeft | Qt::AlignVCenter, fewer);
    painter.drawText(QRect(width() - moreWidth, scaleTop, moreWidth, barRow - 4), Qt::AlignRight | Qt::AlignVCenter,
                     more);
    painter.drawText(QRect(0, scaleTop + barRow - 2, width(), fontMetrics().height()), Qt::AlignHCenter | Qt::AlignTop,
                     legendText());
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    gradient.setColorAt(0.0, popularityColour(1.0 / 1.25));
    gradient.setColorAt(0.5, popularityColour(1.0));
    gradient.setColorAt(1.0, popularityColour(1.25));
    painter.setPen(QPen(palette::kHeading, 1));
    painter.setBrush(gradient);
    painter.drawRect(QRectF(bar).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace sorabito
