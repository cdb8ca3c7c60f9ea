#include "theory/NumberLists.h"

#include "data/Format.h"

#include <algorithm>
#include <cstdio>

namespace sorabito {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct CodePoint {
    char32_t value = 0;
    size_t length = 0; // bytes consumed, at least 1
};

bool isContinuation(unsigned char c, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return c >= low && c <= high;
}

// Strict UTF-8: overlong forms, surrogates and values above U+10FFFF are invalid. An invalid sequence
// consumes its longest valid-looking prefix and reads as U+FFFD.
CodePoint decodeAt(std::string_view text, size_t pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const size_t left = text.size() - pos;
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {kReplacement, 1};
    }
    for (size_t i = 1; i < length; ++i) {
        const bool ok = i < left && (i == 1 ? isContinuation(byte(i), low, high) : isContinuation(byte(i)));
        if (!ok)
            return {kReplacement, i};
        value = (value << 6) | (byte(i) & 0x3F);
    }
    return {value, length};
}

bool isSeparator(char32_t c) {
    switch (c) {
    case U'\t':
    case U'\n':
    case U'\r':
    case U' ':
    case U',':
    case U'/':
    case U';':
    case 0x3000: // ideographic space
    case 0x3001: // 、
    case 0x30FB: // ・
    case 0xFF0C: // ，
    case 0xFF0F: // ／
    case 0xFF1B: // ；
        return true;
    default:
        return false;
    }
}

// One item as typed (invalid bytes already replaced) and its digits, if it has only digits.
struct Item {
    std::string typed;
    std::string digits;
    bool onlyDigits = true;
};

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void classify(const Item& item, NumberList& list, const GameSpec& spec) {
    if (!item.onlyDigits) {
        list.unreadable.push_back(item.typed);
        return;
    }
    const size_t firstNonZero = item.digits.find_first_not_of('0');
    const std::string_view significant =
        firstNonZero == std::string::npos ? std::string_view("0") : std::string_view(item.digits).substr(firstNonZero);
    if (significant.size() > 3) {
        list.outOfRange.push_back(item.typed);
        return;
    }
    int32_t value = 0;
    for (char d : significant)
        value = value * 10 + (d - '0');
    if (value < 1 || value > spec.maxNumber) {
        list.outOfRange.push_back(item.typed);
        return;
    }
    const auto contains = [](const std::vector<int32_t>& v, int32_t n) {
        return std::find(v.begin(), v.end(), n) != v.end();
    };
    if (!contains(list.numbers, value))
        list.numbers.push_back(value);
    else if (!contains(list.duplicates, value))
        list.duplicates.push_back(value);
}

std::string joinQuoted(const std::vector<std::string>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i)
        out += (i ? "、" : "") + std::string("「") + items[i] + "」";
    return out;
}

std::string joinNumbers(const std::vector<int32_t>& numbers) {
    std::string out;
    for (size_t i = 0; i < numbers.size(); ++i)
        out += (i ? "、" : "") + twoDigits(numbers[i]);
    return out;
}

void addListWarnings(std::vector<std::string>& warnings, const std::string& label, const NumberList& list,
                     const GameSpec& spec) {
    if (!list.outOfRange.empty())
        warnings.push_back(label + ": " + joinQuoted(list.outOfRange) + " は 1〜" + std::to_string(spec.maxNumber) +
                           " の範囲外なので無視します");
    if (!list.unreadable.empty())
        warnings.push_back(label + ": " + joinQuoted(list.unreadable) + " は数字として読めないので無視します");
    if (!list.duplicates.empty())
        warnings.push_back(label + ": " + joinNumbers(list.duplicates) +
                           " が 2 回以上書かれています (1 回として扱います)");
}

} // namespace

NumberList parseNumberList(std::string_view text, const GameSpec& spec) {
    NumberList list;
    Item item;
    bool inItem = false;
    size_t pos = 0;
    while (pos <= text.size()) {
        CodePoint cp;
        if (pos < text.size())
            cp = decodeAt(text, pos);
        const bool atEnd = pos == text.size();
        if (atEnd || isSeparator(cp.value)) {
            if (inItem)
                classify(item, list, spec);
            item = Item{};
            inItem = false;
            if (atEnd)
                break;
        } else {
            inItem = true;
            appendUtf8(item.typed, cp.value);
            if (cp.value >= U'0' && cp.value <= U'9')
                item.digits += static_cast<char>(cp.value);
            else if (cp.value >= 0xFF10 && cp.value <= 0xFF19)
                item.digits += static_cast<char>('0' + (cp.value - 0xFF10));
            else
                item.onlyDigits = false;
        }
        pos += cp.length;
    }
    return list;
}

NumberListCheck checkNumberLists(std::string_view includeText, std::string_view excludeText, const GameSpec& spec) {
    NumberListCheck check;
    const NumberList includeList = parseNumberList(includeText, spec);
    const NumberList excludeList = parseNumberList(excludeText, spec);
    check.include = includeList.numbers;
    for (int32_t n : excludeList.numbers) {
        const bool included = std::find(check.include.begin(), check.include.end(), n) != check.include.end();
        (included ? check.conflicts : check.exclude).push_back(n);
    }

    const auto included = static_cast<int32_t>(check.include.size());
    if (included > spec.pickCount) {
        check.error = "必ず含める数字は " + std::to_string(spec.pickCount) + " 個までです (いま " +
                      std::to_string(included) + " 個書かれています)。";
        check.errorField = 1;
        return check;
    }
    const int32_t left = spec.maxNumber - static_cast<int32_t>(check.exclude.size()) - included;
    const int32_t needed = spec.pickCount - included;
    if (left < needed) {
        check.error = "使わない数字が多すぎて " + std::to_string(spec.pickCount) + " 個そろいません (残りの数字が " +
                      std::to_string(left) + " 個で、あと " + std::to_string(needed) + " 個必要です)。";
        check.errorField = 2;
        return check;
    }

    addListWarnings(check.warnings, "必ず含める数字", includeList, spec);
    const size_t includeLines = check.warnings.size();
    if (includeLines > 0)
        check.warningField = 1;
    addListWarnings(check.warnings, "使わない数字", excludeList, spec);
    if (!check.conflicts.empty())
        check.warnings.push_back("使わない数字: " + joinNumbers(check.conflicts) +
                                 " は「必ず含める数字」にもあるので、含める側を優先します");
    if (check.warningField == 0 && check.warnings.size() > includeLines)
        check.warningField = 2;
    return check;
}

} // namespace sorabito
