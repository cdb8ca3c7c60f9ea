#include "payout/Ridge.h"

#include <cmath>

namespace sorabito {

void NormalEquations::addRow(const double* x, double y, double weight) {
    for (size_t i = 0; i < columns; ++i) {
        const double wi = weight * x[i];
        if (wi == 0.0)
            continue;
        moment[i] += wi * y;
        double* row = &gram[i * columns];
        for (size_t j = 0; j < columns; ++j)
            row[j] += wi * x[j];
    }
}

void NormalEquations::add(const NormalEquations& other) {
    for (size_t i = 0; i < gram.size(); ++i)
        gram[i] += other.gram[i];
    for (size_t i = 0; i < moment.size(); ++i)
        moment[i] += other.moment[i];
}

std::vector<double> solveRidge(const NormalEquations& eq, const std::vector<double>& penalty,
                               const std::vector<bool>& keep) {
    std::vector<size_t> index;
    for (size_t c = 0; c < eq.columns; ++c)
        if (keep[c])
            index.push_back(c);
    const size_t n = index.size();
    std::vector<double> a(n * n), b(n);
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j)
            a[i * n + j] = eq.gram[index[i] * eq.columns + index[j]];
        a[i * n + i] += penalty[index[i]];
        b[i] = eq.moment[index[i]];
    }
    // Cholesky: a = L L', L stored in the lower triangle of a.
    for (size_t j = 0; j < n; ++j) {
        double d = a[j * n + j];
        for (size_t k = 0; k < j; ++k)
            d -= a[j * n + k] * a[j * n + k];
        if (!(d > 1e-12))
            return {};
        d = std::sqrt(d);
        a[j * n + j] = d;
        for (size_t i = j + 1; i < n; ++i) {
            double s = a[i * n + j];
            for (size_t k = 0; k < j; ++k)
                s -= a[i * n + k] * a[j * n + k];
            a[i * n + j] = s / d;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        double s = b[i];
        for (size_t k = 0; k < i; ++k)
            s -= a[i * n + k] * b[k];
        b[i] = s / a[i * n + i];
    }
    for (size_t i = n; i-- > 0;) {
        double s = b[i];
        for (size_t k = i + 1; k < n; ++k)
            s -= a[k * n + i] * b[k];
        b[i] = s / a[i * n + i];
    }
    std::vector<double> solution(eq.columns, 0.0);
    for (size_t i = 0; i < n; ++i)
        solution[index[i]] = b[i];
    return solution;
}

} // namespace sorabito
