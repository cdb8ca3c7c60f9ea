#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace sorabito {

// Prize rule of one tier: how many main numbers must match, and whether the bonus must be among the ticket.
struct TierRule {
    int32_t mainRequired = 0;
    int32_t bonusRequired = 0;
};

// Slot counts of the record types; the game's own counts (pickCount, bonusCount, tierCount) are never larger.
inline constexpr int kNumberSlots = 7;
inline constexpr int kBonusSlots = 2;
inline constexpr int kTierSlots = 6;

// The one constant description of the game. Texts are UTF-8.
struct GameSpec {
    std::string_view displayName;
    std::string_view gameName;
    std::string_view gameNameLatin;
    std::string_view tagline;
    std::string_view productCode;
    std::string_view databaseFileName;
    std::string_view unreadLinesFileName;
    std::string_view settingsFileName;
    std::string_view historyFileName;
    std::string_view settingsKeyPrefix;
    int32_t pickCount;
    int32_t bonusCount;
    int32_t maxNumber;
    int32_t lowMax;
    int32_t tierCount;
    std::array<TierRule, kTierSlots> tierRules;
    bool hasCarryOver;
    int32_t firstImportRound;
    std::string_view urlGameSegment;
    std::string_view roundFilePrefix;
    std::string_view indexFileName;
    int32_t sumRangeMin;
    int32_t sumRangeMax;
    int32_t sumLimitMin;
    int32_t sumLimitMax;
    int32_t hotWindowMin;
    int32_t hotWindowMax;
    int32_t defaultHotWindow;
    std::array<int32_t, 4> hotWindowChoices;
    // Tickets one prediction makes: at most maxTicketCount, as the pages offer them.
    int32_t maxTicketCount;
    std::array<int32_t, 4> ticketCountChoices;
    int32_t defaultTicketCount;
    // Draws the pair statistics look back over; 0 is the whole period.
    std::array<int32_t, 4> pairWindowChoices;
    int32_t defaultPairWindow;
};

inline constexpr GameSpec kLoto6{
    .displayName = "ソラビト L6",
    .gameName = "ロト6",
    .gameNameLatin = "LOTO 6",
    .tagline = "ロト6 AI・5理論 予想支援ソフト",
    .productCode = "SorabitoL6",
    .databaseFileName = "Loto6data_all.csv",
    .unreadLinesFileName = "Loto6data_unread.csv",
    .settingsFileName = "SorabitoL6.ini",
    .historyFileName = "SorabitoL6_history.csv",
    .settingsKeyPrefix = "Loto6",
    .pickCount = 6,
    .bonusCount = 1,
    .maxNumber = 43,
    .lowMax = 22,
    .tierCount = 5,
    .tierRules = {{{6, 0}, {5, 1}, {5, 0}, {4, 0}, {3, 0}, {0, 0}}},
    .hasCarryOver = true,
    .firstImportRound = 461,
    .urlGameSegment = "loto6",
    .roundFilePrefix = "A102",
    .indexFileName = "loto6.csv",
    .sumRangeMin = 100,
    .sumRangeMax = 170,
    .sumLimitMin = 80,
    .sumLimitMax = 190,
    .hotWindowMin = 5,
    .hotWindowMax = 20,
    .defaultHotWindow = 10,
    .hotWindowChoices = {5, 10, 15, 20},
    .maxTicketCount = 20,
    .ticketCountChoices = {5, 10, 15, 20},
    .defaultTicketCount = 10,
    .pairWindowChoices = {100, 300, 500, 0},
    .defaultPairWindow = 300,
};

// The single instance every algorithm reads its game parameters from.
inline const GameSpec& gameSpec() {
    return kLoto6;
}

} // namespace sorabito
