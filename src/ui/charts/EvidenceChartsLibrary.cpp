// The back-test window's charts, built into a library of their own with Qt Charts (see EvidenceChartViews.h).
#include "ui/EvidenceChartViews.h"
#include "ui/Palette.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace sorabito {

namespace {

// One colour per method, the random control in grey.
QColor methodColour(BacktestMethod method) {
    switch (method) {
    case BacktestMethod::Parameter:
        return {200, 60, 40};
    case BacktestMethod::Automatic:
        return {40, 110, 200};
    case BacktestMethod::Statistical:
        return {40, 150, 70};
    case BacktestMethod::Random:
        break;
    }
    return {120, 120, 120};
}

// Short enough for a category label under the interval.
QString shortName(BacktestMethod method) {
    switch (method) {
    case BacktestMethod::Parameter:
        return QStringLiteral("パラメーター");
    case BacktestMethod::Automatic:
        return QStringLiteral("おまかせ");
    case BacktestMethod::Statistical:
        return QStringLiteral("統計");
    case BacktestMethod::Random:
        break;
    }
    return QStringLiteral("ランダム");
}

// A step of 1, 2 or 5 times a power of ten that cuts `span` into about `parts` pieces.
double roundStep(double span, int parts) {
    const double raw = std::max(span, 1e-9) / parts;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0})
        if (raw <= factor * power)
            return factor * power;
    return 10.0 * power;
}

// Ticks on multiples of a round step, and a range that starts and ends on one.
void roundTicks(QValueAxis* axis, double low, double high, int parts, int decimals) {
    const double step = roundStep(high - low, parts);
    const double from = std::floor(low / step) * step;
    const double to = std::ceil(high / step) * step;
    axis->setRange(from, to > from ? to : from + step);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0.0);
    axis->setTickInterval(step);
    axis->setLabelFormat(QStringLiteral("%.") + QString::number(decimals) + QStringLiteral("f"));
}

QChart* emptyChart(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setBackgroundBrush(palette::kCardFill);
    chart->setTitleBrush(palette::kHeading);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

QChart* cumulativeReturnChart(const BacktestResult& result, const EvidenceChartTexts& texts) {
    QChart* chart = emptyChart(QStringLiteral("累積の回収率 (当せん金 ÷ 購入額)"));
    chart->legend()->setAlignment(Qt::AlignRight); // seven names: a column beside the plot
    // The first rounds swing wildly on a handful of tickets; the scale follows the rest, and early peaks are cut.
    const size_t settled = result.testedRounds.size() / 10;
    // The scale follows the lines and random play's mean and median; the band's top may lie above it (the verdicts
    // and the table give both ends).
    double highest = std::max({50.0, 100.0 * result.randomReturn.expected, 100.0 * result.randomReturn.median});
    // Where random play's return over the whole run lands 95 % of the time, behind the lines.
    const double firstRound = result.fromRound;
    const double lastRound = std::max(result.toRound, result.fromRound + 1);
    auto* bandLow = new QLineSeries(chart);
    auto* bandHigh = new QLineSeries(chart);
    bandLow->append(firstRound, 100.0 * result.randomReturn.low);
    bandLow->append(lastRound, 100.0 * result.randomReturn.low);
    bandHigh->append(firstRound, 100.0 * result.randomReturn.high);
    bandHigh->append(lastRound, 100.0 * result.randomReturn.high);
    auto* band = new QAreaSeries(bandHigh, bandLow);
    band->setName(texts.randomBand);
    band->setColor(QColor(150, 150, 150, 60));
    band->setBorderColor(QColor(150, 150, 150, 110));
    chart->addSeries(band);
    for (const MethodSummary& method : result.methods) {
        auto* line = new QLineSeries(chart);
        line->setName(shortName(method.method)); // five entries share the legend's one row
        QPen pen(methodColour(method.method));
        pen.setWidthF(method.method == BacktestMethod::Random ? 2.5 : 1.8);
        if (method.method == BacktestMethod::Random)
            pen.setStyle(Qt::DashLine);
        line->setPen(pen);
        for (size_t r = 0; r < method.cumulativeWon.size() && r < result.testedRounds.size(); ++r) {
            const double cost = static_cast<double>(method.cumulativeCost[r]);
            const double rate = cost > 0 ? 100.0 * static_cast<double>(method.cumulativeWon[r]) / cost : 0.0;
            if (r >= settled)
                highest = std::max(highest, rate);
            line->append(result.testedRounds[r], rate);
        }
        chart->addSeries(line);
    }
    // What random play returns on these rounds' prizes, on average.
    auto* expected = new QLineSeries(chart);
    expected->setName(texts.randomReturn);
    QPen expectedPen(palette::kBodyText);
    expectedPen.setStyle(Qt::DotLine);
    expectedPen.setWidthF(1.5);
    expected->setPen(expectedPen);
    expected->append(firstRound, 100.0 * result.randomReturn.expected);
    expected->append(lastRound, 100.0 * result.randomReturn.expected);
    chart->addSeries(expected);
    // What random play typically returns: half of its plays return less, half more.
    auto* median = new QLineSeries(chart);
    median->setName(texts.randomMedian);
    QPen medianPen(QColor(110, 70, 160)); // a colour of its own: the legend shows colours, not dashes
    medianPen.setStyle(Qt::DashDotLine);
    medianPen.setWidthF(1.5);
    median->setPen(medianPen);
    median->append(firstRound, 100.0 * result.randomReturn.median);
    median->append(lastRound, 100.0 * result.randomReturn.median);
    chart->addSeries(median);

    auto* rounds = new QValueAxis(chart);
    rounds->setTitleText(QStringLiteral("回"));
    roundTicks(rounds, result.fromRound, std::max(result.toRound, result.fromRound + 1), 5, 0);
    rounds->setRange(result.fromRound, std::max(result.toRound, result.fromRound + 1));
    auto* rate = new QValueAxis(chart);
    rate->setTitleText(QStringLiteral("回収率 (%)"));
    roundTicks(rate, 0.0, highest * 1.1, 5, 0);
    chart->addAxis(rounds, Qt::AlignBottom);
    chart->addAxis(rate, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(rounds);
        series->attachAxis(rate);
    }
    return chart;
}

QChart* meanMatchesChart(const BacktestResult& result, const EvidenceChartTexts& texts) {
    QChart* chart = emptyChart(QStringLiteral("1 口あたりの平均一致数と 95% 区間"));
    const int count = static_cast<int>(result.methods.size());
    double low = result.odds.meanMatches;
    double high = result.odds.meanMatches;
    auto* expectation = new QLineSeries(chart);
    expectation->setName(texts.randomMatches);
    QPen expectationPen(palette::kBodyText);
    expectationPen.setStyle(Qt::DashLine);
    expectationPen.setWidthF(1.5);
    expectation->setPen(expectationPen);
    expectation->append(-0.5, result.odds.meanMatches);
    expectation->append(count - 0.5, result.odds.meanMatches);
    chart->addSeries(expectation);

    auto* methods = new QCategoryAxis(chart);
    methods->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (int i = 0; i < count; ++i) {
        const MethodSummary& method = result.methods[static_cast<size_t>(i)];
        const QColor colour = methodColour(method.method);
        auto* interval = new QLineSeries(chart);
        QPen pen(colour);
        pen.setWidthF(3.0);
        interval->setPen(pen);
        interval->append(i, method.ciLow);
        interval->append(i, method.ciHigh);
        chart->addSeries(interval);
        auto* mean = new QScatterSeries(chart);
        mean->setName(texts.methodNames.value(i));
        mean->setColor(colour);
        mean->setBorderColor(colour);
        mean->setMarkerSize(11);
        mean->append(i, method.meanMatches);
        chart->addSeries(mean);
        // The axis names the methods; the legend keeps only the line of random play.
        chart->legend()->markers(interval).front()->setVisible(false);
        chart->legend()->markers(mean).front()->setVisible(false);
        methods->append(shortName(method.method), i);
        low = std::min(low, method.ciLow);
        high = std::max(high, method.ciHigh);
    }
    methods->setRange(-0.5, count - 0.5);
    auto* matches = new QValueAxis(chart);
    matches->setTitleText(QStringLiteral("一致数"));
    const double margin = std::max(0.01, (high - low) * 0.1);
    roundTicks(matches, std::max(0.0, low - margin), high + margin, 5, 2);
    chart->addAxis(methods, Qt::AlignBottom);
    chart->addAxis(matches, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(methods);
        series->attachAxis(matches);
    }
    return chart;
}

// The view gives up its old chart without freeing it.
void replaceChart(QWidget* view, QChart* chart) {
    auto* chartView = static_cast<QChartView*>(view);
    QChart* old = chartView->chart();
    chartView->setChart(chart);
    delete old;
}

class ChartViews final : public EvidenceChartViews {
public:
    QWidget* createView(const QString& objectName, QWidget* parent) override {
        auto* view = new QChartView(parent);
        view->setObjectName(objectName);
        view->setRenderHint(QPainter::Antialiasing);
        return view;
    }
    void clearView(QWidget* view) override {
        auto* chart = new QChart;
        chart->setBackgroundBrush(palette::kCardFill);
        replaceChart(view, chart);
    }
    void showCumulativeReturn(QWidget* view, const BacktestResult& result, const EvidenceChartTexts& texts) override {
        replaceChart(view, cumulativeReturnChart(result, texts));
    }
    void showMeanMatches(QWidget* view, const BacktestResult& result, const EvidenceChartTexts& texts) override {
        replaceChart(view, meanMatchesChart(result, texts));
    }
};

} // namespace

} // namespace sorabito

extern "C" sorabito::EvidenceChartViews* sorabitoEvidenceChartViews() {
    static sorabito::ChartViews views;
    return &views;
}
