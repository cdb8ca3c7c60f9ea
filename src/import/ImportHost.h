#pragma once

#include <cstdint>
#include <string>

namespace sorabito {

enum class ImportIcon { Information, Warning };

// What the import needs from the front end running it: the question, the messages, the progress of the
// rounds with a way to cancel, and a refresh of the views once the table changed. The desktop program shows
// message boxes and a progress dialog; the command-line tool prints to the terminal.
class ImportHost {
public:
    virtual ~ImportHost() = default;

    // The Yes/No question before the rounds are fetched (caption "データ取り込み"); true only for Yes.
    virtual bool confirm(const std::string& question) = 0;
    // A simple message (caption: the application title).
    virtual void showMessage(const std::string& text, ImportIcon icon) = 0;

    // Around the index download (the wait cursor).
    virtual void beginIndexDownload() {}
    virtual void endIndexDownload() {}

    // Around the round downloads. `roundStarting` comes before each round, with the rounds done so far;
    // returning false cancels the rounds not yet started.
    virtual void beginRounds(int /*count*/) {}
    virtual bool roundStarting(int32_t /*round*/, int /*done*/, int /*count*/) { return true; }
    // Called now and then while a download runs, so that a window keeps painting and, during the rounds, its
    // cancel button works.
    virtual void whileWaiting() {}
    // Asked every 100 ms or so during the rounds' downloads: true stops the download in progress at once and
    // cancels the rounds not yet started (the cancel button, Ctrl+C).
    virtual bool cancelRequested() { return false; }
    virtual void endRounds() {}

    // Another program held the folder's lock for the whole wait, so the rounds could not be saved. True tries
    // again (the desktop program asks); false gives up, and nothing is written.
    virtual bool retryWhenBusy(const std::string& /*question*/) { return false; }

    // The table took the new rounds (saved or not): views refresh before the report is shown.
    virtual void tableChanged() {}
};

} // namespace sorabito
