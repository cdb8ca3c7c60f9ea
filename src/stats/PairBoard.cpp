#include "stats/PairBoard.h"

#include <algorithm>

namespace sorabito {

size_t PairBoard::indexOf(int32_t a, int32_t b) {
    if (a > b)
        std::swap(a, b);
    if (a < 1 || b >= kSide)
        return 0; // cell (0, 0) is never set
    return static_cast<size_t>(a) * kSide + static_cast<size_t>(b);
}

double PairBoard::at(int32_t a, int32_t b) const {
    return cells_[indexOf(a, b)];
}

void PairBoard::set(int32_t a, int32_t b, double chiSquare) {
    const size_t index = indexOf(a, b);
    if (index != 0)
        cells_[index] = chiSquare;
}

PairBoard buildPairBoard(const std::vector<PairStat>& rows) {
    PairBoard board;
    for (const PairStat& row : rows) {
        if (row.aboveExpected && row.chiSquare >= kPairSignificance)
            board.set(row.first, row.second, row.chiSquare);
    }
    return board;
}

} // namespace sorabito
