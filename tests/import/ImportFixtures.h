#pragma once

#include "data/DrawRecord.h"
#include "import/ImportHost.h"
#include "support/DrawTables.h"
#include "support/Sjis.h"

#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace sorabito::test {

using testing::syntheticDraws;

// "2020/05/17" as the site writes it: 令和2年5月17日 (平成 before 2019/05/01: "2003/07/10" is 平成15年7月10日).
inline std::string eraDate(const std::string& date) {
    int year = 0, month = 0, day = 0;
    std::sscanf(date.c_str(), "%d/%d/%d", &year, &month, &day);
    const bool reiwa = year * 10000 + month * 100 + day >= 20190501;
    char text[64];
    std::snprintf(text, sizeof text, "%s%d年%d月%d日", reiwa ? "令和" : "平成", year - (reiwa ? 2018 : 1988), month,
                  day);
    return text;
}

// A per-round file in the results site's format (Shift-JIS, CR LF) holding the synthetic draw of `round`;
// `fifthWinners` 0 gives a file of a round whose 5等 is not counted yet, and `date` ("2019/10/28") another draw
// date than the round's own.
inline std::string officialRoundFile(int32_t round, int64_t fifthWinners = -1, const std::string& date = {}) {
    DrawRecord d = syntheticDraws(round, round).front();
    if (!date.empty())
        d.date = date;
    if (fifthWinners < 0)
        fifthWinners = d.tierWinners[4];
    char text[1024];
    std::snprintf(text, sizeof text,
                  "A52\r\n"
                  "第%d回ロト６,数字選択式全国自治宝くじ,%s,東京 宝くじドリーム館\r\n"
                  "支払期間,令和2年1月1日から令和3年1月1日まで\r\n"
                  "本数字,%02d,%02d,%02d,%02d,%02d,%02d,ボーナス数字,%02d\r\n"
                  "１等,%lld口,%lld円\r\n２等,%lld口,%lld円\r\n３等,%lld口,%lld円\r\n４等,%lld口,%lld円\r\n"
                  "５等,%lld口,%lld円\r\n"
                  "キャリーオーバー,0円\r\n販売実績額,0円\r\n",
                  round, eraDate(d.date).c_str(), d.numbers[0], d.numbers[1], d.numbers[2], d.numbers[3], d.numbers[4],
                  d.numbers[5], d.bonus[0], static_cast<long long>(d.tierWinners[0]),
                  static_cast<long long>(d.tierPrize[0]), static_cast<long long>(d.tierWinners[1]),
                  static_cast<long long>(d.tierPrize[1]), static_cast<long long>(d.tierWinners[2]),
                  static_cast<long long>(d.tierPrize[2]), static_cast<long long>(d.tierWinners[3]),
                  static_cast<long long>(d.tierPrize[3]), static_cast<long long>(fifthWinners),
                  static_cast<long long>(d.tierPrize[4]));
    return sjis(text);
}

// An index file listing the latest round and the two before it, newest first.
inline std::string officialIndexFile(int32_t latest) {
    std::string text = "A52\r\n";
    for (int32_t r = latest; r > latest - 3 && r > 0; --r) {
        char line[160];
        std::snprintf(line, sizeof line, "第%d回ロト６,数字選択式全国自治宝くじ,令和2年1月1日,東京\r\n", r);
        text += line;
    }
    return sjis(text);
}

// Answers the import's question from a queue (an empty queue answers Yes), cancels before a given round, and
// records everything it is told in order.
class RecordingHost final : public ImportHost {
public:
    struct Message {
        std::string text;
        ImportIcon icon;
    };

    bool confirm(const std::string& question) override {
        questions.push_back(question);
        events.push_back("question");
        if (answers.empty())
            return true;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void showMessage(const std::string& text, ImportIcon icon) override {
        messages.push_back({text, icon});
        events.push_back("message");
    }
    void beginIndexDownload() override { events.push_back("index"); }
    void endIndexDownload() override { events.push_back("index done"); }
    void beginRounds(int count) override { events.push_back("rounds " + std::to_string(count)); }
    bool roundStarting(int32_t round, int done, int count) override {
        progress.push_back({round, done, count});
        return done != cancelBefore;
    }
    void whileWaiting() override { ++waits; }
    bool cancelRequested() override { return cancelNow && cancelNow(); }
    bool retryWhenBusy(const std::string& question) override {
        busyQuestions.push_back(question);
        if (retryAnswers.empty())
            return false;
        const bool answer = retryAnswers.front();
        retryAnswers.pop_front();
        if (beforeRetry)
            beforeRetry();
        return answer;
    }
    void endRounds() override { events.push_back("rounds done"); }
    void tableChanged() override { events.push_back("table changed"); }

    std::deque<bool> answers;
    std::function<bool()> cancelNow;   // asked during the downloads: true cancels
    std::deque<bool> retryAnswers;     // answers to "try the save again?" (empty: No)
    std::function<void()> beforeRetry; // runs as a retry is answered (the other program lets go)
    std::vector<std::string> busyQuestions;
    int cancelBefore = -1; // the index of the round before which the user cancels
    std::vector<std::string> questions;
    std::vector<Message> messages;
    std::vector<std::string> events;
    struct Step {
        int32_t round;
        int done;
        int count;
    };
    std::vector<Step> progress;
    int waits = 0;
};

} // namespace sorabito::test
