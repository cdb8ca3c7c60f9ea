#pragma once

#include "evidence/BacktestTypes.h"

#include <QStringList>

class QWidget;

namespace sorabito {

// The charts' texts that come with a result: the methods' names in the order of result.methods, and the lines of
// random play (its expected return, the median and 95 % band of its return, its expected matches).
struct EvidenceChartTexts {
    QStringList methodNames;
    QString randomReturn;
    QString randomMedian;
    QString randomBand;
    QString randomMatches;
};

// The back-test window's two charts. Qt Charts, and OpenGL with it, live in a library of their own
// (libsorabito-l6-charts.so) that the program loads when the window first opens, so that no start of the
// program waits for them.
class EvidenceChartViews {
public:
    virtual ~EvidenceChartViews() = default;
    // An empty chart view (a QChartView) named `objectName`.
    virtual QWidget* createView(const QString& objectName, QWidget* parent) = 0;
    // Takes the figures away: an empty chart on the card colour.
    virtual void clearView(QWidget* view) = 0;
    // Cumulative return rate (yen won over yen paid, in %) after each tested round, one line per method.
    virtual void showCumulativeReturn(QWidget* view, const BacktestResult& result, const EvidenceChartTexts& texts) = 0;
    // Mean matches per ticket of each method with its 95 % interval, against the line of random play (36/43).
    virtual void showMeanMatches(QWidget* view, const BacktestResult& result, const EvidenceChartTexts& texts) = 0;
};

// The charts library, loaded on the first call; nullptr when it cannot be found or loaded.
EvidenceChartViews* evidenceChartViews();

} // namespace sorabito

// The library's one entry point.
extern "C" sorabito::EvidenceChartViews* sorabitoEvidenceChartViews();
