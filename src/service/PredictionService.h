#pragma once

#include "data/DrawRecord.h"
#include "stats/StatWeights.h"
#include "theory/NumberLists.h"
#include "theory/PredictionBatch.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorabito {

// A prediction needs at least this many draws, whichever method runs it.
inline constexpr int32_t kMinimumPredictionDraws = 100;

// Caption of a kind's message boxes: "予想", "おまかせ予想", "統計予想" or "払戻の多い組み合わせ".
std::string_view predictionCaption(PredictionKind kind);

// One prediction as a front end asks for it.
class ValuePool;

struct PredictionRequest {
    PredictionKind kind = PredictionKind::Parameter;
    TheoryWeights weights;    // a parameter run's weights and hot window
    StatWeights statWeights;  // a statistical run's weights and pair window
    int32_t ticketCount = 10; // clamped to 1..20
    std::string includeText;  // the two list boxes, as typed
    std::string excludeText;
    int32_t targetRound = 0;
    std::optional<uint32_t> seed; // repeatable runs; a fresh seed otherwise
    // A value run may propose tickets the popularity model rates by extrapolation (off: it never does).
    bool outsideSupport = false;
    // A value run's tickets shown before, never proposed again: the next-best set comes out.
    std::vector<std::array<int32_t, 6>> valueSkip;
    // The 期待値 page's background walk for the target round: a value run is answered from it when it can tell.
    std::shared_ptr<const ValuePool> valuePool;
};

enum class NoticeIcon { Error, Warning };

// Why no run came out. An empty message means the user chose to correct the lists: nothing to show, only
// the focus to move.
struct PredictionRefusal {
    std::string message;
    NoticeIcon icon = NoticeIcon::Error;
    int32_t listField = 0; // 1 the include box, 2 the exclude box is to be corrected; 0 neither

    bool operator==(const PredictionRefusal&) const = default;
};

// What a front end does for a run while it is under way.
class PredictionFrontEnd {
public:
    virtual ~PredictionFrontEnd() = default;
    // The lists hold input that will be ignored (check.warnings); true goes on without it.
    virtual bool acceptIgnoredInput(const NumberListCheck& check) = 0;
    // Long work starts (true) and ends (false); the desktop shows the wait cursor meanwhile.
    virtual void busy(bool) {}
    // An automatic run has chosen its weights; they stand even if no ticket comes out.
    virtual void weightsChosen(const TheoryWeights&) {}
};

struct PredictionOutcome {
    std::optional<PredictionBatch> batch; // the run, to record and show
    std::optional<PredictionRefusal> refusal;
};

// Runs one prediction with every refusal in the order the user meets it:
// parameter: lists, draws, weights; automatic: draws, lists, weighting, then the parameter checks;
// statistical: draws, weights, lists; value: draws, lists, then rounds with prizes. A batch comes out only with at
// least one ticket. Its `weights` are what the history records (the neutral defaults for a statistical run).
PredictionOutcome runPrediction(const DrawTable& table, const PredictionRequest& request, PredictionFrontEnd& frontEnd);

// The Yes/No question about input the lists will ignore.
std::string ignoredInputQuestion(const NumberListCheck& check);

} // namespace sorabito
