#include "theory/TicketClipboardText.h"

#include "data/GameSpec.h"

#include <cstdio>

namespace sorabito {

std::string ticketClipboardText(int32_t round, std::string_view modeName, std::span<const NumberedTicket> tickets) {
    const GameSpec& spec = gameSpec();
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "第%d回 ", round);
    std::string text = buffer;
    text.append(spec.gameName).append(" 予想 (").append(modeName).append(")\r\n");
    for (const NumberedTicket& ticket : tickets) {
        std::snprintf(buffer, sizeof buffer, "%2d:", ticket.no);
        text += buffer;
        for (int i = 0; i < spec.pickCount; ++i) {
            std::snprintf(buffer, sizeof buffer, " %02d", ticket.numbers[static_cast<size_t>(i)]);
            text += buffer;
        }
        text += "\r\n";
    }
    return text;
}

} // namespace sorabito
