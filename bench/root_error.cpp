// Relative distance from each known real root to the nearest computed root.
// No computed root at all counts as an infinite error.
#include "root_error.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zulbench {

double worstRealRootError(const Polynomial& polynomial,
                          const std::vector<std::complex<double>>& computed) {
    double worst = 0.0;
    for (const std::complex<double>& known : polynomial.roots) {
        if (known.imag() != 0.0) {
            continue;
        }
        double nearest = std::numeric_limits<double>::infinity();
        for (const std::complex<double>& z : computed) {
            nearest = std::min(nearest, std::abs(z - known));
        }
        worst = std::max(worst, nearest / std::max(1.0, std::abs(known.real())));
    }
    return worst;
}

}  // namespace zulbench
