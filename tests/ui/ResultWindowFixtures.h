#pragma once

#include "data/DrawRecord.h"
#include "support/DrawTables.h"
#include "theory/PredictionBatch.h"

#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <array>
#include <cstdlib>

namespace sorabito::test {

using testing::drawOf;

inline Ticket ticketOf(std::array<int32_t, 6> numbers, double total = 80.0) {
    Ticket ticket;
    for (size_t i = 0; i < numbers.size(); ++i)
        ticket.numbers[i] = numbers[i];
    ticket.total = total;
    for (int32_t number : numbers) {
        ticket.oddCount += number % 2;
        ticket.lowCount += number <= 22 ? 1 : 0;
        ticket.sum += number;
    }
    ticket.hotCount = 2;
    return ticket;
}

// A parameter run of n tickets; ticket k (from 1) starts at number k, so its numbers differ from its neighbours'.
inline PredictionBatch batchOf(int n, int32_t round = 1900) {
    PredictionBatch batch;
    batch.targetRound = round;
    batch.parameterText = "重視度  ホット&コールド 50 / 奇偶 50 / 大小 50 / 合計 50 / 末尾 50  (直近 10 回)";
    for (int k = 1; k <= n; ++k)
        batch.tickets.push_back(ticketOf({k, k + 4, k + 10, k + 16, k + 19, k + 23}, 90.0 - k));
    return batch;
}

// Runs the deferred deletions of windows that closed themselves.
inline void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline bool near(const QColor& a, const QColor& b, int tolerance = 6) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Whether any pixel of the area has (nearly) this colour.
inline bool areaHasColour(const QImage& image, const QRect& area, const QColor& colour, int tolerance = 6) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (near(image.pixelColor(x, y), colour, tolerance))
                return true;
    return false;
}

} // namespace sorabito::test
