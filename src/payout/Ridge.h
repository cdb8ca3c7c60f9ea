#pragma once

#include <cstddef>
#include <vector>

namespace sorabito {

// Normal equations of a least-squares problem, gathered row by row: gram = X'X, moment = X'y.
struct NormalEquations {
    size_t columns = 0;
    std::vector<double> gram;   // columns x columns, row-major
    std::vector<double> moment; // columns

    explicit NormalEquations(size_t columnCount = 0)
        : columns(columnCount), gram(columnCount * columnCount, 0.0), moment(columnCount, 0.0) {}
    void addRow(const double* x, double y, double weight = 1.0);
    void add(const NormalEquations& other);
};

// Solves (X'X + diag(penalty)) b = X'y restricted to the columns with keep[c] true (others get 0).
// Empty when the system is singular.
std::vector<double> solveRidge(const NormalEquations& equations, const std::vector<double>& penalty,
                               const std::vector<bool>& keep);

} // namespace sorabito
