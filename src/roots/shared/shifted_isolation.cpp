// Real roots by isolation after a Taylor shift; see shifted_isolation.hpp.
#include "roots/shared/shifted_isolation.hpp"

#include <cmath>
#include <cstdint>

#include "roots/shared/power_of_two.hpp"
#include "roots/shared/real_roots_by_isolation.hpp"

namespace zulmthv::roots {
namespace {

// A double-double number hi + lo, |lo| <= ulp(hi) / 2.
struct Double2 {
    double hi;
    double lo;
};

// a + b = s + e exactly (Knuth's two-sum).
Double2 twoSum(double a, double b) noexcept {
    const double s = a + b;
    const double bb = s - a;
    const double e = (a - (s - bb)) + (b - bb);
    return {s, e};
}

// a * b = p + e exactly (Dekker's product with Veltkamp's split; no fused
// operation, which the build keeps out). |a|, |b| well inside the range.
Double2 twoProduct(double a, double b) noexcept {
    constexpr double kSplit = 134217729.0;  // 2^27 + 1
    const double p = a * b;
    const double ta = kSplit * a;
    const double ah = ta - (ta - a);
    const double al = a - ah;
    const double tb = kSplit * b;
    const double bh = tb - (tb - b);
    const double bl = b - bh;
    const double e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
    return {p, e};
}

// x * c + y, c a double, in double-double.
Double2 multiplyAdd(Double2 x, double c, Double2 y) noexcept {
    const Double2 p = twoProduct(x.hi, c);
    const Double2 s = twoSum(p.hi, y.hi);
    const double tail = s.lo + ((p.lo + x.lo * c) + y.lo);
    const double hi = s.hi + tail;
    return {hi, tail - (hi - s.hi)};
}

}  // namespace

bool realRootsByIsolationFrom(const double* c, std::int32_t n, double centre, double* roots,
                              std::int32_t* count) noexcept {
    if (centre == 0.0 || !std::isfinite(centre) || n < 1 || n > 4) {
        return false;
    }
    int e = 0;
    const double scaledCentre = std::frexp(centre, &e);
    // p(2^e y) / 2^(e n) / c[0]: coefficient i times 2^(-e i) / c[0].
    Double2 q[5];
    for (std::int32_t i = 0; i <= n; ++i) {
        const double v = timesPowerOfTwo(c[i] / c[0], -e * i);
        if (!std::isfinite(v) || (v != 0.0 && std::fabs(v) < 0x1p-900) ||
            std::fabs(v) > 0x1p+900) {
            return false;
        }
        q[i] = {v, 0.0};
    }
    // Taylor shift: after pass k, q[n - k] is the coefficient of t^k.
    for (std::int32_t k = 0; k < n; ++k) {
        for (std::int32_t i = 1; i <= n - k; ++i) {
            q[i] = multiplyAdd(q[i - 1], scaledCentre, q[i]);
        }
    }
    double shifted[5];
    for (std::int32_t i = 0; i <= n; ++i) {
        shifted[i] = q[i].hi;
    }
    double t[4];
    const std::int32_t found = realRootsByIsolation(shifted, n, t);
    for (std::int32_t i = 0; i < found; ++i) {
        roots[i] = timesPowerOfTwo(scaledCentre + t[i], e);
    }
    *count = found;
    return true;
}

}  // namespace zulmthv::roots
