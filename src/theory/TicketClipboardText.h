#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace sorabito {

// One ticket as the clipboard lists it: its position in its run and its six numbers.
struct NumberedTicket {
    int32_t no = 0;
    std::array<int32_t, 6> numbers{};
};

// "第1900回 ロト6 予想 (パラメーターで予想)\r\n 1: 03 08 17 22 31 40\r\n": a run's tickets as the clipboard
// gets them, from the result window and from the history page alike (UTF-8).
std::string ticketClipboardText(int32_t round, std::string_view modeName, std::span<const NumberedTicket> tickets);

} // namespace sorabito
