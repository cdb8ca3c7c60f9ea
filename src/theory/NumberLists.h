#pragma once

#include "data/GameSpec.h"
#include "theory/NumberListsTypes.h"

#include <string>
#include <string_view>

namespace sorabito {

NumberList parseNumberList(std::string_view text, const GameSpec& spec = gameSpec());

NumberListCheck checkNumberLists(std::string_view includeText, std::string_view excludeText,
                                 const GameSpec& spec = gameSpec());

} // namespace sorabito
