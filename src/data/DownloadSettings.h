#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sorabito {

// The results site's lottery section; a constant, not a setting.
inline constexpr std::string_view resultsSiteBase = "https://www.mizuhobank.co.jp/retail/takarakuji/";

// Section of the settings file holding the results site's addresses.
inline constexpr std::string_view kDownloadSection = "Download";

// Keys of [Download]: the game's prefix followed by "IndexUrl" / "RoundUrl", and "OfficialPageUrl".
std::string indexUrlKey();
std::string roundUrlKey();
inline constexpr std::string_view kOfficialPageUrlKey = "OfficialPageUrl";

// Built-in addresses used when a key is missing or empty. The round address holds the "{round}" placeholder.
std::string defaultIndexUrl();
std::string defaultRoundUrl();
std::string defaultOfficialPageUrl();

// Effective value of a [Download] key: the stored value cut to 1023 characters and trimmed of white space, or
// the default when that leaves nothing. The value in effect is written back so the user can find and edit it;
// a failed write-back is ignored.
std::string readDownloadSetting(const std::filesystem::path& settingsPath, const std::string& key,
                                const std::string& defaultValue);

} // namespace sorabito
