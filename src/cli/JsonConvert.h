#pragma once

#include "data/DrawRecord.h"
#include "theory/Ticket.h"

#include <nlohmann/json.hpp>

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

// The document as printed: two-space indent, UTF-8 kept as it is, a final line end.
void printJson(std::ostream& out, const Json& document);

} // namespace sorabito::cli
