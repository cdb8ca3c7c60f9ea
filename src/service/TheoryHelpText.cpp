#include "service/TheoryHelpText.h"

#include "data/Format.h"
#include "theory/TheoryProfile.h"

namespace sorabito {

namespace {

// "[奇2:偶4] [奇3:偶3] [奇4:偶2]" from the two labels "奇" and "偶".
std::string balanceList(const char* first, const char* second) {
    std::string list;
    for (int odd = 2; odd <= 4; ++odd)
        list += formatText("%s[%s%d:%s%d]", odd == 2 ? "" : " ", first, odd, second, 6 - odd);
    return list;
}

} // namespace

std::string theoryHelpText(const DrawTable& table, const GameSpec& spec) {
    std::string share = "約 80%";
    if (!table.empty()) {
        const TheoryProfile profile = buildTheoryProfile(table, static_cast<int64_t>(table.size()), 10, spec);
        const auto& odd = profile.oddHistogram;
        share = formatText("約 %.0f%%", static_cast<double>(odd[2] + odd[3] + odd[4]) * 100.0 / profile.drawCount);
    }
    const std::string oddEven = balanceList("奇", "偶");
    const std::string lowHigh = balanceList("小", "大");
    return formatText(
        "■ ホット&コールド理論\n直近 %d〜%d "
        "回に出た数字をホット、出ていない数字をコールドと呼びます。過去の当せん数字で「1 "
        "口にホットが何個含まれていたか」を集計し、よく起きた個数に近い組み合わせを高く評価します。\n\n"
        "■ 奇数と偶数の偏り分析\n当せん数字の奇数・偶数の個数は %s で%s "
        "を占めます。この傾向に沿った組み合わせを高く評価します。\n\n"
        "■ 大小の偏り分析\n%s〜%s を小、%s〜%s を大として、小大の個数が %s "
        "に収まる組み合わせを高く評価します。\n\n"
        "■ 合計の偏り分析\n%d 個の合計は %d〜%d の範囲に集まりやすく、平均は約 %.0f "
        "です。前回の合計が範囲から外れていたときは、反対側へ戻る組み合わせを少し持ち上げます。\n\n"
        "■ 末尾の偏り分析\n直近の期間でよく出ている末尾 (一の位) "
        "を持つ数字を高く評価し、最も出ていない末尾を含む組み合わせを下げます。\n\n"
        "重視度を 0 "
        "にした理論は採点に使いません。いろいろな配分を試して、自分なりの黄金率を見つけてください。\n"
        "「おまかせ予想」は、直近 50 "
        "回の当せん数字が各理論の「よく出る形」にどれだけ当てはまっていたかを調べ、よく当てはまっていた理論ほど重"
        "くした配分で予想します。",
        spec.hotWindowMin, spec.hotWindowMax, oddEven.c_str(), share.c_str(), twoDigits(1).c_str(),
        twoDigits(spec.lowMax).c_str(), twoDigits(spec.lowMax + 1).c_str(), twoDigits(spec.maxNumber).c_str(),
        lowHigh.c_str(), spec.pickCount, spec.sumRangeMin, spec.sumRangeMax, 132.0);
}

} // namespace sorabito
