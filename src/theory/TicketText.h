#pragma once

#include "theory/Ticket.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sorabito {

// The texts of a prediction run that the result window and the command-line tool both show (UTF-8).

// "第 2086 回  候補 10 口  (パラメーター予想)": the heading of a run.
std::string batchHeading(int32_t round, int ticketCount, std::string_view modeName);

// "03 11 19 24 36 42": the first pickCount numbers as two digits, single spaces between.
std::string numbersText(const int32_t* numbers);

// The row details of a ticket: the shape counts, or the statistical counts.
std::string ticketDetails(const Ticket& ticket, bool statistical);

} // namespace sorabito
