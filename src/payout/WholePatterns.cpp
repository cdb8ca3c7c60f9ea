#include "payout/WholePatterns.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace sorabito {

namespace {

// The mark sheet holds seven numbers a row: 1–7, 8–14, …, 36–42, then 43 alone (the gap-7 and gap-6/8 pair
// features read it the same way).
constexpr int32_t kSheetWidth = 7;

int32_t sheetRow(int32_t n) {
    return (n - 1) / kSheetWidth;
}
int32_t sheetColumn(int32_t n) {
    return (n - 1) % kSheetWidth;
}

bool equalStep(const Pick& s, int32_t step) {
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i] - s[i - 1] != step)
            return false;
    return true;
}

bool onSheetLine(const Pick& s) {
    bool row = true, column = true, down = true, up = true;
    for (size_t i = 1; i < s.size(); ++i) {
        row = row && sheetRow(s[i]) == sheetRow(s[0]);
        column = column && sheetColumn(s[i]) == sheetColumn(s[0]);
        // A diagonal goes one row down and one column right (step 8) or left (step 6) at every number.
        down = down && s[i] - s[i - 1] == 8 && sheetColumn(s[i]) == sheetColumn(s[i - 1]) + 1;
        up = up && s[i] - s[i - 1] == 6 && sheetColumn(s[i]) == sheetColumn(s[i - 1]) - 1;
    }
    return row || column || down || up;
}

int longestRun(const Pick& s) {
    int best = 1, run = 1;
    for (size_t i = 1; i < s.size(); ++i) {
        run = s[i] == s[i - 1] + 1 ? run + 1 : 1;
        best = std::max(best, run);
    }
    return best;
}

// The priors. Published counts of players of whole tickets exist for a few famous shapes only:
// - 3 News (New Zealand), 7 October 2010: about 2,100 players chose 1-2-3-4-5-6 each week in Lotto (6 of 40,
//   3,838,380 combinations). The lotteries' sales of all games were NZ$782 million in 2009/10 (RNZ,
//   14 October 2010): at NZ$0.50 or more a line that is at most 30 million lines a week, 7.8 per combination,
//   so 1-2-3-4-5-6 was held at least 270 times as often as an average combination. The Guardian reported about
//   10,000 a draw for the same ticket in the UK's 6 of 49.
// - Camelot (UK), 27 November 2020: 7-14-21-28-35-42 is the most played combination, 5-10-15-20-25-30 the second,
//   and the multiples of 8 and 9 are among the top ten.
// - Bulgaria, 10 September 2009: 18 players held the six drawn four days earlier, which that earlier draw's
//   players had not held once (no 1等 winner), so an ordinary six had about one holder or fewer: at least ×18.
// The famous shapes are held at ×1,000 (between the NZ lower bound and the UK count), their spread a factor of
// three either way. For shapes with no published count the prior is a stated guess with a factor of ten either
// way; none of them is ever recommended, since no drawn six shows how many hold them.
constexpr double kFactorThree = 1.0986122886681098; // ln 3
constexpr double kFactorTen = 2.302585092994046;    // ln 10

constexpr std::array<std::string_view, kWholePatterns> kNames{
    "6 個の連番",
    "5 個の連番を含む",
    "ある数の 1〜6 倍 (7-14-21-28-35-42 など)",
    "等間隔の 6 個 (間隔 2 以上)",
    "マークシートの 1 列 (横・縦・斜め)",
    "前回の本数字そのまま",
    "過去の本数字そのまま",
    "すべて 5 の倍数",
    "すべて 31 以下 (誕生日)",
};

const std::array<PatternPrior, kWholePatterns> kPriors{{
    {1000.0, kFactorThree, "3 News (NZ) 2010-10-07: 1-2-3-4-5-6 は毎週約 2,100 人 (平均の組み合わせの 270 倍以上)"},
    {10.0, kFactorTen, "公表された数なし (推定)"},
    {1000.0, kFactorThree, "Camelot (英国) 2020-11-27: 7-14-21-28-35-42 が最も多く選ばれる組み合わせ"},
    {100.0, kFactorTen, "公表された数なし (推定: 有名な形の 10 分の 1)"},
    {100.0, kFactorTen, "公表された数なし (推定: 有名な形の 10 分の 1)"},
    {20.0, kFactorThree, "ブルガリア 2009-09-10: 4 日前と同じ 6 個の 1 等が 18 口"},
    {3.0, kFactorTen, "公表された数なし (推定)"},
    {10.0, kFactorTen, "公表された数なし (推定)"},
    {1.0, 0.5, "事前には数字・ペアの重みのほかに差なし (当せん口数から学習)"},
}};

} // namespace

uint64_t maskOfPick(const Pick& numbers) {
    uint64_t mask = 0;
    for (int32_t n : numbers)
        mask |= uint64_t{1} << n;
    return mask;
}

std::string_view wholePatternName(WholePattern p) {
    return kNames[static_cast<size_t>(p)];
}

const PatternPrior& wholePatternPrior(WholePattern p) {
    return kPriors[static_cast<size_t>(p)];
}

PatternSet wholePatternsOf(const Pick& s, int32_t maxNumber, const PatternContext& context) {
    PatternSet set = 0;
    const int run = longestRun(s);
    if (run >= 6)
        set |= patternBit(WholePattern::FullRun);
    else if (run == 5)
        set |= patternBit(WholePattern::LongRun);
    const int32_t step = s[1] - s[0];
    if (step >= 2 && equalStep(s, step))
        set |= patternBit(s[0] == step ? WholePattern::Multiples : WholePattern::Progression);
    if (onSheetLine(s))
        set |= patternBit(WholePattern::SlipLine);
    const uint64_t mask = maskOfPick(s);
    if (mask == context.lastSix)
        set |= patternBit(WholePattern::LastSix);
    else if (std::binary_search(context.pastSixes.begin(), context.pastSixes.end(), mask))
        set |= patternBit(WholePattern::PastSix);
    if (std::all_of(s.begin(), s.end(), [](int32_t n) { return n % 5 == 0; }))
        set |= patternBit(WholePattern::RoundNumbers);
    if (maxNumber > 31 && s[5] <= 31)
        set |= patternBit(WholePattern::AllBirthdays);
    return set;
}

std::vector<uint64_t> rarePatternTickets(int32_t maxNumber, const PatternContext& context) {
    std::vector<uint64_t> tickets;
    auto add = [&](const Pick& s) { tickets.push_back(maskOfPick(s)); };
    // Equal steps, the runs among them.
    for (int32_t step = 1; 1 + 5 * step <= maxNumber; ++step)
        for (int32_t first = 1; first + 5 * step <= maxNumber; ++first)
            add({first, first + step, first + 2 * step, first + 3 * step, first + 4 * step, first + 5 * step});
    // Five in a row and any other number.
    for (int32_t first = 1; first + 4 <= maxNumber; ++first)
        for (int32_t other = 1; other <= maxNumber; ++other) {
            if (other >= first && other <= first + 4)
                continue;
            Pick s{first, first + 1, first + 2, first + 3, first + 4, other};
            std::sort(s.begin(), s.end());
            add(s);
        }
    // Six of a row or a column of the sheet (a diagonal is an equal step, above).
    auto sixOf = [&](const std::vector<int32_t>& line) {
        if (line.size() < 6)
            return;
        for (uint32_t leave = 0; leave < (1u << line.size()); ++leave) {
            if (std::popcount(leave) != static_cast<int>(line.size()) - 6)
                continue;
            Pick s{};
            size_t k = 0;
            for (size_t i = 0; i < line.size(); ++i)
                if (!((leave >> i) & 1u))
                    s[k++] = line[i];
            add(s);
        }
    };
    for (int32_t row = 0; row * kSheetWidth + 1 <= maxNumber; ++row) {
        std::vector<int32_t> line;
        for (int32_t n = row * kSheetWidth + 1; n <= std::min(maxNumber, (row + 1) * kSheetWidth); ++n)
            line.push_back(n);
        sixOf(line);
    }
    for (int32_t column = 0; column < kSheetWidth; ++column) {
        std::vector<int32_t> line;
        for (int32_t n = column + 1; n <= maxNumber; n += kSheetWidth)
            line.push_back(n);
        sixOf(line);
    }
    // Multiples of five.
    std::vector<int32_t> fives;
    for (int32_t n = 5; n <= maxNumber; n += 5)
        fives.push_back(n);
    if (fives.size() >= 6 && fives.size() <= 16)
        sixOf(fives);
    if (context.lastSix != 0)
        tickets.push_back(context.lastSix);
    tickets.insert(tickets.end(), context.pastSixes.begin(), context.pastSixes.end());
    std::sort(tickets.begin(), tickets.end());
    tickets.erase(std::unique(tickets.begin(), tickets.end()), tickets.end());
    return tickets;
}

} // namespace sorabito
