#include "ui/ColumnFit.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

namespace sorabito {

namespace {

// Widths of texts in one font. Thousands of cells are measured by adding the widths of their characters; the
// few widest texts of a column are then measured whole (kerning, shaping) and the larger figure is kept.
class TextWidths {
public:
    explicit TextWidths(const QFont& font) : metrics_(font) {}
    qreal estimate(const QString& text) {
        qreal width = 0;
        for (const QChar c : text) {
            auto [it, added] = chars_.try_emplace(c.unicode(), 0.0);
            if (added)
                it->second = metrics_.horizontalAdvance(c);
            width += it->second;
        }
        return width;
    }
    qreal whole(const QString& text) const { return metrics_.horizontalAdvance(text); }

private:
    QFontMetricsF metrics_;
    std::unordered_map<char16_t, qreal> chars_;
};

constexpr int kWholeMeasured = 3;

} // namespace

int reportRoom(const QTableView* view) {
    const int scrollBar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    return view->width() - 2 * view->frameWidth() - scrollBar;
}

ColumnFit::ColumnFit(QTableView* view, std::vector<int> proportions)
    : QObject(view), view_(view), proportions_(std::move(proportions)) {
    view_->horizontalHeader()->setMinimumSectionSize(1);
    view_->horizontalHeader()->setStretchLastSection(false);
    view_->installEventFilter(this);
    QAbstractItemModel* model = view_->model();
    // A refill is measured at once; changes cell by cell are gathered and measured once.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { refit(); });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { refit(); });
    connect(model, &QAbstractItemModel::headerDataChanged, this, &ColumnFit::markChanged);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnFit::markChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ColumnFit::markChanged);
    connect(model, &QAbstractItemModel::columnsInserted, this, &ColumnFit::markChanged);
    connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFit::markChanged);
    refit();
}

std::vector<int> ColumnFit::share(const std::vector<int>& needed, const std::vector<int>& proportions, int room) {
    const size_t n = needed.size();
    std::vector<int> widths = needed;
    if (n == 0)
        return widths;
    const int64_t total = std::accumulate(needed.begin(), needed.end(), int64_t{0});
    if (total >= room)
        return widths;
    const auto proportion = [&](size_t c) { return c < proportions.size() ? std::max(proportions[c], 0) : 0; };
    // A column whose texts need more than its share keeps their width; the others share what is left, until
    // every sharing column gets at least its texts' width.
    std::vector<bool> bound(n);
    int64_t freeRoom = 0;
    int64_t freeProportion = 0;
    for (bool changed = true; changed;) {
        changed = false;
        freeRoom = room;
        freeProportion = 0;
        for (size_t c = 0; c < n; ++c) {
            bound[c] = bound[c] || proportion(c) == 0;
            if (bound[c])
                freeRoom -= needed[c];
            else
                freeProportion += proportion(c);
        }
        for (size_t c = 0; c < n && freeProportion > 0; ++c) {
            if (!bound[c] && int64_t{needed[c]} * freeProportion > freeRoom * proportion(c)) {
                bound[c] = true;
                changed = true;
            }
        }
    }
    if (freeProportion == 0) {
        widths.back() += static_cast<int>(room - total);
        return widths;
    }
    int64_t given = 0;
    size_t last = n;
    for (size_t c = 0; c < n; ++c) {
        if (bound[c])
            continue;
        widths[c] = static_cast<int>(freeRoom * proportion(c) / freeProportion);
        given += widths[c];
        last = c;
    }
    widths[last] += static_cast<int>(freeRoom - given); // the pixels integer division left over
    return widths;
}

void ColumnFit::refit() {
    measured_ = false;
    if (view_->isVisible()) {
        measure();
        apply();
        return;
    }
    // A refilled list has its columns back at the header's default width. Hidden, it gets its proportions (see
    // apply) once the change is done: a model cleared while its view is torn down must not reach the view.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!measured_)
                apply();
        },
        Qt::QueuedConnection);
}

void ColumnFit::markChanged() {
    if (!measured_)
        return;
    measured_ = false;
    if (view_->isVisible())
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!measured_ && view_->isVisible()) {
                    measure();
                    apply();
                }
            },
            Qt::QueuedConnection);
}

void ColumnFit::measure() {
    const QAbstractItemModel* model = view_->model();
    const int columns = model->columnCount();
    const int rows = model->rowCount();
    const QStyle* style = view_->style();
    // The cell's text keeps the style's margin on each side and the grid line takes a pixel; one pixel more
    // absorbs the rounding of fractional widths at scaled resolutions.
    const int cellExtra =
        2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1) + (view_->showGrid() ? 1 : 0) + 1;
    const QHeaderView* header = view_->horizontalHeader();
    const int headerExtra = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 1;
    const QFontMetricsF headerMetrics(header->font());
    TextWidths cells(view_->font());
    needed_.assign(static_cast<size_t>(columns), 0);
    for (int c = 0; c < columns; ++c) {
        std::vector<std::pair<qreal, QString>> widest;
        qreal estimated = 0;
        for (int r = 0; r < rows; ++r) {
            QString text = model->index(r, c).data(Qt::DisplayRole).toString();
            const qreal width = cells.estimate(text);
            estimated = std::max(estimated, width);
            if (widest.size() < kWholeMeasured || width > widest.back().first) {
                if (widest.size() == kWholeMeasured)
                    widest.pop_back();
                widest.emplace_back(width, std::move(text));
                std::sort(widest.begin(), widest.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
            }
        }
        qreal whole = estimated;
        for (const auto& candidate : widest)
            whole = std::max(whole, cells.whole(candidate.second));
        // A title set on two lines needs the width of its wider line.
        qreal titleWidth = 0;
        for (const QString& line : model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().split('\n'))
            titleWidth = std::max(titleWidth, headerMetrics.horizontalAdvance(line));
        needed_[static_cast<size_t>(c)] = std::max(rows > 0 ? static_cast<int>(std::ceil(whole)) + cellExtra : 0,
                                                   static_cast<int>(std::ceil(titleWidth)) + headerExtra);
    }
    measured_ = true;
}

void ColumnFit::apply() {
    // Until the texts are measured the columns share the room by their proportions alone, so a hidden list is
    // never wider than itself: its sideways scroll bar would show in the first frame after it is shown.
    if (!view_->model())
        return;
    const std::vector<int> widths =
        share(measured_ ? needed_ : std::vector<int>(static_cast<size_t>(view_->model()->columnCount()), 0),
              proportions_, reportRoom(view_));
    for (size_t c = 0; c < widths.size(); ++c)
        view_->setColumnWidth(static_cast<int>(c), widths[c]);
}

bool ColumnFit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_) {
        if (event->type() == QEvent::Show) {
            if (!measured_)
                measure();
            apply();
        } else if (event->type() == QEvent::Resize) {
            apply();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace sorabito
