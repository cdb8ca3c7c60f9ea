#include "cli/TextTable.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace sorabito::cli {

namespace {

// Decodes the next code point; an invalid byte counts as one code point of its own.
char32_t nextCodePoint(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    int extra = 0;
    char32_t cp = lead;
    if (lead >= 0xF0 && lead < 0xF8) {
        extra = 3;
        cp = lead & 0x07;
    } else if (lead >= 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if (lead >= 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    }
    if (pos + extra >= text.size() && extra > 0) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto cont = static_cast<unsigned char>(text[pos + i]);
        if ((cont & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cont & 0x3F);
    }
    pos += 1 + extra;
    return cp;
}

bool isCombining(char32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x3099 && cp <= 0x309A) || (cp >= 0xFE00 && cp <= 0xFE0F) ||
           cp == 0x200B;
}

bool isWide(char32_t cp) {
    struct Range {
        char32_t first;
        char32_t last;
    };
    static constexpr Range kWide[] = {
        {0x1100, 0x115F}, {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},
        {0xA000, 0xA4CF}, {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},
        {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x3FFFD},
    };
    return std::any_of(std::begin(kWide), std::end(kWide),
                       [cp](const Range& r) { return cp >= r.first && cp <= r.last; });
}

} // namespace

std::size_t displayWidth(std::string_view utf8) {
    std::size_t width = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = nextCodePoint(utf8, pos);
        if (isCombining(cp)) {
            continue;
        }
        width += isWide(cp) ? 2 : 1;
    }
    return width;
}

TextTable::TextTable(std::vector<Column> columns) : columns_(std::move(columns)) {}

TextTable::TextTable(const ReportTable& report) {
    for (const ListColumn& column : report.columns)
        columns_.push_back({column.title, column.align});
    for (const auto& row : report.rows)
        addRow(row);
}

void TextTable::addRow(std::vector<std::string> cells) {
    cells.resize(columns_.size());
    rows_.push_back(std::move(cells));
}

void TextTable::print(std::ostream& out) const {
    std::vector<std::size_t> widths(columns_.size(), 0);
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        widths[c] = displayWidth(columns_[c].title);
        for (const auto& row : rows_) {
            widths[c] = std::max(widths[c], displayWidth(row[c]));
        }
    }
    auto printLine = [&](auto cellOf) {
        std::string line;
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            const std::string& cell = cellOf(c);
            const std::size_t pad = widths[c] - displayWidth(cell);
            std::size_t left = 0;
            if (columns_[c].align == Align::Right) {
                left = pad;
            } else if (columns_[c].align == Align::Centre) {
                left = pad / 2;
            }
            if (c > 0) {
                line += "  ";
            }
            line.append(left, ' ');
            line += cell;
            line.append(pad - left, ' ');
        }
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        out << line << '\n';
    };
    printLine([&](std::size_t c) -> const std::string& { return columns_[c].title; });
    std::size_t total = 0;
    for (std::size_t c = 0; c < widths.size(); ++c) {
        total += widths[c] + (c > 0 ? 2 : 0);
    }
    out << std::string(total, '-') << '\n';
    for (const auto& row : rows_) {
        printLine([&](std::size_t c) -> const std::string& { return row[c]; });
    }
}

} // namespace sorabito::cli
