#include "import/ResultImportFixture.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

namespace sorabito::test {
namespace {

// Each refusal of the download names its own cause in the index message, never the plain "could not connect".
TEST_F(ResultImportTest, RefusedRedirectsNameTheirCause) {
    table = syntheticDraws(1, 1990);
    saveDatabase(table);
    const std::string before = databaseBytes();
    const std::string local = folder.file("Loto6data_all.csv");
    const std::string port = std::to_string(server.port());
    server.serve("/r1", redirect(302, "/r2"));
    server.serve("/r2", redirect(302, "/r3"));
    server.serve("/r3", redirect(302, "/r4"));
    server.serve("/r4", redirect(302, "/loto6.csv"));
    serveIndex(1995);
    struct Case {
        std::string target; // where the index address redirects to
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"file://" + local,
         "サイトが file: への転送を求めたため、取得しませんでした (http と https 以外には転送しません)"},
        {"ftp://127.0.0.1:" + port + "/loto6.csv",
         "サイトが ftp: への転送を求めたため、取得しませんでした (http と https 以外には転送しません)"},
        {"gopher://127.0.0.1:" + port + "/loto6.csv",
         "サイトが gopher: への転送を求めたため、取得しませんでした (http と https 以外には転送しません)"},
        {"dict://127.0.0.1:" + port + "/loto6.csv",
         "サイトが dict: への転送を求めたため、取得しませんでした (http と https 以外には転送しません)"},
        {"/r1", "サイトの転送 (リダイレクト) が 3回を超えたため、取得しませんでした"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        server.serve("/away.csv", redirect(302, c.target));
        writeSettings(server.url("/away.csv"), server.url("/A102{round}.CSV"));
        host.messages.clear();

        const ImportOutcome outcome = run();

        EXPECT_EQ(outcome.status, ImportStatus::IndexFailed);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, indexFailedMessage() + "\n(" + c.reason + ")");
        EXPECT_TRUE(databaseBytes() == before);
        expectNoTemporaryFile();
    }
}

// The causes no local server here can show (a certificate, an https site sending the download to http, an
// unknown host), as the user reads them.
TEST(ImportMessages, EveryDownloadFailureHasItsOwnWords) {
    struct Case {
        DownloadFailure failure;
        std::string scheme;
        std::string text;
    };
    const std::vector<Case> cases = {
        {DownloadFailure::CertificateUntrusted, "",
         "サイトの証明書を信頼できないため、接続しませんでした (パソコンの日付と時刻も確認してください)"},
        {DownloadFailure::RedirectRefused, "http",
         "サイトが https から http (暗号化なし) への転送を求めたため、取得しませんでした"},
        {DownloadFailure::RedirectRefused, "", "サイトが許可されていない転送先を求めたため、取得しませんでした"},
        {DownloadFailure::HostNotFound, "", "サイトのアドレス (ホスト名) が見つかりませんでした"},
        {DownloadFailure::UnsupportedAddress, "", "アドレスが http:// または https:// で始まっていません"},
        {DownloadFailure::Network, "", "サイトに接続できませんでした"},
    };
    for (const auto& c : cases) {
        DownloadResult result;
        result.failure = c.failure;
        result.refusedScheme = c.scheme;
        const FetchFailure why = downloadFailureReason(result);
        EXPECT_EQ(why.text, c.text);
        EXPECT_FALSE(why.local);
    }
}

// A full disk: five rounds arrive, none is saved, and the report says so before anything else, with the cause.
TEST_F(ResultImportTest, UnsavedRoundsAreNeverReportedAsTaken) {
    table = syntheticDraws(1, 1990);
    saveDatabase(table);
    const std::string before = databaseBytes();
    serveIndex(1995);
    serveRounds(1991, 1995);

    const ImportOutcome outcome = [&] {
        FileSizeLimit full(64 * 1024); // the database (about 100 kB) no longer fits; a round file does
        return run();
    }();

    EXPECT_EQ(outcome.status, ImportStatus::Imported);
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.imported, span(1991, 1995));
    EXPECT_EQ(outcome.message,
              "第1991回〜第1995回の当せんデータ (5 回分) を取得しましたが、保存できませんでした。\n\n"
              "注意: Loto6data_all.csv への保存に失敗しました。書き込みできるフォルダに置いてください。\n"
              "理由: ファイルの大きさの上限を超えました");
    EXPECT_EQ(outcome.message.find("取り込みました"), std::string::npos);
    EXPECT_TRUE(databaseBytes() == before);
}

} // namespace
} // namespace sorabito::test
