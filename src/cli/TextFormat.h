#pragma once

#include "data/DrawRecord.h"
#include "data/Format.h"
#include "theory/Ticket.h"

#include <ostream>
#include <string>

namespace sorabito::cli {

// "03 11 19 24 36 42": the first pickCount numbers as "%02d", single spaces between.
std::string numbersText(const int32_t* numbers);

// One draw as the latest-result card shows it: heading, date with weekday, numbers and the prize rows.
void printDrawCard(std::ostream& out, const DrawRecord& draw);

// The row details of the result window: the shape counts, or the statistical counts.
std::string ticketDetails(const Ticket& ticket, bool statistical);

} // namespace sorabito::cli
