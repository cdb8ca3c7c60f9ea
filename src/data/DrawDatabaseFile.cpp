#include "data/DrawDatabaseFile.h"

#include "base/DurableFile.h"
#include "base/FolderLock.h"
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

// Fields of a line as views. Lines without quotes or stray CRs, which is every line the program writes, are
// split in place; any other line goes through the shared splitter, whose fields `owned` keeps alive.
void splitFields(std::string_view line, std::vector<std::string>& owned, std::vector<std::string_view>& fields) {
    fields.clear();
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"' || c == '\r') {
            owned = splitCsvFields(line);
            fields.assign(owned.begin(), owned.end());
            return;
        }
        if (c == ',') {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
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
    if (fields[1].empty() || fields[1].find('/') == std::string::npos)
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

int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}
int64_t floorMod(int64_t a, int64_t b) {
    return a - floorDiv(a, b) * b;
}

} // namespace

std::vector<DrawRecord> parseDrawFileBytes(std::string_view bytes) {
    std::vector<DrawRecord> list;
    std::vector<std::string> owned;
    std::vector<std::string_view> fields;
    list.reserve(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1); // at most a record a line
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line == "\r")
            continue;
        splitFields(line, owned, fields);
        DrawRecord record;
        if (parseDrawLine(fields, record))
            list.push_back(std::move(record));
    }
    // A hand-edited file may hold rounds out of order or twice; the later line of a round wins.
    auto byRound = [](const DrawRecord& a, const DrawRecord& b) { return a.round < b.round; };
    if (!std::is_sorted(list.begin(), list.end(), byRound) ||
        std::adjacent_find(list.begin(), list.end(),
                           [](const DrawRecord& a, const DrawRecord& b) { return a.round == b.round; }) != list.end()) {
        std::stable_sort(list.begin(), list.end(), byRound);
        std::vector<DrawRecord> unique;
        unique.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            if (i + 1 < list.size() && list[i + 1].round == list[i].round)
                continue;
            unique.push_back(std::move(list[i]));
        }
        list = std::move(unique);
    }
    return list;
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
    for (const DrawRecord& r : list) {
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
    return out;
}

ReadResult<DrawTable> readDrawFile(const std::filesystem::path& path) {
    const ReadResult<std::string> bytes = readFileBytes(path, kDrawDatabaseLimit);
    if (!bytes)
        return bytes.error();
    return parseDrawFileBytes(*bytes);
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
                                 const std::vector<DrawRecord>& records, std::chrono::milliseconds lockWait) {
    FolderLock lock(folderOfFile(path), static_cast<int>(lockWait.count()));
    if (!lock.held())
        return SaveError{SaveError::Kind::Busy, {}};
    ReadResult<DrawTable> onDisk = readDrawFile(path);
    if (onDisk)
        mergeDraws(table, std::move(*onDisk));
    mergeDraws(table, records);
    if (!onDisk && onDisk.error().reason != FileFault::NotExist)
        return SaveError{SaveError::Kind::Unreadable, onDisk.error()};
    if (WriteResult saved = writeFileDurably(path, formatDrawFile(table)); !saved)
        return SaveError{SaveError::Kind::SaveFailed, saved.error()};
    return {};
}

} // namespace sorabito
