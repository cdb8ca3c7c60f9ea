#include "stats/PairBoard.h"

namespace sorabito {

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
