#include "history/HistoryFile.h"

#include "base/DurableFile.h"
#include "data/TextHelpers.h"

#include <algorithm>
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

} // namespace

HistoryList parseHistory(std::string_view bytes) {
    const GameSpec& spec = gameSpec();
    HistoryList list;
    forEachCsvLine(bytes, [&](std::string_view line) {
        const std::vector<std::string> fields = splitCsvFields(line);
        if (fields.size() < kColumns || fields[0].empty() || fields[0] == "groupId")
            return;
        HistoryEntry entry;
        bool numbersOk = true;
        for (int k = 0; k < spec.pickCount; ++k) {
            const int32_t n = fieldInteger(fields[kFirstNumberColumn + static_cast<size_t>(k)]);
            numbersOk = numbersOk && n >= 1 && n <= spec.maxNumber;
            entry.numbers[static_cast<size_t>(k)] = n;
        }
        if (!numbersOk)
            return;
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
        list.push_back(std::move(entry));
    });
    return list;
}

std::string formatHistory(const HistoryList& list) {
    const GameSpec& spec = gameSpec();
    std::string out;
    out.reserve((list.size() + 1) * 80);
    out += kHistoryHeader;
    out += "\r\n";
    for (const HistoryEntry& e : list) {
        out += e.groupId;
        out += ',';
        out += e.dateTime;
        appendField(out, e.round);
        out += ',';
        out += e.mode;
        for (int32_t value : {e.hotCold, e.oddEven, e.highLow, e.sum, e.tail, e.hotWindow, e.no})
            appendField(out, value);
        for (int k = 0; k < spec.pickCount; ++k)
            appendField(out, e.numbers[static_cast<size_t>(k)]);
        out += "\r\n";
    }
    return out;
}

ReadResult<HistoryList> readHistoryFile(const std::filesystem::path& path) {
    const ReadResult<std::string> bytes = readFileBytes(path, kHistoryFileLimit);
    if (!bytes)
        return bytes.error();
    return parseHistory(*bytes);
}

} // namespace sorabito
