#pragma once

#include "theory/Ticket.h"

#include <array>
#include <cstdint>
#include <span>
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

// One ticket as the clipboard lists it: its position in its run and its six numbers.
struct NumberedTicket {
    int32_t no = 0;
    std::array<int32_t, 6> numbers{};
    std::string suffix; // what follows the numbers, two spaces after them (a valued ticket's value); often empty
};

// "第1900回 ロト6 予想 (パラメーターで予想)\r\n 1: 03 08 17 22 31 40\r\n": a run's tickets as the clipboard
// gets them, from the result window and from the history page alike.
std::string ticketClipboardText(int32_t round, std::string_view modeName, std::span<const NumberedTicket> tickets);

} // namespace sorabito
