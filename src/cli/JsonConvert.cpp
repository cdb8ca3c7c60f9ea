#include "cli/JsonConvert.h"

#include "base/TextEncoding.h"
#include "service/HistoryWriteMessage.h"
#include "theory/TheoryProfileTypes.h"

#include <ostream>
#include <vector>

namespace sorabito::cli {

namespace {

template <typename T, std::size_t N> std::vector<T> firstOf(const std::array<T, N>& values, int count) {
    return std::vector<T>(values.begin(), values.begin() + count);
}

} // namespace

Json recordFields(const std::optional<SaveResult>& recorded) {
    if (!recorded || *recorded)
        return {{"recorded", recorded.has_value()}, {"recordFailure", nullptr}};
    const SaveError& why = recorded->error();
    const char* reason = "saveFailed";
    switch (why.kind) {
    case SaveError::Kind::Busy:
        reason = "busy";
        break;
    case SaveError::Kind::Unreadable:
        reason = "unreadable";
        break;
    case SaveError::Kind::SaveFailed:
        reason = "saveFailed";
        break;
    case SaveError::Kind::Full:
        reason = "full";
        break;
    }
    Json cause = nullptr;
    if (why.kind == SaveError::Kind::Unreadable || why.kind == SaveError::Kind::SaveFailed) {
        switch (why.file.reason) {
        case FileFault::NotExist:
            cause = "notExist";
            break;
        case FileFault::NotRegular:
            cause = "notRegular";
            break;
        case FileFault::ExceedSize:
            cause = "exceedSize";
            break;
        case FileFault::Failed:
            cause = "failed";
            break;
        }
    }
    return {{"recorded", false},
            {"recordFailure",
             {{"reason", reason}, {"cause", cause}, {"message", historyWriteMessage(*recorded).value_or("")}}}};
}

Json drawJson(const DrawRecord& draw) {
    const GameSpec& spec = gameSpec();
    return {
        {"round", draw.round},
        {"date", drawDateText(draw)},
        {"numbers", firstOf(draw.numbers, spec.pickCount)},
        {"bonus", draw.bonus[0]},
        {"tierWinners", firstOf(draw.tierWinners, spec.tierCount)},
        {"tierPrize", firstOf(draw.tierPrize, spec.tierCount)},
        {"carryOver", draw.carryOver},
        {"sales", draw.sales},
    };
}

Json profileJson(const TheoryProfile& profile) {
    return {
        {"drawCount", profile.drawCount},
        {"hotWindow", profile.hotWindow},
        {"oddHistogram", profile.oddHistogram},
        {"lowHistogram", profile.lowHistogram},
        {"hotHistogram", profile.hotHistogram},
        {"sumHistogram", profile.sumHistogram},
        {"sumMean", profile.sumMean},
        {"sumInRangeCount", profile.sumInRangeCount},
        {"recentTailCount", profile.recentTailCount},
        {"isHot", profile.isHot},
        {"lastSum", profile.lastSum},
        {"lastOddCount", profile.lastOddCount},
        {"lastLowCount", profile.lastLowCount},
    };
}

Json ticketJson(const Ticket& ticket) {
    return {
        {"numbers", firstOf(ticket.numbers, gameSpec().pickCount)},
        {"total", ticket.total},
        {"hotScore", ticket.hotScore},
        {"oddEvenScore", ticket.oddEvenScore},
        {"highLowScore", ticket.highLowScore},
        {"sumScore", ticket.sumScore},
        {"tailScore", ticket.tailScore},
        {"hotCount", ticket.hotCount},
        {"oddCount", ticket.oddCount},
        {"lowCount", ticket.lowCount},
        {"sum", ticket.sum},
        {"overdueCount", ticket.overdueCount},
        {"pairCount", ticket.pairCount},
        {"zoneHits", ticket.zoneHits},
    };
}

Json weightsJson(const TheoryWeights& weights) {
    return {
        {"hotCold", weights.hotCold}, {"oddEven", weights.oddEven}, {"highLow", weights.highLow},
        {"sum", weights.sum},         {"tail", weights.tail},       {"hotWindow", weights.hotWindow},
    };
}

void printJson(std::ostream& out, const Json& document) {
    // Replace rather than throw on bytes that are not UTF-8 (a hand-edited file may hold any bytes).
    out << document.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

} // namespace sorabito::cli
