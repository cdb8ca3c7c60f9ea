#include "wheel/WheelConstructions.h"

#include "theory/CombinationSet.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace sorabito {

std::vector<PositionMask> steiner5_6_12() {
    // Legendre symbol mod 5 as 0, 1, 2 (= -1): the squares are 1 and 4.
    constexpr std::array<int, 5> chi{0, 1, 2, 2, 1};
    std::array<std::array<int, 12>, 6> generator{};
    for (int r = 0; r < 6; ++r) {
        generator[r][r] = 1;
        for (int c = 0; c < 6; ++c) {
            int entry = 0;
            if (r == 0 && c == 0)
                entry = 0;
            else if (r == 0 || c == 0)
                entry = 1;
            else
                entry = chi[((c - r) % 5 + 5) % 5];
            generator[r][6 + c] = entry;
        }
    }
    std::vector<PositionMask> blocks;
    for (int word = 0; word < 729; ++word) {
        std::array<int, 12> codeword{};
        int rest = word;
        for (int r = 0; r < 6; ++r) {
            const int coefficient = rest % 3;
            rest /= 3;
            for (int c = 0; c < 12; ++c)
                codeword[c] = (codeword[c] + coefficient * generator[r][c]) % 3;
        }
        PositionMask support = 0;
        for (int c = 0; c < 12; ++c)
            if (codeword[c] != 0)
                support |= 1u << c;
        if (countNumbers(support) == 6)
            blocks.push_back(support);
    }
    std::sort(blocks.begin(), blocks.end());
    blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
    return blocks;
}

std::vector<PositionMask> steiner3_6_22() {
    // g(x) = x^11 + x^10 + x^6 + x^5 + x^4 + x^2 + 1 generates the binary Golay code of length 23.
    constexpr uint32_t g = (1u << 11) | (1u << 10) | (1u << 6) | (1u << 5) | (1u << 4) | (1u << 2) | 1u;
    std::vector<PositionMask> blocks;
    for (uint32_t message = 0; message < (1u << 12); ++message) {
        uint32_t word = 0;
        for (int i = 0; i < 12; ++i)
            if (message & (1u << i))
                word ^= g << i;
        if (countNumbers(word) % 2 != 0)
            word |= 1u << 23; // the parity bit
        if (countNumbers(word) != 8)
            continue;
        // Octads through positions 22 and 23, those two removed.
        if ((word & (3u << 22)) == (3u << 22))
            blocks.push_back(word & ((1u << 22) - 1));
    }
    std::sort(blocks.begin(), blocks.end());
    return blocks;
}

std::vector<PositionMask> restricted(const std::vector<PositionMask>& blocks, int numbers, int keep) {
    const PositionMask all = (1u << numbers) - 1;
    std::vector<PositionMask> out;
    for (PositionMask block : blocks) {
        PositionMask inside = block & all;
        if (countNumbers(inside) < keep)
            continue;
        for (int position = 0; countNumbers(inside) < 6; ++position)
            inside |= 1u << position;
        out.push_back(inside);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<std::vector<PositionMask>> constructionsOn(int numbers) {
    std::vector<std::vector<PositionMask>> found;
    if (numbers == 12)
        found.push_back(steiner5_6_12());
    if (numbers == 22)
        found.push_back(steiner3_6_22());
    // Fewer points: every t-subset of the points kept still lies in a block, which keeps its points among them
    // and is filled up to six; a block left with fewer than three of them holds no triple and is dropped.
    if (numbers >= 7 && numbers < 12)
        found.push_back(restricted(steiner5_6_12(), numbers, 3));
    if (numbers > 12 && numbers < 22)
        found.push_back(restricted(steiner3_6_22(), numbers, 3));
    return found;
}

} // namespace sorabito
