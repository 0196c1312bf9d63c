// A C++20 user's program with the optional header zulmthv142_x64.hpp: one line
// per call, the status carried as a typed error.
//
//   c++ -std=c++20 $(pkg-config --cflags zulmthv142_x64) cpp_consumer.cpp
//       $(pkg-config --libs zulmthv142_x64) -o cpp_consumer
#include <complex>
#include <cstdio>
#include <vector>

#include "zulmthv142_x64.hpp"

int main() {
    auto roots = zul::solve_max_degree_quartic(1.0, -10.0, 35.0, -50.0, 24.0);
    if (!roots) {
        std::fprintf(stderr, "failed: %s\n", roots.error().name().data());
        return 1;
    }
    std::printf("(x-1)(x-2)(x-3)(x-4):");
    for (double x : *roots) std::printf(" %.17g", x);
    std::printf("\n");

    // Highest power first, as written: x^3 - 6x^2 + 11x - 6.
    const zul::Polynomial cubic{1.0, -6.0, 11.0, -6.0};
    auto numeric = zul::solve_polynomial_numerically(cubic);
    std::printf("numerically: %zu roots\n", numeric ? numeric->size() : 0);

    // Every root, real and complex: needs the matrix library, which the
    // zulmthv142_x64 module and target bring without being named.
    auto all = zul::complex_roots(zul::Polynomial{1.0, 0.0, 1.0, 0.0});  // x^3 + x
    std::printf("x^3 + x:");
    if (all)
        for (const auto& z : *all) std::printf(" (%g, %g)", z.real(), z.imag());
    std::printf("\n");

    // A fit of degree 2 through five points near x = 1e6, from the extension
    // library, which the same module and target bring.
    const std::vector<double> x{1e6 - 2, 1e6 - 1, 1e6, 1e6 + 1, 1e6 + 2};
    std::vector<double> y;
    for (double v : x) y.push_back((v - 1e6) * (v - 1e6) + 1.0);
    auto fit = zul::polyfit(x, y, 2);
    std::printf("fit: rank %d, centred", fit ? static_cast<int>(fit->rank) : -1);
    if (fit)
        for (double c : fit->centred) std::printf(" %.3g", c);
    std::printf("\n");

    auto singular = zul::solve_quadratic(0.0, 0.0, 1.0);
    std::printf("0x^2 + 0x + 1: %s\n", singular ? "solved" : singular.error().name().data());

    return roots->size() == 4 && numeric && numeric->size() == 3 && all && all->size() == 3 &&
                   fit && fit->rank == 3 &&
                   !singular &&
                   singular.error().status == CMATH_E_SINGULAR
               ? 0
               : 1;
}
