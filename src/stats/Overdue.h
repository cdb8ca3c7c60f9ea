#pragma once

#include "data/DrawRecord.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace sorabito {

// How long a number has been waiting since it last came up, and how unusual that wait is.
struct OverdueEntry {
    int32_t number = 0;
    int32_t gap = 0; // draws after the newest draw containing the number
    double z = 0.0;  // (gap - mean) / deviation of the wait of a fair draw

    bool operator==(const OverdueEntry&) const = default;
};

// Wait of a fair draw of six from 43: p = 6/43, mean (1 - p) / p, deviation sqrt(1 - p) / p.
inline constexpr double kOverdueOneMinusP = 0.8604651162790697;
inline constexpr double kOverdueP = 0.13953488372093023;
inline constexpr double kOverdueGapMean = 6.166666666666667;

double overdueGapSigma();
double overdueZ(int32_t gap);

// One entry per number over the whole table, Z descending; equal Z keeps ascending number order.
std::vector<OverdueEntry> computeOverdue(const DrawTable& table);

// Verdict text of a Z value as the overdue list shows it (UTF-8).
std::string_view OverdueLabel(double z);

} // namespace sorabito
