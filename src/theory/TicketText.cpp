#include "theory/TicketText.h"

#include "data/Format.h"
#include "data/GameSpec.h"

namespace sorabito {

std::string batchHeading(int32_t round, int ticketCount, std::string_view modeName) {
    const std::string mode(modeName);
    return formatText("第 %d 回  候補 %d 口  (%s)", round, ticketCount, mode.c_str());
}

std::string numbersText(const int32_t* numbers) {
    std::string text;
    for (int i = 0; i < gameSpec().pickCount; ++i)
        text += (i == 0 ? "" : " ") + twoDigits(numbers[i]);
    return text;
}

std::string ticketDetails(const Ticket& t, bool statistical) {
    if (statistical)
        return formatText("出遅れ%d個  相性ﾍﾟｱ%d組  空白ｿﾞｰﾝ%d  合計%d", t.overdueCount, t.pairCount, t.zoneHits,
                          t.sum);
    const int pick = gameSpec().pickCount;
    return formatText("奇%d:偶%d  小%d:大%d  合計%d  ﾎｯﾄ%d", t.oddCount, pick - t.oddCount, t.lowCount,
                      pick - t.lowCount, t.sum, t.hotCount);
}

std::string ticketClipboardText(int32_t round, std::string_view modeName, std::span<const NumberedTicket> tickets) {
    const std::string mode(modeName);
    const std::string game(gameSpec().gameName);
    std::string text = formatText("第%d回 %s 予想 (%s)\r\n", round, game.c_str(), mode.c_str());
    for (const NumberedTicket& ticket : tickets)
        text += formatText("%2d: ", ticket.no) + numbersText(ticket.numbers.data()) +
                (ticket.suffix.empty() ? "" : "  " + ticket.suffix) + "\r\n";
    return text;
}

} // namespace sorabito
