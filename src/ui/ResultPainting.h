#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

namespace sorabito {

// Colour of a number's ball, by tens: 1-9 blue, 10-19 green, 20-29 orange, 30-39 red, 40 and above purple.
QColor ballColor(int number);

// The result windows' face "Yu Gothic UI" at a character height in pixels, falling back to the Japanese
// font installed here at the same pixel size.
QFont resultFont(int pixelHeight, bool bold);

// A rectangle given by its edges, right and bottom exclusive, as the drawing rules state them.
inline QRect edgeRect(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

// One line of text in a box, aligned by the font's em box as a font of that character height is placed on
// Windows. The fallback font's line box is much taller than its em box, and centring that would push the text
// out of the tight boxes the result cards give it. Never clipped.
void drawTextLine(QPainter& painter, const QRect& box, Qt::Alignment alignment, const QString& text);

// A circle inscribed in the square, filled, with a 2-pixel white outline and its text centred in white.
void drawBall(QPainter& painter, const QRect& square, const QColor& fill, const QString& text, const QFont& font);

} // namespace sorabito
