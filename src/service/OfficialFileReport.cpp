#include "service/OfficialFileReport.h"

#include "data/Format.h"
#include "data/OfficialFiles.h"

namespace sorabito {

RoundFileReport readRoundFile(std::string_view bytes) {
    RoundFileReport report;
    report.ok = parseRoundFile(bytes, report.record);
    return report;
}

std::string roundFileRefusal(std::string_view path) {
    return "回別の結果ファイルとして読めませんでした (5等の当せん口数がないファイルも使えません): " + std::string(path);
}

IndexFileReport readIndexFile(std::string_view bytes) {
    IndexFileReport report;
    report.latestRound = parseIndexFile(bytes);
    report.text =
        report.latestRound > 0 ? formatText("最新の回号: 第%d回", report.latestRound) : "回号が見つかりませんでした。";
    return report;
}

} // namespace sorabito
