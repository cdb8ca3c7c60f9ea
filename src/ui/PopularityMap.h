#pragma once

#include <QColor>
#include <QWidget>
#include <vector>

namespace sorabito {

// Fill of a number's cell by its popularity: the cream of the pages at 1.0, deepening to blue for numbers fewer
// players choose and to red for numbers more players choose, full at ×0.8 and ×1.25.
QColor popularityColour(double popularity);

// The numbers 1..43 in rows of seven, each cell coloured by how many players choose it and labelled with its
// number and popularity, and a colour scale below with a line saying what the colours mean. Given its figures; draws
// nothing else.
class PopularityMap final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 7;

    explicit PopularityMap(QWidget* parent = nullptr);

    // Index 1..maxNumber; empty clears the map to its cells' outlines.
    void setPopularity(std::vector<double> popularity);
    const std::vector<double>& popularity() const { return popularity_; }

    // The line under the colour scale: what blue and red mean for the one who buys.
    static QString legendText();

    // The cell of a number, in the widget's pixels.
    QRect cellRect(int number) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int rows() const;
    int scaleHeight() const;

    std::vector<double> popularity_;
};

} // namespace sorabito
