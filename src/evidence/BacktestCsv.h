#pragma once

#include "evidence/Backtest.h"

#include <string>

namespace sorabito {

// Every ticket of a back-test, one line each, so that anyone can recount its figures: the header
// "round,method,no,n1,n2,n3,n4,n5,n6,matches,bonus,tier,prize" and, per tested round and method in the order
// of the result, the ticket's position from 1, its numbers, its main matches, 1 or 0 for the bonus, its tier
// (0 for none) and the yen credited ("" for a hit in a tier without winners, whose amount was not published).
// ASCII, LF line ends.
std::string backtestTicketsCsv(const BacktestResult& result);

} // namespace sorabito
