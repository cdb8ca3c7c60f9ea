// Any bytes as a settings file: reading and rewriting must keep the text, and a written value must read back.
#include "base/IniFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>

using namespace sorabito;

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

bool plainValue(const std::string& value) {
    if (value.find_first_of("\r\n") != std::string::npos)
        return false;
    if (value.empty())
        return true;
    const std::string_view ends = " \t\v\f\"'";
    return ends.find(value.front()) == std::string_view::npos && ends.find(value.back()) == std::string_view::npos;
}

std::string foldedName(std::string_view name) {
    const std::string_view blanks = " \t\r\v\f";
    const size_t first = name.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    std::string folded(name.substr(first, name.find_last_not_of(blanks) - first + 1));
    for (char& c : folded)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return folded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    const std::string section = provider.ConsumeRandomLengthString(16);
    const std::string key = provider.ConsumeRandomLengthString(16);
    const std::string value = provider.ConsumeRandomLengthString(32);
    const std::string otherKey = provider.ConsumeRandomLengthString(16);
    const std::string bytes = provider.ConsumeRemainingBytesAsString();

    IniDocument document(bytes);
    check(document.bytes() == bytes);
    const std::optional<std::string> before = document.value(section, key);
    const std::optional<std::string> otherBefore = document.value(section, otherKey);
    (void)document.intValue(section, key, 7);

    if (document.setValue(section, key, value)) {
        const IniDocument after(document.bytes());
        check(after.value(section, key).has_value());
        if (plainValue(value))
            check(after.value(section, key) == value);
        check(IniDocument(after.bytes()).bytes() == after.bytes());
        if (foldedName(otherKey) != foldedName(key))
            check(after.value(section, otherKey) == otherBefore);
    } else {
        check(document.bytes() == bytes);
        check(document.value(section, key) == before);
    }
    return 0;
}
