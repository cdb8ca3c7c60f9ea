#pragma once

#include "base/DurableFile.h"
#include "data/DrawRecord.h"
#include "theory/Ticket.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace sorabito {
struct TheoryProfile;
}

namespace sorabito::cli {

using Json = nlohmann::ordered_json;

// JSON objects with the record types' own field names; the draw date is converted from Shift-JIS to UTF-8.
Json drawJson(const DrawRecord& draw);
Json profileJson(const TheoryProfile& profile);
Json ticketJson(const Ticket& ticket);
Json weightsJson(const TheoryWeights& weights);

// What became of a run's --record, as two fields to add to the command's document: "recorded" (true only when
// the run was saved in the history) and "recordFailure" (null, or why the save was refused: "reason" busy,
// unreadable, saveFailed or full, the file's "cause" when known, and the "message" said on stderr). No value: the
// run was not asked to be recorded.
Json recordFields(const std::optional<SaveResult>& recorded);

// The document as printed: two-space indent, UTF-8 kept as it is, a final line end.
void printJson(std::ostream& out, const Json& document);

} // namespace sorabito::cli
