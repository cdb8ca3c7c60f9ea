#pragma once

#include "service/ReportTable.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace sorabito::cli {

// Terminal columns a UTF-8 text takes: East Asian wide and full-width characters count 2, combining marks 0,
// everything else (half-width katakana included) 1.
std::size_t displayWidth(std::string_view utf8);

using Align = CellAlign;

// A table of text cells printed with columns padded to the widest cell, measured in terminal columns.
class TextTable {
public:
    struct Column {
        std::string title;
        Align align = Align::Left;
    };

    explicit TextTable(std::vector<Column> columns);
    // A list the service composed, columns and rows.
    explicit TextTable(const ReportTable& report);

    void addRow(std::vector<std::string> cells);
    std::size_t rowCount() const { return rows_.size(); }

    // Title line, a rule, then the rows; columns two spaces apart, no trailing spaces.
    void print(std::ostream& out) const;

private:
    std::vector<Column> columns_;
    std::vector<std::vector<std::string>> rows_;
};

} // namespace sorabito::cli
