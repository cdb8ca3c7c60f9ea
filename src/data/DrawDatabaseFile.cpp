#include "data/DrawDatabaseFile.h"

#include "base/DurableFile.h"
#include "base/FolderLock.h"
#include "data/DataFiles.h"
#include "data/Format.h"
#include "data/TextHelpers.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace sorabito {

namespace {

// The file's columns are fixed whatever the game: six numbers, one bonus, five tiers.
constexpr int kFileNumbers = 6;
constexpr int kFileTiers = 5;
constexpr size_t kMinFields = 10;
constexpr size_t kTierFields = 20;
constexpr size_t kRecordFields = 22;
constexpr int64_t kRoundBound = 1000000;

// Shift-JIS bytes of the file's Japanese texts.
constexpr std::string_view kDai = "\x91\xe6"; // 第
constexpr std::string_view kKai = "\x89\xf1"; // 回
constexpr std::array<std::string_view, 7> kWeekdays = {
    "\x93\xfa\x97\x6a\x93\xfa", // 日曜日
    "\x8c\x8e\x97\x6a\x93\xfa", // 月曜日
    "\x89\xce\x97\x6a\x93\xfa", // 火曜日
    "\x90\x85\x97\x6a\x93\xfa", // 水曜日
    "\x96\xd8\x97\x6a\x93\xfa", // 木曜日
    "\x8b\xe0\x97\x6a\x93\xfa", // 金曜日
    "\x93\x79\x97\x6a\x93\xfa", // 土曜日
};

void appendInt(std::string& out, int64_t value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Fields of a line as views, no more than a record uses: columns past them are ignored. Lines without quotes
// or stray CRs, which is every line the program writes, are split in place; any other line (at most
// kDrawLineLimit bytes) goes through the shared splitter, whose fields `owned` keeps alive.
void splitFields(std::string_view line, std::vector<std::string>& owned, std::vector<std::string_view>& fields) {
    fields.clear();
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"' || c == '\r') {
            owned = splitCsvFields(line);
            if (owned.size() > kRecordFields)
                owned.resize(kRecordFields);
            fields.assign(owned.begin(), owned.end());
            return;
        }
        if (c == ',') {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
            if (fields.size() == kRecordFields)
                return;
        }
    }
    fields.push_back(line.substr(start));
}

bool parseDrawLine(const std::vector<std::string_view>& fields, DrawRecord& record) {
    auto round = firstDigitRun(fields[0], kRoundBound);
    if (!round || *round == 0)
        return false;
    if (fields.size() < kMinFields)
        return false;
    if (fields[1].empty() || fields[1].size() > kDrawDateLimit || fields[1].find('/') == std::string::npos)
        return false;
    record.round = static_cast<int32_t>(*round);
    record.date = std::string(fields[1]);
    for (int i = 0; i < kFileNumbers; ++i) {
        auto number = parseBallNumber(fields[static_cast<size_t>(3 + i)]);
        if (!number)
            return false;
        record.numbers[static_cast<size_t>(i)] = *number;
    }
    std::sort(record.numbers.begin(), record.numbers.begin() + kFileNumbers);
    if (std::adjacent_find(record.numbers.begin(), record.numbers.begin() + kFileNumbers) !=
        record.numbers.begin() + kFileNumbers)
        return false;
    record.bonus[0] = parseBallNumber(fields[9]).value_or(0);
    if (fields.size() >= kTierFields) {
        for (size_t t = 0; t < static_cast<size_t>(kFileTiers); ++t) {
            record.tierPrize[t] = parseAmount(fields[10 + 2 * t]);
            record.tierWinners[t] = parseAmount(fields[11 + 2 * t]);
        }
    }
    if (fields.size() >= 21)
        record.carryOver = parseAmount(fields[20]);
    if (fields.size() >= 22)
        record.sales = parseAmount(fields[21]);
    return true;
}

// Where a record was read: its line number, its text without the line end and the whole line.
struct SourceLine {
    int64_t line = 0;
    std::string_view text;
    std::string_view whole;
};

// A hand-edited file may hold rounds out of order or twice. The later line of a round wins; an earlier line
// with other content is the user's data too and is kept, an exact repeat is not.
void settleRepeatedRounds(DrawFileContents& contents, const std::vector<SourceLine>& sources) {
    DrawTable& list = contents.records;
    auto byRound = [](const DrawRecord& a, const DrawRecord& b) { return a.round < b.round; };
    if (std::is_sorted(list.begin(), list.end(), byRound) &&
        std::adjacent_find(list.begin(), list.end(),
                           [](const DrawRecord& a, const DrawRecord& b) { return a.round == b.round; }) == list.end())
        return;
    std::vector<size_t> order(list.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return list[a].round < list[b].round; });
    DrawTable unique;
    unique.reserve(list.size());
    bool replaced = false;
    for (size_t k = 0; k < order.size(); ++k) {
        const size_t i = order[k];
        size_t last = k;
        while (last + 1 < order.size() && list[order[last + 1]].round == list[i].round)
            ++last;
        const SourceLine& winner = sources[order[last]];
        if (k != last) {
            if (sources[i].text != winner.text) {
                contents.unread.push_back({sources[i].line, 1, std::string(sources[i].whole), UnreadReason::Replaced});
                replaced = true;
            }
            continue;
        }
        unique.push_back(std::move(list[i]));
    }
    list = std::move(unique);
    if (replaced)
        std::stable_sort(contents.unread.begin(), contents.unread.end(),
                         [](const UnreadLine& a, const UnreadLine& b) { return a.line < b.line; });
}

int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}
int64_t floorMod(int64_t a, int64_t b) {
    return a - floorDiv(a, b) * b;
}

} // namespace

DrawFileContents parseDrawFile(std::string_view bytes) {
    DrawFileContents contents;
    std::vector<SourceLine> sources; // where each record was read, in file order
    std::vector<std::string> owned;
    std::vector<std::string_view> fields;
    bool firstLine = true;
    int64_t number = 0;
    for (size_t start = 0; start < bytes.size();) {
        const size_t newline = bytes.find('\n', start);
        const size_t end = newline == std::string_view::npos ? bytes.size() : newline;
        const size_t next = newline == std::string_view::npos ? bytes.size() : newline + 1;
        const size_t lineStart = start;
        const std::string_view whole = bytes.substr(start, next - start);
        std::string_view line = bytes.substr(start, end - start);
        start = next;
        ++number;
        if (line.empty() || line == "\r")
            continue;
        if (static_cast<int64_t>(contents.records.size()) >= kDrawRecordLimit ||
            static_cast<int64_t>(contents.unread.size()) >= kDrawRecordLimit) {
            // Past the cap nothing more is split or held line by line: the rest is kept whole.
            const std::string_view rest = bytes.substr(lineStart);
            const auto lines =
                static_cast<int64_t>(std::count(rest.begin(), rest.end(), '\n')) + (rest.back() == '\n' ? 0 : 1);
            contents.unread.push_back({number, lines, std::string(rest), UnreadReason::OverCap});
            break;
        }
        const bool header = firstLine;
        firstLine = false;
        if (line.size() > kDrawLineLimit) {
            contents.unread.push_back({number, 1, std::string(whole), UnreadReason::TooLong});
            continue;
        }
        splitFields(line, owned, fields);
        DrawRecord record;
        if (parseDrawLine(fields, record)) {
            contents.records.push_back(std::move(record));
            if (line.back() == '\r')
                line.remove_suffix(1);
            sources.push_back({number, line, whole});
        } else if (!(header && !firstDigitRun(fields[0], kRoundBound))) {
            contents.unread.push_back({number, 1, std::string(whole), UnreadReason::Unreadable});
        }
    }
    settleRepeatedRounds(contents, sources);
    return contents;
}

std::vector<DrawRecord> parseDrawFileBytes(std::string_view bytes) {
    return parseDrawFile(bytes).records;
}

int64_t unreadLineCount(const std::vector<UnreadLine>& unread) {
    int64_t lines = 0;
    for (const UnreadLine& u : unread)
        lines += u.lines;
    return lines;
}

std::string drawFileHeader() {
    std::string header = "\x89\xf1\x8d\x86,"                         // 回号
                         "\x92\x8a\x82\xb9\x82\xf1\x93\xfa,"         // 抽せん日
                         "\x92\x8a\x82\xb9\x82\xf1\x97\x6a\x93\xfa"; // 抽せん曜日
    for (int n = 1; n <= kFileNumbers; ++n) {
        header += ",\x90\x94\x8e\x9a"; // 数字
        appendInt(header, n);
    }
    header += ",\x83\x7b\x81\x5b\x83\x69\x83\x58\x90\x94\x8e\x9a"; // ボーナス数字
    for (int t = 1; t <= kFileTiers; ++t) {
        header += ',';
        appendInt(header, t);
        header += "\x93\x99\x8b\xe0\x8a\x7a,"; // 等金額
        appendInt(header, t);
        header += "\x93\x99\x8c\xfb\x90\x94"; // 等口数
    }
    header += ",\x83\x4c\x83\x83\x83\x8a\x81\x5b\x83\x49\x81\x5b\x83\x6f\x81\x5b"; // キャリーオーバー
    header += ",\x94\xcc\x94\x84\x8e\xc0\x90\xd1\x8a\x7a\r\n";                     // 販売実績額
    return header;
}

std::string formatDrawFile(const std::vector<DrawRecord>& list) {
    std::string out = drawFileHeader();
    out.reserve(out.size() + list.size() * 128);
    for (const DrawRecord& r : list)
        appendDrawLine(out, r);
    return out;
}

void appendDrawLine(std::string& out, const DrawRecord& r) {
    out += kDai;
    appendInt(out, r.round);
    out += kKai;
    out += ',';
    // A date read from a quoted field may hold a comma; quoting it keeps the columns in place.
    if (r.date.find(',') != std::string::npos)
        out += '"' + r.date + '"';
    else
        out += r.date;
    out += ',';
    out += weekdayName(r.date);
    for (int i = 0; i < kFileNumbers; ++i) {
        out += ',';
        out += twoDigits(r.numbers[static_cast<size_t>(i)]);
    }
    out += ',';
    out += twoDigits(r.bonus[0]);
    for (size_t t = 0; t < static_cast<size_t>(kFileTiers); ++t) {
        out += ',';
        appendInt(out, r.tierPrize[t]);
        out += ',';
        appendInt(out, r.tierWinners[t]);
    }
    out += ',';
    appendInt(out, r.carryOver);
    out += ',';
    appendInt(out, r.sales);
    out += "\r\n";
}

ReadResult<DrawFileContents> readDrawDatabase(const std::filesystem::path& path) {
    const ReadResult<std::string> bytes = readFileBytes(path, kDrawDatabaseLimit);
    if (!bytes)
        return bytes.error();
    return parseDrawFile(*bytes);
}

ReadResult<DrawTable> readDrawFile(const std::filesystem::path& path) {
    ReadResult<DrawFileContents> contents = readDrawDatabase(path);
    if (!contents)
        return contents.error();
    return std::move(contents->records);
}

std::string weekdayName(std::string_view date) {
    const std::vector<int32_t> v = digitRuns(date);
    if (v.size() < 3)
        return {};
    int64_t y = v[0];
    int64_t m = v[1];
    const int64_t d = v[2];
    if (m < 3) {
        m += 12;
        y -= 1;
    }
    // Floor division keeps year 0 (which becomes -1 in January) on the proleptic calendar.
    const int64_t k = floorMod(y, 100);
    const int64_t j = floorDiv(y, 100);
    const int64_t h = floorMod(d + (13 * (m + 1)) / 5 + k + k / 4 + floorDiv(j, 4) + 5 * j, 7);
    return std::string(kWeekdays[static_cast<size_t>((h + 6) % 7)]);
}

SaveResult mergeIntoDatabaseFile(const std::filesystem::path& path, DrawTable& table,
                                 const std::vector<DrawRecord>& records, std::chrono::milliseconds lockWait,
                                 const SetAside& setAside, int64_t* movedAside) {
    if (movedAside)
        *movedAside = 0;
    FolderLock lock(folderOfFile(path), static_cast<int>(lockWait.count()));
    if (!lock.held())
        return SaveError{SaveError::Kind::Busy, {}};
    ReadResult<DrawFileContents> onDisk = readDrawDatabase(path);
    std::vector<UnreadLine> unread;
    if (onDisk) {
        mergeDraws(table, std::move(onDisk->records));
        unread = std::move(onDisk->unread);
    }
    mergeDraws(table, records);
    if (!onDisk && onDisk.error().reason != FileFault::NotExist)
        return SaveError{SaveError::Kind::Unreadable, onDisk.error()};

    // What the database will no longer hold goes to the side file first, so a crash in between leaves a
    // line twice, never nowhere.
    std::string aside;
    int64_t moved = 0;
    for (const UnreadLine& u : unread) {
        aside += u.bytes;
        if (aside.back() != '\n')
            aside += "\r\n";
        moved += u.lines;
    }
    if (setAside) {
        const DrawTable impossible = setAside(table);
        for (const DrawRecord& r : impossible) {
            const auto at = std::lower_bound(table.begin(), table.end(), r.round,
                                             [](const DrawRecord& d, int32_t round) { return d.round < round; });
            if (at == table.end() || at->round != r.round)
                continue;
            appendDrawLine(aside, *at);
            table.erase(at);
            ++moved;
        }
    }
    if (!aside.empty()) {
        if (WriteResult kept = appendFileDurably(unreadLinesFileOf(path), aside, permissionBitsOf(path)); !kept)
            return SaveError{SaveError::Kind::SaveFailed, kept.error()};
    }
    if (WriteResult saved = writeFileDurably(path, formatDrawFile(table)); !saved)
        return SaveError{SaveError::Kind::SaveFailed, saved.error()};
    if (movedAside)
        *movedAside = moved;
    return {};
}

} // namespace sorabito
