#pragma once

#include <QColor>

namespace sorabito::palette {

// The program's colours: window background, tab pages and cards, headings, body text.
inline const QColor kWindowBackground(255, 215, 0);
inline const QColor kCardFill(255, 248, 230);
inline const QColor kHeading(168, 118, 10);
inline const QColor kBodyText(96, 54, 14);

} // namespace sorabito::palette
