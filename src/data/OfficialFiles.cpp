#include "data/OfficialFiles.h"

#include "data/Format.h"

#include "data/TextHelpers.h"

#include <algorithm>
#include <cstdio>

namespace sorabito {

namespace {

constexpr int64_t kRoundBound = 1000000;

// Shift-JIS bytes of the prefixes the files are recognised by.
constexpr std::string_view kDai = "\x91\xe6";                         // 第
constexpr std::string_view kNumbersLine = "\x96\x7b\x90\x94\x8e\x9a"; // 本数字
constexpr std::string_view kCarryOver =
    "\x83\x4c\x83\x83\x83\x8a\x81\x5b\x83\x49\x81\x5b\x83\x6f\x81\x5b";         // キャリーオーバー
constexpr std::string_view kSales = "\x94\xcc\x94\x84\x8e\xc0\x90\xd1\x8a\x7a"; // 販売実績額
constexpr std::string_view kReiwa = "\x97\xdf\x98\x61";                         // 令和
constexpr std::string_view kHeisei = "\x95\xbd\x90\xac";                        // 平成
constexpr std::string_view kFirstYear = "\x8c\xb3"; // 元 (元年, the first year of an era)
constexpr int32_t kReiwaOffset = 2018;
constexpr int32_t kHeiseiOffset = 1988;

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// "%04d/%02d/%02d" of an era or Gregorian date field; false when the field is not a usable date.
bool parseDrawDate(std::string_view field, std::string& date) {
    std::vector<int32_t> v = digitRuns(field);
    // The first year of an era is written 元年 rather than 1年 (令和元年5月8日).
    const bool era = startsWith(field, kReiwa) || startsWith(field, kHeisei);
    if (era && field.size() >= 6 && field.substr(4, 2) == kFirstYear)
        v.insert(v.begin(), 1);
    if (v.size() < 3)
        return false;
    int32_t year = v[0];
    if (field.size() >= 4 && startsWith(field, kReiwa))
        year += kReiwaOffset;
    else if (startsWith(field, kHeisei))
        year += kHeiseiOffset;
    else if (year < 100)
        return false;
    date = formatText("%04d/%02d/%02d", year, v[1], v[2]);
    return true;
}

} // namespace

int32_t parseRoundMarker(std::string_view field) {
    if (field.size() < 2 || !startsWith(field, kDai))
        return 0;
    return static_cast<int32_t>(firstDigitRun(field, kRoundBound).value_or(0));
}

int32_t parseIndexFile(std::string_view bytes) {
    int32_t latest = 0;
    forEachCsvLine(bytes, [&](std::string_view line) {
        if (line.size() <= kRoundLineLimit)
            latest = std::max(latest, parseRoundMarker(splitCsvFields(line, 1)[0]));
    });
    return latest;
}

bool roundFileOverCaps(std::string_view bytes) {
    size_t lines = 0;
    bool over = false;
    forEachCsvLine(bytes, [&](std::string_view line) { over = over || line.size() > kRoundLineLimit; ++lines; });
    return over || lines > kRoundLinesLimit;
}

bool parseRoundFile(std::string_view bytes, DrawRecord& record) {
    const GameSpec& spec = gameSpec();
    record = DrawRecord{};
    if (roundFileOverCaps(bytes))
        return false;
    const std::vector<std::string> lines = splitTextLines(bytes);
    // The widest line read: the numbers, with a bonus and its label.
    const size_t fieldCap = static_cast<size_t>(spec.pickCount + 2 + spec.bonusCount) + 1;

    size_t next = 0;
    std::vector<std::string> header;
    for (; next < lines.size(); ++next) {
        header = splitCsvFields(lines[next], fieldCap);
        if (header.size() >= 3 && parseRoundMarker(header[0]) > 0)
            break;
    }
    if (next == lines.size())
        return false;
    record.round = parseRoundMarker(header[0]);
    if (!parseDrawDate(header[2], record.date))
        return false;

    ++next;
    while (next < lines.size() && !startsWith(lines[next], kNumbersLine))
        ++next;
    if (next == lines.size())
        return false;
    const std::vector<std::string> numbers = splitCsvFields(lines[next++], fieldCap);
    const auto pick = static_cast<size_t>(spec.pickCount);
    if (numbers.size() < pick + static_cast<size_t>(spec.bonusCount) + 2)
        return false;
    for (size_t i = 0; i < pick; ++i) {
        auto number = parseBallNumber(numbers[1 + i]);
        if (!number)
            return false;
        record.numbers[i] = *number;
    }
    std::sort(record.numbers.begin(), record.numbers.begin() + spec.pickCount);
    if (std::adjacent_find(record.numbers.begin(), record.numbers.begin() + spec.pickCount) !=
        record.numbers.begin() + spec.pickCount)
        return false;
    for (size_t k = 0; k < static_cast<size_t>(spec.bonusCount); ++k) {
        const size_t field = pick + 2 + k;
        record.bonus[k] = field < numbers.size() ? parseBallNumber(numbers[field]).value_or(0) : 0;
    }

    for (size_t t = 0; t < static_cast<size_t>(spec.tierCount) && next < lines.size(); ++t) {
        const std::vector<std::string> tier = splitCsvFields(lines[next++], fieldCap);
        if (tier.size() < 3)
            return false;
        record.tierWinners[t] = parseAmount(tier[1]);
        record.tierPrize[t] = parseAmount(tier[2]);
    }

    for (int closing = 0; closing < 2 && next < lines.size(); ++closing) {
        const std::vector<std::string> fields = splitCsvFields(lines[next++], fieldCap);
        if (fields.size() < 2)
            break;
        if (startsWith(fields[0], kCarryOver)) {
            if (spec.hasCarryOver)
                record.carryOver = parseAmount(fields[1]);
        } else if (startsWith(fields[0], kSales)) {
            record.sales = parseAmount(fields[1]);
        } else {
            break;
        }
    }

    return hasPrizeData(record, spec);
}

} // namespace sorabito
