// Isolation of the real roots between critical points, and bisection on the
// order of the doubles in each bracket; see real_roots_by_isolation.hpp.
#include "roots/shared/real_roots_by_isolation.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "roots/shared/backward_error.hpp"
#include "roots/shared/power_of_two.hpp"
#include "roots/shared/root_condition.hpp"

namespace zulmthv::roots {

namespace {

constexpr double kLargest = 0x1.fffffffffffffp+1023;

// p at x, its terms scaled by one power of two: only the sign of value and
// its comparison with error are used, and both are the same for any power
// of two. Where the plain sum of the terms lies well inside the range
// (2^-500 to 2^500), Horner's rule on the coefficients as they are is that
// same evaluation times a power of two, step for step (no term it keeps is
// near the subnormals), without the ldexp of every coefficient: the
// bisection evaluates p some fifty times a bracket.
Evaluation at(const double* c, std::int32_t n, double x) noexcept {
    if (x == 0.0) {
        return Evaluation{c[n], 0.0, std::fabs(c[n])};
    }
    const Evaluation plain = hornerHighFirst(c, n, x);
    if (plain.size >= 0x1p-500 && plain.size <= 0x1p+500) {
        return plain;
    }
    return scaledEvaluation(c, n, x);
}

// The position of x in the order of the doubles, as an unsigned integer
// (-0 just below +0), and back.
std::uint64_t positionOf(double x) noexcept {
    std::uint64_t u = 0;
    std::memcpy(&u, &x, sizeof u);
    return (u >> 63) != 0 ? ~u : u | 0x8000000000000000ULL;
}

double atPosition(std::uint64_t k) noexcept {
    const std::uint64_t u = (k >> 63) != 0 ? k & 0x7fffffffffffffffULL : ~k;
    double x = 0.0;
    std::memcpy(&x, &u, sizeof x);
    return x;
}

// Which side of the order's middle every position of a bracket lies on:
// +0 and above (the double's bits are the position without its top bit),
// -0 and below (their complement), or either.
enum class Side { Either, Positive, Negative };

template <Side S>
double atPositionOn(std::uint64_t k) noexcept {
    if constexpr (S == Side::Either) {
        return atPosition(k);
    } else {
        const std::uint64_t u = S == Side::Positive ? k & 0x7fffffffffffffffULL : ~k;
        double x = 0.0;
        std::memcpy(&x, &u, sizeof x);
        return x;
    }
}

// sum |c_i| |x|^i as hornerHighFirst rounds it (the same operations).
double hornerSize(const double* c, std::int32_t n, double x) noexcept {
    const double ax = std::fabs(x);
    double size = std::fabs(c[0]);
    for (std::int32_t i = 1; i <= n; ++i) {
        size = ax * size + std::fabs(c[i]);
    }
    return size;
}

// Whether `at` takes the plain evaluation at every x in [lo, hi]: the size
// sum |c_i| |x|^i, as hornerHighFirst rounds it, never decreases with |x|
// (each of its steps is a product and a sum of non-negative values, and
// rounding keeps their order), so where it is within the plain range at the
// smallest and the largest |x| of the bracket it is within it everywhere
// between. A bracket across 0 has |c_n| for its smallest size (at 0 itself,
// `at` takes c_n without evaluating).
bool plainThroughout(const double* c, std::int32_t n, double lo, double hi) noexcept {
    const double sizeLo = hornerSize(c, n, lo);
    const double sizeHi = hornerSize(c, n, hi);
    const bool across = (lo < 0.0) != (hi < 0.0);
    const double smallest =
        across ? std::fabs(c[n]) : (std::fabs(lo) < std::fabs(hi) ? sizeLo : sizeHi);
    const double largest = std::fabs(lo) < std::fabs(hi) ? sizeHi : sizeLo;
    return smallest >= 0x1p-500 && largest <= 0x1p+500;
}

// An empty statement that the compiler may neither drop nor move into the
// other arm: in the bisection's choice of half it keeps a branch where a
// conditional move would chain every step to the previous one's value
// (some forty cycles each); a branch lets the processor start the next
// evaluation before the sign is known, right half the time.
inline void keepBranch() noexcept {
#if defined(__GNUC__)
    __asm__ volatile("");
#endif
}

// Two positions in the order of the doubles that the bisection ended on, or
// the one where p is exactly 0 (`exact`, in both).
struct Ends {
    std::uint64_t lo;
    std::uint64_t hi;
    bool exact;
};

// The bisection's steps where `at` takes the plain evaluation throughout:
// each midpoint's sign from Horner's value alone, formed as hornerHighFirst
// forms it (the same operations in the same order, so the same bits), its
// error bound and size left out, the degree fixed so that the coefficients
// stay in registers, and the side of the bracket's positions too. Where p is
// negative at the lower end the coefficients are negated: rounding to
// nearest is symmetric, so every value is negated exactly, and p is then
// positive below the root. At x = 0 that value is c_n (a zero of either sign
// where c_n is 0), as `at` takes it. The same signs, so the same steps; a
// value neither above nor below 0 ends the steps there, as before.
template <std::size_t N, Side S>
Ends plainSteps(const double* c, std::uint64_t kLo, std::uint64_t kHi, bool loPositive) noexcept {
    double k[N + 1];
    for (std::size_t i = 0; i <= N; ++i) {
        k[i] = loPositive ? c[i] : -c[i];
    }
    while (kHi - kLo > 1) {
        const std::uint64_t kMid = kLo + (kHi - kLo) / 2;
        const double x = atPositionOn<S>(kMid);
        double v = k[0];
        for (std::size_t i = 1; i <= N; ++i) {
            v = x * v + k[i];
        }
        if (v > 0.0) {
            kLo = kMid;
        } else if (v < 0.0) {
            keepBranch();
            kHi = kMid;
        } else {
            return Ends{kMid, kMid, true};
        }
    }
    return Ends{kLo, kHi, false};
}

// plainSteps for the degree n.
template <Side S>
Ends plainStepsOn(const double* c, std::int32_t n, std::uint64_t kLo, std::uint64_t kHi,
                  bool loPositive) noexcept {
    if (n == 4) {
        return plainSteps<4, S>(c, kLo, kHi, loPositive);
    }
    if (n == 3) {
        return plainSteps<3, S>(c, kLo, kHi, loPositive);
    }
    if (n == 2) {
        return plainSteps<2, S>(c, kLo, kHi, loPositive);
    }
    return plainSteps<1, S>(c, kLo, kHi, loPositive);
}

// The same steps with `at` deciding each sign (terms scaled where the
// plain sums leave the range).
Ends scaledSteps(const double* c, std::int32_t n, std::uint64_t kLo, std::uint64_t kHi,
                 int sLo) noexcept {
    while (kHi - kLo > 1) {
        const std::uint64_t kMid = kLo + (kHi - kLo) / 2;
        const double v = at(c, n, atPosition(kMid)).value;
        const int s = v > 0.0 ? 1 : (v < 0.0 ? -1 : 0);
        if (s == 0) {
            return Ends{kMid, kMid, true};
        }
        if (s == sLo) {
            kLo = kMid;
        } else {
            kHi = kMid;
        }
    }
    return Ends{kLo, kHi, false};
}

// The root in [lo, hi], where p has the signs sLo and -sLo at the ends.
double bisect(const double* c, std::int32_t n, double lo, double hi, int sLo) noexcept {
    const std::uint64_t kLo = positionOf(lo);
    const std::uint64_t kHi = positionOf(hi);
    const bool loPositive = sLo > 0;
    Ends ends{kLo, kHi, false};
    if (!plainThroughout(c, n, lo, hi)) {
        ends = scaledSteps(c, n, kLo, kHi, sLo);
    } else if ((kLo >> 63) != 0) {
        ends = plainStepsOn<Side::Positive>(c, n, kLo, kHi, loPositive);
    } else if ((kHi >> 63) == 0) {
        ends = plainStepsOn<Side::Negative>(c, n, kLo, kHi, loPositive);
    } else {
        ends = plainStepsOn<Side::Either>(c, n, kLo, kHi, loPositive);
    }
    if (ends.exact) {
        return atPosition(ends.lo);
    }
    const double a = atPosition(ends.lo);
    const double b = atPosition(ends.hi);
    return backwardError(c, n, a) <= backwardError(c, n, b) ? a : b;
}

// 2^e with e from Fujiwara's bound: every root has |x| below it.
double rootBound(const double* c, std::int32_t n) noexcept {
    const int lead = exponentOf(c[0]);
    int e = -1074;
    for (std::int32_t i = 1; i <= n; ++i) {
        if (c[i] != 0.0) {
            // |c_i / c_0| < 2^(t + 1), t = ilogb c_i - ilogb c_0 + 1; its
            // i-th root below 2^ceil((t + 1) / i), times 2 for the bound.
            const int t = exponentOf(c[i]) - lead + 2;
            const int r = t >= 0 ? (t + i - 1) / i : -((-t) / i);
            e = r + 1 > e ? r + 1 : e;
        }
    }
    return e > 1023 ? kLargest : timesPowerOfTwo(1.0, e);
}

// The distinct real roots of c (degree n) in ascending order.
std::int32_t criticalPoints(const double* c, std::int32_t n, double* out) noexcept;

std::int32_t isolate(const double* c, std::int32_t n, double* roots) noexcept {
    if (n == 1) {
        roots[0] = -c[1] / c[0];
        return 1;
    }
    // p' / 4, each coefficient scaled down by four first, so that it stays
    // in range (the scale changes no root, and no sign the bisection sees).
    // Where that would take the leading coefficient below the normal range
    // (a subnormal one beside large ones, which the finder passes as it is;
    // the closed forms pass monic polynomials), p' times the power of two
    // that puts the largest coefficient near 2^1016 instead, so that the
    // leading one keeps its bits.
    int shift = -2;
    if (std::fabs(c[0]) < 0x1p-1020) {
        int top = std::ilogb(c[0]);
        for (std::int32_t i = 1; i < n; ++i) {
            if (c[i] != 0.0) {
                top = std::max(top, std::ilogb(c[i]));
            }
        }
        shift = 1016 - top;
    }
    double d[4] = {};
    for (std::int32_t i = 0; i < n; ++i) {
        d[i] = timesPowerOfTwo(c[i], shift) * static_cast<double>(n - i);
    }
    if (d[0] == 0.0) {
        // Coefficients spread beyond what one double exponent holds: no
        // isolation (the callers keep what they have).
        return 0;
    }
    double points[6];
    const double bound = rootBound(c, n);
    std::int32_t m = 0;
    points[m++] = -bound;
    double crit[3];
    const std::int32_t k = criticalPoints(d, n - 1, crit);
    for (std::int32_t i = 0; i < k; ++i) {
        if (crit[i] > -bound && crit[i] < bound) {
            points[m++] = crit[i];
        }
    }
    points[m++] = bound;

    std::int32_t count = 0;
    // A bracket's upper end is the next one's lower end: evaluated once.
    Evaluation eNext{0.0, 0.0, 0.0};
    bool haveNext = false;
    for (std::int32_t i = 0; i + 1 < m; ++i) {
        const double lo = points[i];
        const double hi = points[i + 1];
        const Evaluation eLo = haveNext ? eNext : at(c, n, lo);
        haveNext = false;
        const bool loIsRoot = i > 0 && std::fabs(eLo.value) <= eLo.error;
        if (loIsRoot) {
            // A critical point where p vanishes within its rounding: a
            // double root.
            if (count + 2 <= n) {
                roots[count++] = lo;
                roots[count++] = lo;
            }
            continue;
        }
        const Evaluation eHi = at(c, n, hi);
        eNext = eHi;
        haveNext = true;
        const bool hiIsRoot = i + 2 < m && std::fabs(eHi.value) <= eHi.error;
        if (hiIsRoot) {
            continue;
        }
        const int sLo = eLo.value > 0.0 ? 1 : -1;
        const int sHi = eHi.value > 0.0 ? 1 : -1;
        if (sLo != sHi && count < n) {
            roots[count++] = bisect(c, n, lo, hi, sLo);
        }
    }
    return count;
}

std::int32_t criticalPoints(const double* c, std::int32_t n, double* out) noexcept {
    double all[4];
    const std::int32_t k = isolate(c, n, all);
    std::int32_t m = 0;
    for (std::int32_t i = 0; i < k; ++i) {
        if (m == 0 || all[i] != out[m - 1]) {
            out[m++] = all[i];
        }
    }
    return m;
}

}  // namespace

std::int32_t realRootsByIsolation(const double* c, std::int32_t n, double* roots) noexcept {
    return isolate(c, n, roots);
}

std::int32_t unsoundCount(const double* c, std::int32_t n, const double* values,
                          std::int32_t count) noexcept {
    std::int32_t unsound = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const double x = values[i];
        unsound += static_cast<std::int32_t>(!isSoundRoot(c, n, x) && !(std::fabs(x) < 0x1p-1022));
    }
    return unsound;
}

bool missesWellConditionedRoot(const double* c, std::int32_t n, const double* values,
                               std::int32_t count, const double* all,
                               std::int32_t allCount) noexcept {
    for (std::int32_t i = 0; i < allCount; ++i) {
        const double y = all[i];
        // A value given in `values` itself is listed, and one seen earlier in
        // `all` (a double root twice) has had its verdict: neither needs its
        // condition number.
        bool settled = false;
        for (std::int32_t j = 0; j < count; ++j) {
            settled = settled || values[j] == y;
        }
        for (std::int32_t j = 0; j < i; ++j) {
            settled = settled || all[j] == y;
        }
        if (settled) {
            continue;
        }
        const double condition = conditionNumber(c, n, y);
        if (!(condition < kWellConditioned)) {
            continue;
        }
        const double reach = 10.0 * condition * kSoundBound * std::fabs(y);
        bool listed = false;
        for (std::int32_t j = 0; j < count; ++j) {
            listed = listed || std::fabs(values[j] - y) <= reach;
        }
        if (!listed) {
            return true;
        }
    }
    return false;
}

}  // namespace zulmthv::roots
