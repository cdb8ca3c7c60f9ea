#pragma once

#include <QObject>
#include <vector>

class QTableView;

namespace sorabito {

// Column widths that show every cell whole: each column gets at least the width of its widest text (cells and
// header), and the room the list has beyond that is shared by the columns' proportions, so a column wider than
// its share takes only what its texts need. Kept up to date when the rows change and when the list is resized;
// the texts are measured when the list is shown (a hidden page costs nothing; until then the columns share the
// room by their proportions alone). When the texts need more than the room, each column keeps its width and the
// list scrolls sideways.
class ColumnFit : public QObject {
    Q_OBJECT
public:
    // proportions: one per column (0 for a column that only gets its texts' width).
    ColumnFit(QTableView* view, std::vector<int> proportions);

    // The widths for texts needing `needed` pixels in `room` pixels; see above.
    static std::vector<int> share(const std::vector<int>& needed, const std::vector<int>& proportions, int room);

    // Measures the texts again (when the view is visible; otherwise when it is next shown) and applies.
    void refit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void measure();
    void apply();
    void markChanged();

    QTableView* view_;
    std::vector<int> proportions_;
    std::vector<int> needed_;
    bool measured_ = false;
};

// The usable width of a report list: its client width less a vertical scroll bar (which may come and go).
int reportRoom(const QTableView* view);

} // namespace sorabito
