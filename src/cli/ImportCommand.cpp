#include "cli/Commands.h"
#include "cli/JsonConvert.h"
#include "cli/TextFormat.h"
#include "import/ResultImport.h"
#include "platform/Download.h"

#include <csignal>
#include <iostream>
#include <unistd.h>

namespace sorabito::cli {

namespace {

volatile std::sig_atomic_t interrupted = 0;

void onInterrupt(int) {
    interrupted = 1;
}

// The import on a terminal: the question on standard error answered on standard input, the progress on
// standard error while it is a terminal, the messages kept for the end. Ctrl+C during the rounds stops the
// download in progress at once and cancels the rest, as the desktop program's cancel button does.
class TerminalImportHost final : public ImportHost {
public:
    TerminalImportHost(bool yes, bool showProgress, std::ostream& err)
        : yes_(yes), showProgress_(showProgress), err_(err) {}

    bool confirm(const std::string& question) override {
        if (yes_)
            return true;
        if (!isatty(STDIN_FILENO)) {
            refusal_ = "標準入力が端末ではないため、取り込みを確認できません。確認なしで取り込むには --yes "
                       "を付けてください。";
            return false;
        }
        err_ << question << " [y/N]: " << std::flush;
        std::string answer;
        std::getline(std::cin, answer);
        const bool yes = answer == "y" || answer == "Y" || answer == "yes" || answer == "YES";
        if (!yes)
            refusal_ = "取り込みませんでした。";
        return yes;
    }

    void showMessage(const std::string& text, ImportIcon) override { message_ = text; }

    void beginRounds(int) override {
        interrupted = 0;
        struct sigaction action {};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previous_);
    }
    bool roundStarting(int32_t round, int done, int count) override {
        if (interrupted)
            return false;
        if (showProgress_)
            err_ << formatText("\r第%d回を取得中 (%d/%d)", round, done + 1, count) << std::flush;
        return true;
    }
    bool cancelRequested() override { return interrupted != 0; }
    void endRounds() override {
        sigaction(SIGINT, &previous_, nullptr);
        if (showProgress_)
            err_ << "\r\033[K" << std::flush; // clear the progress line
    }

    // The text that ends the run: the import's last message, or why nothing was asked or fetched.
    std::string finalMessage() const { return message_.empty() ? refusal_ : message_; }

private:
    bool yes_;
    bool showProgress_;
    std::ostream& err_;
    std::string message_;
    std::string refusal_;
    struct sigaction previous_ {};
};

Json roundOrNull(int32_t round) {
    return round > 0 ? Json(round) : Json(nullptr);
}

// Each failed round with its reason, in the order of "failed".
Json failuresJson(const std::vector<RoundFailure>& reasons) {
    Json list = Json::array();
    for (const auto& r : reasons)
        list.push_back({{"round", r.round}, {"reason", r.reason}});
    return list;
}

} // namespace

int runImport(CommandContext& ctx) {
    if (ctx.hasDatabaseFile())
        ctx.usageError("import は --db と一緒には使えません (取り込んだ回は --dir のフォルダの "
                       "Loto6data_all.csv に保存します)");
    TerminalImportHost host(ctx.has("yes"), !ctx.json() && isatty(STDERR_FILENO), ctx.err());
    ImportRequest request;
    request.databaseFile = ctx.session().databasePath();
    request.settingsFile = ctx.session().settingsPath();
    request.fetch = downloaderFetch();
    DrawTable table; // the import reads the folder's database itself
    const ImportOutcome outcome = importResults(request, table, host);

    // A run whose rounds could not be saved brought nothing the next run can use.
    const bool success =
        (outcome.status == ImportStatus::Imported && outcome.saved) || outcome.status == ImportStatus::UpToDate;
    const std::string message = host.finalMessage();
    if (ctx.json()) {
        printJson(ctx.out(), {{"first", roundOrNull(outcome.first)},
                              {"last", roundOrNull(outcome.last)},
                              {"imported", outcome.imported},
                              {"failed", outcome.failed},
                              {"failures", failuresJson(outcome.reasons)},
                              {"latestRound", outcome.latestRound},
                              {"saved", outcome.saved},
                              {"message", message}});
    } else {
        (success ? ctx.out() : ctx.err()) << message << '\n';
    }
    return success ? 0 : 1;
}

} // namespace sorabito::cli
