#pragma once

#include <string>
#include <vector>

namespace sorabito {

enum class CellAlign { Left, Right, Centre };

// A list's column as both front ends show it: the desktop's header and the command line's title line.
struct ListColumn {
    std::string title;
    CellAlign align = CellAlign::Left;

    bool operator==(const ListColumn&) const = default;
};

// A list of ready texts (UTF-8): the columns, then each row's cells in column order.
struct ReportTable {
    std::vector<ListColumn> columns;
    std::vector<std::vector<std::string>> rows;
};

} // namespace sorabito
