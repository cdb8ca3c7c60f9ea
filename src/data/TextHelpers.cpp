#include "data/TextHelpers.h"

#include "data/DrawRecord.h"
#include "data/GameSpec.h"

namespace sorabito {

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr int64_t kRunCap = 1000000;
} // namespace

std::vector<std::string> splitTextLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::string current;
    for (char c : bytes) {
        if (c == '\n') {
            lines.push_back(std::move(current));
            current.clear();
        } else if (c != '\r') {
            current.push_back(c);
        }
    }
    if (!current.empty())
        lines.push_back(std::move(current));
    return lines;
}

std::vector<std::string> splitCsvFields(std::string_view line, size_t maxFields) {
    std::vector<std::string> fields;
    if (maxFields == 0)
        maxFields = 1;
    std::string current;
    bool quoted = false;
    for (char c : line) {
        if (c == '\r' || c == '\n')
            continue;
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.push_back(std::move(current));
            if (fields.size() == maxFields)
                return fields;
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    fields.push_back(std::move(current));
    return fields;
}

std::optional<int64_t> firstDigitRun(std::string_view field, int64_t bound) {
    size_t i = 0;
    while (i < field.size() && !isDigit(field[i]))
        ++i;
    if (i == field.size())
        return std::nullopt;
    int64_t value = 0;
    for (; i < field.size() && isDigit(field[i]); ++i) {
        value = value * 10 + (field[i] - '0');
        if (value > bound)
            return std::nullopt;
    }
    return value;
}

std::optional<int32_t> parseBallNumber(std::string_view field) {
    auto value = firstDigitRun(field, kRunCap);
    if (!value || *value < 1 || *value > gameSpec().maxNumber)
        return std::nullopt;
    return static_cast<int32_t>(*value);
}

int64_t parseAmount(std::string_view field) {
    int64_t value = 0;
    for (char c : field) {
        if (!isDigit(c))
            continue;
        value = value * 10 + (c - '0');
        if (value > kAmountLimit)
            return 0;
    }
    return value;
}

std::vector<int32_t> digitRuns(std::string_view field) {
    std::vector<int32_t> runs;
    size_t i = 0;
    while (i < field.size()) {
        if (!isDigit(field[i])) {
            ++i;
            continue;
        }
        int64_t value = 0;
        for (; i < field.size() && isDigit(field[i]); ++i) {
            if (value < kRunCap)
                value = value * 10 + (field[i] - '0');
            if (value > kRunCap)
                value = kRunCap;
        }
        runs.push_back(static_cast<int32_t>(value));
    }
    return runs;
}

} // namespace sorabito
