#pragma once

#include "data/DrawRecord.h"
#include "data/GameSpec.h"
#include "evidence/EvidenceTypes.h"

#include <array>
#include <cstdint>
#include <optional>

namespace sorabito {

// `numbers` holds pickCount numbers; a number given twice matches once.
TicketOutcome judgeTicket(const int32_t* numbers, const DrawRecord& draw, const GameSpec& spec = gameSpec());

} // namespace sorabito
