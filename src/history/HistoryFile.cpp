#include "history/HistoryFile.h"

#include "base/DurableFile.h"

#include <algorithm>
#include <array>
#include <limits>

namespace sorabito {

namespace {

constexpr size_t kColumns = 17;
constexpr size_t kFirstNumberColumn = 11;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Leading white space, an optional sign, then digits up to the first other character; 0 without digits.
// Values beyond 32 bits saturate instead of wrapping.
int32_t fieldInteger(std::string_view field) {
    size_t i = 0;
    while (i < field.size() && isSpace(field[i]))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
        value = std::min(value * 10 + (field[i] - '0'), kLimit);
    value = negative ? -value : value;
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void appendField(std::string& out, int32_t value) {
    out += ',';
    out += std::to_string(value);
}

// A text field, quoted when it holds a separator, a quote or a line end, so that it reads back unchanged.
void appendText(std::string& out, std::string_view value) {
    if (value.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += value;
        return;
    }
    out += '"';
    for (char c : value) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// The field starting at `pos` into `out` (its buffer reused from line to line); `pos` moves past the comma
// that ends it. Quotes are dropped, "" within quotes is one quote. True when a comma followed the field.
bool nextField(std::string_view line, size_t& pos, std::string& out) {
    out.clear();
    bool quoted = false;
    while (pos < line.size()) {
        const size_t stop = quoted ? line.find('"', pos) : line.find_first_of(",\"", pos);
        if (stop == std::string_view::npos) {
            out.append(line.substr(pos));
            pos = line.size();
            return false;
        }
        out.append(line.substr(pos, stop - pos));
        pos = stop + 1;
        if (!quoted && line[stop] == ',')
            return true;
        if (quoted && pos < line.size() && line[pos] == '"') {
            out += '"';
            ++pos;
        } else {
            quoted = !quoted;
        }
    }
    return false;
}

// One entry's line, CR LF included.
void appendEntry(std::string& out, const HistoryEntry& e) {
    appendText(out, e.groupId);
    out += ',';
    appendText(out, e.dateTime);
    appendField(out, e.round);
    out += ',';
    appendText(out, e.mode);
    for (int32_t value : {e.hotCold, e.oddEven, e.highLow, e.sum, e.tail, e.hotWindow, e.no})
        appendField(out, value);
    for (int k = 0; k < gameSpec().pickCount; ++k)
        appendField(out, e.numbers[static_cast<size_t>(k)]);
    out += e.extra;
    out += "\r\n";
}

// More than a line can grow when written back: each number field at its longest ("-2147483648"), each text
// field quoted.
constexpr size_t kRewriteGrowth = 256;

bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// The header, also when a user added names of further columns after it.
bool isHeader(std::string_view line) {
    return line.starts_with(kHistoryHeader) &&
           (line.size() == kHistoryHeader.size() || line[kHistoryHeader.size()] == ',');
}

void keepUnread(UnreadHistoryLines& unread, std::string_view raw, int64_t lineNumber, HistoryUnreadReason reason) {
    const size_t offset = unread.bytes.size();
    unread.bytes += raw;
    if (!raw.ends_with('\n'))
        unread.bytes += "\r\n"; // the next line kept after it must start a line of its own
    if (unread.described.size() < kUnreadLinesDescribed)
        unread.described.push_back({lineNumber, offset, unread.bytes.size() - offset, reason});
    ++unread.count;
}

} // namespace

ParsedHistory parseHistory(std::string_view bytes) {
    const GameSpec& spec = gameSpec();
    ParsedHistory parsed;
    std::array<std::string, kColumns> fields;
    std::string scratch;
    int64_t lineNumber = 0;
    for (size_t start = 0; start < bytes.size();) {
        const size_t lineFeed = bytes.find('\n', start);
        const size_t next = lineFeed == std::string_view::npos ? bytes.size() : lineFeed + 1;
        const std::string_view raw = bytes.substr(start, next - start);
        start = next;
        ++lineNumber;
        std::string_view line = raw;
        if (line.ends_with('\n'))
            line.remove_suffix(1);
        while (line.ends_with('\r'))
            line.remove_suffix(1);
        if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF"))
            line.remove_prefix(3);
        if (isBlank(line) || isHeader(line))
            continue;
        const auto keep = [&](HistoryUnreadReason reason) { keepUnread(parsed.unread, raw, lineNumber, reason); };
        if (line.size() > kHistoryLineLimit) {
            keep(HistoryUnreadReason::TooLong);
            continue;
        }
        size_t pos = 0;
        bool more = true;
        size_t count = 0;
        for (; count < kColumns && more; ++count)
            more = nextField(line, pos, fields[count]);
        if (count < kColumns) {
            keep(HistoryUnreadReason::FewColumns);
            continue;
        }
        if (fields[0].empty() || fields[0] == "groupId") {
            keep(HistoryUnreadReason::NoGroup);
            continue;
        }
        HistoryEntry entry;
        bool numbersOk = true;
        for (int k = 0; k < spec.pickCount; ++k) {
            const int32_t n = fieldInteger(fields[kFirstNumberColumn + static_cast<size_t>(k)]);
            numbersOk = numbersOk && n >= 1 && n <= spec.maxNumber;
            entry.numbers[static_cast<size_t>(k)] = n;
        }
        if (!numbersOk) {
            keep(HistoryUnreadReason::BadNumber);
            continue;
        }
        if (static_cast<int64_t>(parsed.entries.size()) >= kHistoryReadRecordLimit) {
            keep(HistoryUnreadReason::PastLimit);
            continue;
        }
        entry.groupId = fields[0];
        entry.dateTime = fields[1];
        entry.round = fieldInteger(fields[2]);
        entry.mode = fields[3];
        entry.hotCold = fieldInteger(fields[4]);
        entry.oddEven = fieldInteger(fields[5]);
        entry.highLow = fieldInteger(fields[6]);
        entry.sum = fieldInteger(fields[7]);
        entry.tail = fieldInteger(fields[8]);
        entry.hotWindow = fieldInteger(fields[9]);
        entry.no = fieldInteger(fields[10]);
        if (more)
            entry.extra = line.substr(pos - 1); // from the comma after the sixth number
        // A line near the cap that would be written back past it stays as it is, never cut.
        if (line.size() + kRewriteGrowth > kHistoryLineLimit) {
            scratch.clear();
            appendEntry(scratch, entry);
            if (scratch.size() - 2 > kHistoryLineLimit) {
                keep(HistoryUnreadReason::TooLong);
                continue;
            }
        }
        parsed.entries.push_back(std::move(entry));
    }
    return parsed;
}

std::string formatHistory(const HistoryList& list) {
    std::string out;
    out.reserve((list.size() + 1) * 80);
    out += kHistoryHeader;
    out += "\r\n";
    for (const HistoryEntry& e : list)
        appendEntry(out, e);
    return out;
}

ReadResult<ParsedHistory> readHistoryFile(const std::filesystem::path& path) {
    ReadResult<std::string> bytes = readFileBytes(path, kHistoryReadLimit);
    if (!bytes)
        return bytes.error();
    return parseHistory(*bytes);
}

} // namespace sorabito
