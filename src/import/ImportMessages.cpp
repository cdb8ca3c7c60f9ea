/*
 * Builds the Japanese texts the import shows, from facts the caller has already established; no
 * function here checks them or shows anything. Causes become a FetchFailure, and the message
 * functions wrap such a cause into a full text. Its `local` flag picks the wording: a local cause
 * stands alone, any other follows the advice to check the connection and the settings file. Reason
 * texts carry no closing full stop, because the wrappers add one or put the reason in parentheses.
 */
#include "import/ImportMessages.h"

#include "base/SystemErrorText.h"
#include "data/DownloadSettings.h"
#include "data/Format.h"
#include "data/GameSpec.h"
#include "data/OfficialFiles.h"

#include <cstdio>

namespace sorabito {

namespace {

// The site asked to go on at an address the program does not follow.
FetchFailure refusedRedirectReason(const std::string& scheme) {
    // Plain http gets its own wording because the user should learn that encryption would have
    // been lost, which the general text below does not say.
    if (scheme == "http")
        return {"サイトが https から http (暗号化なし) への転送を求めたため、取得しませんでした"};
    if (scheme.empty())
        return {"サイトが許可されていない転送先を求めたため、取得しませんでした"};
    // Only the scheme is shown, not the address: "ftp" gives "サイトが ftp: への転送を求めたため…".
    return {formatText("サイトが %s: への転送を求めたため、取得しませんでした (http と https 以外には転送しません)",
                       scheme.c_str())};
}

} // namespace

FetchFailure downloadFailureReason(const DownloadResult& result) {
    // There is no default case, so a failure kind without a case of its own ends in the general
    // text after the switch.
    switch (result.failure) {
    case DownloadFailure::HttpStatus:
        return {formatText("サイトの応答が HTTP %ld でした", result.httpStatus)};
    case DownloadFailure::TooLarge:
        return {"ファイルが大きすぎます"};
    case DownloadFailure::Stalled:
        return {"サイトからの受信が途中で止まりました"};
    case DownloadFailure::TooSlow:
        return {"受信が遅すぎるため打ち切りました"};
    case DownloadFailure::TimedOut:
        return {"時間内に受信できませんでした"};
    case DownloadFailure::Deadline:
        // The download result is not asked for the length of the limit here; deadlineReason is the
        // variant that names it.
        return {"取り込みの制限時間を過ぎました"};
    case DownloadFailure::Cancelled:
        return cancelledReason();
    case DownloadFailure::TemporaryFile:
        // Marked local: the disk refused the file, so checking the connection would not help.
        return {"一時ファイルを書き込めませんでした (" + systemErrorText(result.systemError) + ")", true};
    case DownloadFailure::RedirectRefused:
        return refusedRedirectReason(result.refusedScheme);
    case DownloadFailure::TooManyRedirects:
        return {
            formatText("サイトの転送 (リダイレクト) が %d回を超えたため、取得しませんでした", result.redirectLimit)};
    case DownloadFailure::CertificateUntrusted:
        return {"サイトの証明書を信頼できないため、接続しませんでした (パソコンの日付と時刻も確認してください)"};
    case DownloadFailure::HostNotFound:
        return {"サイトのアドレス (ホスト名) が見つかりませんでした"};
    case DownloadFailure::UnsupportedAddress:
        return {"アドレスが http:// または https:// で始まっていません"};
    // None is no failure, but it shares the general text so that the function returns a reason for
    // every value.
    case DownloadFailure::Network:
    case DownloadFailure::None:
        break;
    }
    return {"サイトに接続できませんでした"};
}

FetchFailure unreadableIndexReason() {
    return {"一覧ファイルに回号がありませんでした"};
}

FetchFailure unreadableRoundReason() {
    return {"当せん内容を読み取れませんでした (まだ集計中の回かもしれません)"};
}

FetchFailure oversizedRoundReason() {
    // The casts make both limits fit %d, whatever integer type the constants have.
    return {formatText("回別の結果ファイルの形ではありません (上限: 1行 %d バイト、%d 行)",
                       static_cast<int>(kRoundLineLimit), static_cast<int>(kRoundLinesLimit))};
}

FetchFailure wrongRoundReason(int32_t named) {
    return {formatText("別の回 (第%d回) のファイルでした", named)};
}

FetchFailure deadlineReason(std::chrono::milliseconds deadline) {
    // The cast drops fractions of a second, so 1500 ms is shown as 1秒.
    const auto seconds = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(deadline).count());
    // Only whole minutes are shown as minutes: 600000 ms gives 10分, while 90000 ms stays 90秒 and
    // is not rounded.
    if (seconds >= 60 && seconds % 60 == 0)
        return {formatText("取り込みの制限時間 (%d分) を過ぎました", seconds / 60)};
    return {formatText("取り込みの制限時間 (%d秒) を過ぎました", seconds)};
}

FetchFailure cancelledReason() {
    // Marked local, so a cancel by the user never leads to advice about the connection.
    return {"中止しました", true};
}

FetchFailure notAfterPreviousReason(const std::string& date, int32_t previousRound, const std::string& previousDate) {
    return {formatText("抽せん日 (%s) が前の回 (第%d回 %s) より後ではありませんでした", date.c_str(), previousRound,
                       previousDate.c_str())};
}

FetchFailure notYetDrawnReason(const std::string& date) {
    return {formatText("抽せん日 (%s) はまだ来ていない日付です", date.c_str())};
}

std::string implausibleIndexNote(int32_t claimed, int32_t possible) {
    return formatText(
        "注意: 一覧ファイルの最新回 (第%d回) は、抽せん日 (月曜と木曜の週2回) から見てまだありえない回です。"
        "第%d回までに限って取り込みます。",
        claimed, possible);
}

std::string roundSpanText(int32_t first, int32_t last) {
    return first == last ? formatText("第%d回", first) : formatText("第%d回〜第%d回", first, last);
}

std::string indexFailedMessage(const FetchFailure& why) {
    // The advice is left out for a local cause, and the reason becomes a sentence of its own.
    if (why.local)
        return "みずほ銀行のサイトから最新回を取得できませんでした。\n" + why.text + "。";
    return indexFailedMessage() + "\n(" + why.text + ")";
}

std::string nothingFetchedMessage(const FetchFailure& why) {
    if (why.local)
        return "当せんデータを取得できませんでした。\n" + why.text + "。";
    return nothingFetchedMessage() + "\n(" + why.text + ")";
}

// The two lists are paired by index, so a round and its reason must be added together. Each line
// begins with a line break, which lets the result be appended straight to a report; no rounds give
// an empty text.
std::string failureLines(const std::vector<int32_t>& rounds, const std::vector<std::string>& reasons) {
    constexpr size_t kShown = 3;
    std::string text;
    for (size_t i = 0; i < rounds.size() && i < reasons.size() && i < kShown; ++i)
        text += formatText("\n  第%d回: ", rounds[i]) + reasons[i];
    // With five failed rounds, three are listed and this line adds "ほか 2 回分".
    if (rounds.size() > kShown)
        text += formatText("\n  ほか %d 回分", static_cast<int>(rounds.size() - kShown));
    return text;
}

std::string busyQuestion() {
    return "ほかのプログラムがデータを書き込み中です。取得した当せんデータはまだ保存していません。\n"
           "もう一度保存を試しますか?";
}

// Says that the data is unchanged, so it fits only where the save was given up before anything was
// written.
std::string busyMessage() {
    return "ほかのプログラムがデータを書き込み中です。当せんデータは保存していません (データは変わっていません)。\n"
           "しばらくしてから、もう一度「データ取り込み」を押してください。";
}

std::string indexFailedMessage() {
    // The file name and the key come from the settings code, so the advice keeps naming the entry
    // the user has to look at.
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
    std::string text = "みずほ銀行のサイトから" + roundSpanText(first, last) +
                       formatText(" (%d 回分) の当せんデータを取り込みます。\n", count);
    // The healed rounds are part of `count`, not added to it: a count of 5 with 2 healed asks
    // about 5 rounds, 2 of them missed earlier.
    if (healed > 0)
        text += formatText("(このうち %d 回分は、前回までに取得できなかった回です。)\n", healed);
    return text + "よろしいですか?";
}

// Differs from the index message in the key it names: here the address of the per-round files is
// the one to check.
std::string nothingFetchedMessage() {
    return "当せんデータを取得できませんでした。\nインターネット接続と " + std::string(gameSpec().settingsFileName) +
           " の " + roundUrlKey() + " を確認してください。";
}

// Promises an unchanged table, so it must not be used once fetched rounds have been merged.
std::string cancelledMessage() {
    return "取り込みを中止しました。当せんデータは変わっていません。";
}

std::string importReport(int32_t first, int32_t last, int count, int32_t newestHeld, int failures, ReportSave save,
                         const FileError& saveError) {
    // The span may have gaps, which is why the count is given beside it: rounds 2086, 2088 and
    // 2090 read as 第2086回〜第2090回 with 3 回分.
    const std::string rounds = roundSpanText(first, last);
    // Failed and Unreadable share the second opening, which leaves out the newest round because
    // the file does not hold it.
    std::string text =
        save == ReportSave::Saved
            ? rounds + formatText("の当せんデータを取り込みました (%d 回分)。最新は第%d回です。", count, newestHeld)
            : rounds + formatText("の当せんデータ (%d 回分) を取得しましたが、保存できませんでした。", count);
    if (failures > 0)
        text += formatText("\n%d 回分は取得できませんでした。もう一度「データ取り込み」を押すと続きを取得します。",
                           failures);
    // `saveError` is used only for Failed; with the other two values it is ignored.
    if (save == ReportSave::Failed)
        text += withReason("\n\n注意: " + std::string(gameSpec().databaseFileName) +
                               " への保存に失敗しました。書き込みできるフォルダに置いてください。",
                           saveError);
    return text;
}

// The text promises that the file will not be written, so a caller that shows it must not save
// afterwards.
std::string databaseUnreadableMessage(const FileError& why) {
    return withReason("当せんデータ (" + std::string(gameSpec().databaseFileName) +
                          ") を読み込めませんでした。\n当せんデータを守るため、このファイルには書き込みません "
                          "(データ取り込みはできません)。\n"
                          "ファイルの読み取り権限を確認してから、もう一度お試しください。",
                      why);
}

} // namespace sorabito
