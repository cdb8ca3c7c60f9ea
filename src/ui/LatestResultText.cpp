#include "ui/LatestResultText.h"

#include "data/Format.h"
#include "platform/TextEncoding.h"

#include <chrono>
#include <optional>

namespace sorabito {

namespace {

// One "%d" conversion: optional blanks, an optional sign, digits. Values beyond int range saturate.
std::optional<long long> readInteger(const QString& text, qsizetype& pos) {
    while (pos < text.size() && (text[pos] == QLatin1Char(' ') || text[pos] == QLatin1Char('\t')))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == QLatin1Char('-') || text[pos] == QLatin1Char('+')))
        negative = text[pos++] == QLatin1Char('-');
    const qsizetype start = pos;
    long long value = 0;
    while (pos < text.size() && text[pos] >= QLatin1Char('0') && text[pos] <= QLatin1Char('9')) {
        value = std::min(value * 10 + (text[pos].unicode() - u'0'), 100000000000LL);
        ++pos;
    }
    if (pos == start)
        return std::nullopt;
    return negative ? -value : value;
}

QString grouped(int64_t value) {
    return QString::fromStdString(formatGrouped(value));
}

} // namespace

QString formatDateWithWeekday(const QString& date) {
    qsizetype pos = 0;
    const auto year = readInteger(date, pos);
    if (!year || pos >= date.size() || date[pos++] != QLatin1Char('/'))
        return date;
    const auto month = readInteger(date, pos);
    if (!month || pos >= date.size() || date[pos++] != QLatin1Char('/'))
        return date;
    const auto day = readInteger(date, pos);
    if (!day || *year < 1 || *year > 9999 || *month < 1 || *month > 12 || *day < 1 || *day > 31)
        return date;
    const std::chrono::year_month_day ymd{std::chrono::year(static_cast<int>(*year)),
                                          std::chrono::month(static_cast<unsigned>(*month)),
                                          std::chrono::day(static_cast<unsigned>(*day))};
    if (!ymd.ok())
        return date;
    static const char16_t kWeekdays[] = u"日月火水木金土";
    const unsigned weekday = std::chrono::weekday(std::chrono::sys_days(ymd)).c_encoding();
    return date + QLatin1Char('(') + QChar(kWeekdays[weekday]) + QLatin1Char(')');
}

QString winnerCountText(int64_t count) {
    return count <= 0 ? QStringLiteral("-") : grouped(count) + QStringLiteral("口");
}

QString prizeAmountText(int64_t amount, int64_t count) {
    return count <= 0 ? QStringLiteral("該当なし") : grouped(amount) + QStringLiteral("円");
}

QString prizeCellText(int64_t amount, int64_t count) {
    if (count <= 0)
        return QStringLiteral("該当なし");
    return grouped(amount) + QStringLiteral("円 (") + grouped(count) + QStringLiteral("口)");
}

QString tierLabel(int tier, const TierRule& rule) {
    if (tier == 1)
        return QString::asprintf("%d等 (本数字 %d 個)", tier, rule.mainRequired);
    if (rule.bonusRequired == 1)
        return QString::asprintf("%d等 (%d 個+ボーナス)", tier, rule.mainRequired);
    return QString::asprintf("%d等 (%d 個)", tier, rule.mainRequired);
}

QString drawDateText(const std::string& storedDate) {
    return QString::fromStdString(sjisToUtf8(storedDate));
}

} // namespace sorabito
