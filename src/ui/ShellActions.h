#pragma once

#include "base/IniFile.h"
#include "data/DrawRecord.h"
#include "history/HistoryEntry.h"
#include "theory/Ticket.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sorabito {

struct PredictionBatch;

// The include and exclude lists as the user typed them on the predict page (UTF-8).
struct NumberListTexts {
    std::string include;
    std::string exclude;
};

// The include (1) and exclude (2) boxes, as a prediction's refusal names them.
enum class NumberListBox { Include = 1, Exclude = 2 };

// All that a page may ask of the main window. Pages hold this and nothing of the window's class, so a page
// never reaches into the window's or another page's widgets.
class ShellActions {
public:
    // The draw table and the history for the whole run; pages read them and keep no copy.
    virtual const DrawTable& drawTable() const = 0;
    virtual const HistoryList& historyList() const = 0;
    // The settings file each page reads its section from and writes it back to.
    virtual std::string settingsFile() const = 0;
    // Runs a write of a page's settings; while another program holds the folder's lock the user is asked, once
    // for each refusal, whether to try again (declined: the settings stay unsaved, as they were before).
    virtual void savePageSettings(const std::function<IniWrite()>& write) = 0;

    // The number at the start of the round box, 0 when it is empty.
    virtual int targetRound() const = 0;
    // The include and exclude lists every prediction reads.
    virtual NumberListTexts numberLists() const = 0;
    // Brings the predict page forward and selects one list box's text for retyping.
    virtual void focusListBox(NumberListBox box) = 0;

    // Opens (or replaces) the prediction result window with a run.
    virtual void showPrediction(const PredictionBatch& batch) = 0;
    // History operations. Each change is saved at once and refreshes the history page and "直前の予想".
    // Records one run for the target round (a failed save is reported; the run stays in memory).
    virtual void recordPrediction(std::string_view mode, const TheoryWeights& weights,
                                  std::span<const Ticket> tickets) = 0;
    // Scores a stored run against the current table and shows it in the result window.
    virtual void showHistoryGroup(const std::string& groupId) = 0;
    // Stored runs as the result window copies a run: a heading each, then its tickets with 人気 and 期待払戻.
    virtual std::string historyGroupsCopyText(const std::vector<std::string>& groupIds) = 0;
    // False when the change was refused because the history file could not be read.
    virtual bool deleteHistoryGroup(const std::string& groupId) = 0;
    virtual bool clearHistory() = 0;

protected:
    ~ShellActions() = default;
};

} // namespace sorabito
