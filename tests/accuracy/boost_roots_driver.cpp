// Boost.Math's closed forms on a stream of polynomials, for
// scripts/soundness_sweep.py: each input line is a degree n (2, 3 or 4) and
// n + 1 coefficients, highest power first, in hexadecimal floating point;
// each output line the real roots that Boost gives (its NaNs, the complex
// roots, left out), in the same notation. Built by the sweep itself:
//
//   g++ -std=c++20 -O2 -ffp-contract=off tests/accuracy/boost_roots_driver.cpp
#include <boost/math/tools/cubic_roots.hpp>
#include <boost/math/tools/quartic_roots.hpp>
#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

std::vector<double> realRoots(int n, const double* c) {
    std::vector<double> out;
    auto keep = [&out](double x) {
        if (!std::isnan(x)) out.push_back(x);
    };
    if (n == 2) {
        const auto [x0, x1] = boost::math::tools::quadratic_roots(c[0], c[1], c[2]);
        keep(x0);
        keep(x1);
    } else if (n == 3) {
        for (double x : boost::math::tools::cubic_roots(c[0], c[1], c[2], c[3])) keep(x);
    } else {
        for (double x : boost::math::tools::quartic_roots(c[0], c[1], c[2], c[3], c[4])) keep(x);
    }
    return out;
}

}  // namespace

int main() {
    int n = 0;
    while (std::scanf("%d", &n) == 1) {
        if (n < 2 || n > 4) return EXIT_FAILURE;
        double c[5];
        for (int i = 0; i <= n; ++i) {
            if (std::scanf("%la", &c[i]) != 1) return EXIT_FAILURE;
        }
        const std::vector<double> roots = realRoots(n, c);
        for (std::size_t i = 0; i < roots.size(); ++i) {
            std::printf(i == 0 ? "%a" : " %a", roots[i]);
        }
        std::printf("\n");
    }
    return EXIT_SUCCESS;
}
