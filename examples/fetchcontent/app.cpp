// Roots of x^3 - 6x^2 + 11x - 6 = (x - 1)(x - 2)(x - 3) through the C++
// header, with the library fetched and built as part of this project. Prints
// them and exits with 0 when all three are there.
#include <cstdio>

#include "zulmthv142_x64.hpp"

int main() {
    const auto roots = zul::solve_cubic(1.0, -6.0, 11.0, -6.0);
    if (!roots) {
        std::fprintf(stderr, "solve_cubic: %s\n", roots.error().name().data());
        return 1;
    }
    std::printf("x^3 - 6x^2 + 11x - 6:");
    for (double x : *roots) std::printf(" %.17g", x);
    std::printf("\n");
    return roots->size() == 3 ? 0 : 1;
}
