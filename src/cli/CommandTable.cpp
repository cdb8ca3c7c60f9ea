#include "cli/Commands.h"
#include "data/Format.h"
#include "data/GameSpec.h"

namespace sorabito::cli {

namespace {

// "--window W": the hot window's help, its bounds from the game, then what the command says of it.
OptionSpec hotWindowOption(const char* subject, const std::string& remark) {
    const GameSpec& spec = gameSpec();
    return {"window", "W",
            formatText("%s直近の回数 %d〜%d %s", subject, spec.hotWindowMin, spec.hotWindowMax, remark.c_str())};
}

} // namespace

const std::vector<CommandSpec>& commandTable() {
    const GameSpec& spec = gameSpec();
    static const OptionSpec count{"count", "N", "古い回から N 回分を集計する (既定: すべて)"};
    static const OptionSpec window =
        hotWindowOption("ホット&コールド・末尾の", formatText("(既定: %d)", spec.defaultHotWindow));
    static const std::vector<CommandSpec> table{
        {"status", "", 0, 0, "当せんデータの範囲、次の回号、予想履歴の口数を表示する", {}, runStatus},
        {"draws", "", 0, 0, "当せんデータの一覧 (テキストは新しい回が上)", {}, runDraws},
        {"frequency", "", 0, 0, "よく出ている数字 (出現回数の順位)", {}, runFrequency},
        {"profile", "", 0, 0, "5 つの理論が使う集計 (TheoryProfile)", {count, window}, runProfile},
        {"score",
         "N1 N2 N3 N4 N5 N6",
         6,
         6,
         "6 個の数字を 5 つの理論で採点する",
         {count, window, {"weights", "H,O,L,S,T", "重視度 0〜100 を 5 つ (既定: 50,50,50,50,50)"}},
         runScore},
        {"auto-weights",
         "",
         0,
         0,
         "直近 50 回の検証で重視度と直近の回数を決める (おまかせ予想の配分)",
         {},
         runAutoWeights},
        {"overdue", "", 0, 0, "出遅れ数字 (未出現の回数と Z 値)", {}, runOverdue},
        {"pairs",
         "",
         0,
         0,
         "相性ペア 903 組 (同時に出た回数とカイ二乗値)",
         {{"window", "N", formatText("集計する直近の回数 (既定: %d、0 は全期間)", spec.defaultPairWindow)}},
         runPairs},
        {"zones", "", 0, 0, "空白ゾーン (数字帯ごとの出ていない回数)", {}, runZones},
        {"trend",
         "",
         0,
         0,
         "予想タブの「現在の傾向」の文章 (改行は CR LF)",
         {hotWindowOption("ホット&コールド・末尾の", "(既定: 設定ファイルの [Predict] HotWindow)")},
         runTrend},
        {"check-lists",
         "",
         0,
         0,
         "必ず含める数字・使わない数字の指定を調べる",
         {{"include", "TEXT", "必ず含める数字 (既定: 設定ファイルの [Predict] Include)"},
          {"exclude", "TEXT", "使わない数字 (既定: 設定ファイルの [Predict] Exclude)"}},
         runCheckLists},
        {"predict",
         "",
         0,
         0,
         "予想する (省略した値は設定ファイルの [Predict]・[Stat] の値)",
         {{"mode", "param|auto|stat|value",
           "param: パラメーターで予想、auto: おまかせ予想、stat: 統計予想、value: 払戻重視 "
           "(当せんしたときの払戻が多い組み合わせ。"
           "当せんしやすくはなりません) (既定: param)"},
          {"tickets", "N", "口数 1〜20"},
          {"weights", "H,O,L,S,T", "5 つの理論の重視度 0〜100 (param)"},
          hotWindowOption("", "(param)"),
          {"stat-weights", "G,P,Z", "出遅れ・相性ペア・空白ゾーンの重視度 0〜100 (stat)"},
          {"pair-window", "N", "相性の集計期間 (stat、0 は全期間)"},
          {"include", "TEXT", "必ず含める数字"},
          {"exclude", "TEXT", "使わない数字"},
          {"seed", "N", "乱数の種 0〜4294967295 (同じ種なら同じ予想)"},
          {"round", "N", "予想する回号 (既定: 最新回 + 1)"},
          {"outside-support", "",
           "人気のモデルが過去の当せん数字から確かめられない組み合わせ (有名な形や極端な人気) も候補にする (value)"},
          {"record", "", "予想履歴に記録する"}},
         runPredict},
        {"value",
         "N1,N2,N3,N4,N5,N6",
         1,
         6,
         "1 口の人気と、当せんしたときの払戻の見込み (当せんしやすさは変わりません)",
         {{"round", "N", "払戻を見込む回号 (既定: 最新回 + 1)"}},
         runValue},
        {"popularity-model",
         "",
         0,
         0,
         "人気のモデルの特徴と、学習に使っていない回での検証",
         {{"walk-forward", "FROM",
           "第 FROM 回から最新回までの各回を、その回より前の回だけで学習し直したモデルで当てて検証する "
           "(FROM の前に当せん口数と金額のある回が 200 回以上要る)"},
          {"threads", "N", "同時に使うスレッドの数 1〜64 (--walk-forward。既定: CPU の数。結果は変わらない)"}},
         runPopularityModel},
        {"history", "", 0, 0, "予想履歴と当せん数字との一致", {}, runHistory},
        {"record",
         "",
         0,
         0,
         "記録した予想の成績 (販売の締め切り = 抽せん日 18:00 日本時間より前に記録したものだけを合計)",
         {},
         runRecord},
        {"parse-round", "FILE", 1, 1, "公式サイトの回別の結果ファイルを読む", {}, runParseRound},
        {"parse-index", "FILE", 1, 1, "公式サイトの一覧ファイルから最新の回号を読む", {}, runParseIndex},
        {"latest", "", 0, 0, "最新当せん番号と各等の当せん口数・金額", {}, runLatest},
        {"import",
         "",
         0,
         0,
         "公式サイトから新しい回 (と取得できていなかった回) を取り込む (一度に 400 回まで)",
         {{"yes", "", "確認せずに取り込む (標準入力が端末でないときは必須)"}},
         runImport},
        {"backtest",
         "",
         0,
         0,
         "予想方法を過去の回で検証する (各回の前までのデータで予想し、ランダムな口と比べる)",
         {{"from", "R", "最初に検証する回 (既定: 終わりの回から 300 回分前)"},
          {"to", "R", "最後に検証する回 (既定: 最新回)"},
          {"methods", "param,auto,stat", "検証する予想方法 (既定: 3 つとも。ランダムな口は常に比較用に加わる)"},
          {"tickets", "N", "1 回あたりの口数 1〜20 (既定: 5)"},
          {"seed", "N", "乱数の種 0〜4294967295 (同じ種なら同じ結果)"},
          {"weights", "H,O,L,S,T", "5 つの理論の重視度 0〜100 (param)"},
          hotWindowOption("", "(param)"),
          {"stat-weights", "G,P,Z", "出遅れ・相性ペア・空白ゾーンの重視度 0〜100 (stat)"},
          {"pair-window", "N", "相性の集計期間 (stat、0 は全期間)"},
          {"threads", "N", "同時に使うスレッドの数 1〜64 (既定: CPU の数。結果は変わらない)"},
          {"tickets-out", "FILE", "全部の口を回・方法ごとに CSV で書き出す (数字を確かめるため)"}},
         runBacktestCommand},
    };
    return table;
}

} // namespace sorabito::cli
