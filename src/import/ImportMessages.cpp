#include "import/ImportMessages.h"

#include "data/DownloadSettings.h"
#include "data/Format.h"
#include "data/GameSpec.h"

#include <cstdio>

namespace sorabito {

std::string indexFailedMessage() {
    return "みずほ銀行のサイトから最新回を取得できませんでした。\nインターネット接続と " +
           std::string(gameSpec().settingsFileName) + " の " + indexUrlKey() + " を確認してください。";
}

std::string upToDateMessage(int32_t newestHeld) {
    // With an empty table the site lists no round from which the per-round files exist yet.
    if (newestHeld <= 0)
        return "当せんデータは最新です (取り込める回はまだありません)。";
    return formatText("当せんデータは最新です (第%d回まで取り込み済み)。", newestHeld);
}

std::string importQuestion(int32_t first, int32_t last, int count, int healed) {
    std::string text = formatText("みずほ銀行のサイトから第%d回〜第%d回 (%d回分) の当せんデータを取り込みます。\n",
                                  first, last, count);
    if (healed > 0)
        text += formatText("(このうち %d回分は、前回までに取得できなかった回です。)\n", healed);
    return text + "よろしいですか?";
}

std::string nothingFetchedMessage() {
    return "当せんデータを取得できませんでした。\nインターネット接続と " + std::string(gameSpec().settingsFileName) +
           " の " + roundUrlKey() + " を確認してください。";
}

std::string cancelledMessage() {
    return "取り込みを中止しました。当せんデータは変わっていません。";
}

std::string importReport(int32_t first, int32_t last, int count, int32_t newestHeld, int failures, bool saved) {
    std::string text = formatText("第%d回〜第%d回の当せんデータを取り込みました (%d回分)。最新は第%d回です。", first,
                                  last, count, newestHeld);
    if (failures > 0)
        text += formatText("\n%d回分は取得できませんでした。もう一度「データ取り込み」を押すと続きを取得します。",
                           failures);
    if (!saved)
        text += "\n\n注意: " + std::string(gameSpec().databaseFileName) +
                " への保存に失敗しました。書き込みできるフォルダに置いてください。";
    return text;
}

std::string databaseUnreadableMessage() {
    return "当せんデータ (" + std::string(gameSpec().databaseFileName) +
           ") を読み込めませんでした。\n当せんデータを守るため、このファイルには書き込みません "
           "(データ取り込みはできません)。\n"
           "ファイルの読み取り権限を確認してから、もう一度お試しください。";
}

} // namespace sorabito
