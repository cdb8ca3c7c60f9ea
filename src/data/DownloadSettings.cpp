#include "data/DownloadSettings.h"

#include "base/IniFile.h"
#include "data/GameSpec.h"

namespace sorabito {

namespace {

// The platform reads a value into a buffer of 1024 characters.
constexpr size_t kMaxValueCharacters = 1023;

std::string csvFolderUrl() {
    return std::string(resultsSiteBase) + "loto/" + std::string(gameSpec().urlGameSegment) + "/csv/";
}

// Cuts at a character boundary: a UTF-8 continuation byte never starts a character.
std::string cutToCharacters(const std::string& text, size_t count) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == count)
            return text.substr(0, i);
    }
    return text;
}

std::string trimWhiteSpace(const std::string& text) {
    constexpr const char* kWhite = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(kWhite);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kWhite) - first + 1);
}

} // namespace

std::string indexUrlKey() {
    return std::string(gameSpec().settingsKeyPrefix) + "IndexUrl";
}

std::string roundUrlKey() {
    return std::string(gameSpec().settingsKeyPrefix) + "RoundUrl";
}

std::string defaultIndexUrl() {
    return csvFolderUrl() + std::string(gameSpec().indexFileName);
}

std::string defaultRoundUrl() {
    return csvFolderUrl() + std::string(gameSpec().roundFilePrefix) + "{round}.CSV";
}

std::string defaultOfficialPageUrl() {
    return std::string(resultsSiteBase) + "check/loto/" + std::string(gameSpec().urlGameSegment) + "/index.html";
}

std::string readDownloadSetting(const std::filesystem::path& settingsPath, const std::string& key,
                                const std::string& defaultValue) {
    std::string value = readIniString(settingsPath, kDownloadSection, key, defaultValue);
    value = trimWhiteSpace(cutToCharacters(value, kMaxValueCharacters));
    if (value.empty())
        value = defaultValue;
    writeIniString(settingsPath, kDownloadSection, key, value);
    return value;
}

} // namespace sorabito
