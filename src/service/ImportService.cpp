#include "service/ImportService.h"

#include "data/Format.h"
#include "service/Session.h"

namespace sorabito {

ImportOutcome importIntoSession(Session& session, ImportHost& host, Fetch fetch) {
    ImportRequest request;
    request.fetch = std::move(fetch);
    request.clock = [&session] { return session.now(); };
    return session.draws().import(std::move(request), host);
}

bool importSucceeded(const ImportOutcome& outcome) {
    return (outcome.status == ImportStatus::Imported && outcome.saved) || outcome.status == ImportStatus::UpToDate;
}

std::string importProgressText(int32_t round, int done, int count) {
    return formatText("第%d回を取得中 (%d/%d)", round, done + 1, count);
}

std::string_view importNeedsTerminalText() {
    return "標準入力が端末ではないため、取り込みを確認できません。確認なしで取り込むには --yes を付けてください。";
}

std::string_view importDeclinedText() {
    return "取り込みませんでした。";
}

} // namespace sorabito
