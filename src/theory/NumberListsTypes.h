#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sorabito {

// The reading of one typed list. Every item lands in exactly one of the four sequences (duplicates after a
// first valid occurrence). Texts are UTF-8; an invalid byte sequence is kept as U+FFFD.
struct NumberList {
    std::vector<int32_t> numbers;        // valid, each once, in order of first appearance
    std::vector<std::string> outOfRange; // digits only, value outside 1..maxNumber, as typed
    std::vector<int32_t> duplicates;     // valid numbers written again, each once, in order of second occurrence
    std::vector<std::string> unreadable; // anything other than digits, as typed

    bool operator==(const NumberList&) const = default;
};

// The reading of the include and exclude texts together.
struct NumberListCheck {
    std::vector<int32_t> include;
    std::vector<int32_t> exclude;   // not also included, in the exclude text's order
    std::vector<int32_t> conflicts; // excluded and included at once; they stay included
    std::vector<std::string> warnings;
    std::string error;        // empty, or why no ticket can be made
    int32_t errorField = 0;   // 1 include box, 2 exclude box
    int32_t warningField = 0; // 0 none, 1 include box warned first, 2 only the exclude box or conflicts

    bool operator==(const NumberListCheck&) const = default;
};

} // namespace sorabito
