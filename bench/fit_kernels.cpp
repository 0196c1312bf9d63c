// The reference loops of the fit benchmarks. They are compiled with the
// project's flags (no fast-math, no contraction), like the library, so the
// compiler may not reorder any sum: every split into partial sums is written
// out by hand.
#include "fit_kernels.hpp"

namespace zulbench {

namespace {

// Independent partial sums per quantity. Four lanes keep the adders busy
// while each lane's additions wait for the previous one.
constexpr std::size_t kLanes = 4;

}  // namespace

double readOnce(const cmath_vect* points, std::size_t count) {
    std::array<double, kLanes> sx{};
    std::array<double, kLanes> sy{};
    std::size_t i = 0;
    for (; i + kLanes <= count; i += kLanes) {
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            sx[lane] += points[i + lane].x;
            sy[lane] += points[i + lane].y;
        }
    }
    for (; i < count; ++i) {
        sx[0] += points[i].x;
        sy[0] += points[i].y;
    }
    double total = 0.0;
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
        total += sx[lane] + sy[lane];
    }
    return total;
}

FitSums sumsSingle(const cmath_vect* points, std::size_t count) {
    FitSums s{};
    for (std::size_t i = 0; i < count; ++i) {
        const double x = points[i].x;
        const double y = points[i].y;
        const double x2 = x * x;
        const double x3 = x2 * x;
        const double x4 = x3 * x;
        const double x5 = x4 * x;
        const double x6 = x5 * x;
        s[0] += 1.0;
        s[1] += x;
        s[2] += x2;
        s[3] += x3;
        s[4] += x4;
        s[5] += x5;
        s[6] += x6;
        s[7] += y;
        s[8] += x * y;
        s[9] += x2 * y;
        s[10] += x3 * y;
    }
    return s;
}

FitSums sumsPartial(const cmath_vect* points, std::size_t count) {
    // partial[k][lane]: lane `lane` of sum k; lanes are independent, which
    // lets the compiler pack them into vector registers.
    std::array<std::array<double, kLanes>, 11> partial{};
    std::size_t i = 0;
    for (; i + kLanes <= count; i += kLanes) {
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            const double x = points[i + lane].x;
            const double y = points[i + lane].y;
            const double x2 = x * x;
            const double x3 = x2 * x;
            const double x4 = x3 * x;
            const double x5 = x4 * x;
            const double x6 = x5 * x;
            partial[1][lane] += x;
            partial[2][lane] += x2;
            partial[3][lane] += x3;
            partial[4][lane] += x4;
            partial[5][lane] += x5;
            partial[6][lane] += x6;
            partial[7][lane] += y;
            partial[8][lane] += x * y;
            partial[9][lane] += x2 * y;
            partial[10][lane] += x3 * y;
        }
    }
    FitSums s{};
    for (std::size_t k = 1; k < s.size(); ++k) {
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            s[k] += partial[k][lane];
        }
    }
    // The tail, one point at a time.
    for (; i < count; ++i) {
        const double x = points[i].x;
        const double y = points[i].y;
        const double x2 = x * x;
        const double x3 = x2 * x;
        s[1] += x;
        s[2] += x2;
        s[3] += x3;
        s[4] += x3 * x;
        s[5] += (x3 * x) * x;
        s[6] += ((x3 * x) * x) * x;
        s[7] += y;
        s[8] += x * y;
        s[9] += x2 * y;
        s[10] += x3 * y;
    }
    // n counts whole points: the sum of ones is exact, so it is the count.
    s[0] = static_cast<double>(count);
    return s;
}

}  // namespace zulbench
