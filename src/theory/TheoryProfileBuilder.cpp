#include "theory/TheoryProfileBuilder.h"

#include <algorithm>

namespace sorabito {

namespace {

bool isValidNumber(int32_t n, const GameSpec& spec) {
    return n >= 1 && n <= spec.maxNumber && n < kNumberFlags;
}

} // namespace

TheoryProfileBuilder::TheoryProfileBuilder(const DrawTable& table, int32_t window, const GameSpec& spec)
    : table_(table), spec_(spec) {
    base_.hotWindow = std::clamp(window, spec.hotWindowMin, spec.hotWindowMax);
    lastSeen_.fill(-1);
}

void TheoryProfileBuilder::advanceTo(int64_t count) {
    const int64_t target = std::clamp<int64_t>(count, 0, static_cast<int64_t>(table_.size()));
    while (base_.drawCount < target)
        countDraw(base_.drawCount);
}

void TheoryProfileBuilder::countDraw(int position) {
    const DrawRecord& draw = table_[static_cast<size_t>(position)];
    const int w = base_.hotWindow;
    int odd = 0, low = 0, sum = 0, hot = 0;
    for (int s = 0; s < spec_.pickCount; ++s) {
        const int32_t n = draw.numbers[static_cast<size_t>(s)];
        odd += (n % 2 != 0) ? 1 : 0;
        low += (n <= spec_.lowMax) ? 1 : 0;
        sum += n;
        // Marked when it came up in one of the w draws just before this one.
        if (isValidNumber(n, spec_) && lastSeen_[static_cast<size_t>(n)] >= position - w)
            ++hot;
    }
    odd = std::clamp(odd, 0, kShapeBins - 1);
    low = std::clamp(low, 0, kShapeBins - 1);
    ++base_.oddHistogram[static_cast<size_t>(odd)];
    ++base_.lowHistogram[static_cast<size_t>(low)];
    ++base_.sumHistogram[static_cast<size_t>(sumBucket(sum))];
    if (sum >= spec_.sumRangeMin && sum <= spec_.sumRangeMax)
        ++base_.sumInRangeCount;
    sumTotal_ += sum;
    if (position >= w)
        ++base_.hotHistogram[static_cast<size_t>(std::clamp(hot, 0, kShapeBins - 1))];
    for (int s = 0; s < spec_.pickCount; ++s) {
        const int32_t n = draw.numbers[static_cast<size_t>(s)];
        if (isValidNumber(n, spec_))
            lastSeen_[static_cast<size_t>(n)] = position;
    }
    ++base_.drawCount;
}

TheoryProfile TheoryProfileBuilder::profile() const {
    TheoryProfile p = base_;
    const int n = p.drawCount;
    if (n == 0)
        return p;
    p.sumMean = static_cast<double>(sumTotal_) / n;
    for (int i = std::max(0, n - p.hotWindow); i < n; ++i) {
        const DrawRecord& draw = table_[static_cast<size_t>(i)];
        for (int s = 0; s < spec_.pickCount; ++s) {
            const int32_t number = draw.numbers[static_cast<size_t>(s)];
            if (isValidNumber(number, spec_))
                p.isHot[static_cast<size_t>(number)] = true;
            ++p.recentTailCount[static_cast<size_t>(((number % 10) + 10) % 10)];
        }
    }
    const DrawRecord& last = table_[static_cast<size_t>(n - 1)];
    for (int s = 0; s < spec_.pickCount; ++s) {
        const int32_t number = last.numbers[static_cast<size_t>(s)];
        p.lastSum += number;
        p.lastOddCount += (number % 2 != 0) ? 1 : 0;
        p.lastLowCount += (number <= spec_.lowMax) ? 1 : 0;
    }
    return p;
}

} // namespace sorabito
