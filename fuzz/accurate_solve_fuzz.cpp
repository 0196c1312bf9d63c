// Fuzz harness: zul::accurate::solve_quadratic, solve_cubic, solve_quartic
// and solve.
//
// Invariants: a non-finite coefficient gives ZUL_E_NONFINITE, a constant
// (every coefficient but the last zero) CMATH_E_SINGULAR, solve with no or
// more than five coefficients ZUL_E_INVALID_ARGUMENT, anything else
// succeeds; the three fixed-degree calls give the bits of solve on the same
// coefficients; the roots are finite, strictly ascending, each of
// multiplicity 1 to 4, and the multiplicities sum to at most the degree
// left once zero leading coefficients are dropped; exact zero low
// coefficients give the root 0 with their count; every root has a backward
// error |p(x)| / sum |c_i| |x|^i (long double) of at most 2^-50 where no
// term c_i x^i of the sum is beyond double's range and the root itself did
// not underflow (Fujiwara's bound allows a root below 2^-1000; an
// overflowing root, allowed by the bound, may be infinite, and an
// underflowed one may stand as a second 0); every multiple root passes the
// coincidence test at its value (p and its first k - 1 derivatives within
// their tolerances there); and no real root is
// missing: wherever p has proven opposite signs at two consecutive points of
// a scan (the reported roots and the real parts of the companion finder's
// roots, each +- a little, and the Cauchy bound), a reported root lies
// between them, widened by how far its backward error lets a root of p be
// (2^-49 sum |c_i| |x|^i / |p'(x)|, and 2^-9 |x| for a merged multiple
// root, whose run of roots the coincidence test spreads that far).
//
// Inputs: a degree 0 to 4 with possibly zero leading coefficients, from
// hostile numbers, moderate magnitudes with zeros, or (one input in two)
// multiplied out from roots with clusters, repeats and near-axis pairs.
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "polynomial_checks.hpp"
#include "root_polynomials.hpp"
#include "zulmthv142_x64.hpp"

namespace {

using zul::fuzz::bits;
using zul::fuzz::Wide;

constexpr double kPromise = 0x1p-50;

bool sameRoots(const zul::Result<zul::accurate::Roots>& a, const zul::Result<zul::accurate::Roots>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return a.error().status == b.error().status;
    if (a->size() != b->size()) return false;
    for (std::size_t i = 0; i < a->size(); ++i) {
        if (bits((*a)[i].value) != bits((*b)[i].value) || (*a)[i].multiplicity != (*b)[i].multiplicity) {
            return false;
        }
    }
    return true;
}

// Every term |c_i x^i| within double's normal range (or zero): where the
// promise holds.
bool termsInRange(const std::vector<double>& c, double x) {
    const Wide ax = std::fabs(static_cast<Wide>(x));
    Wide power = 1.0L;
    for (std::size_t k = c.size(); k-- > 0;) {
        const Wide term = std::fabs(static_cast<Wide>(c[k])) * power;
        if (term != 0.0L && !(term >= 0x1p-1022L && term <= 0x1p1023L)) return false;
        power *= ax;
    }
    return true;
}

// How far from x a root of p can be when x has backward error 2^-50: to
// first order 2^-50 sum |c_i| |x|^i / |p'(x)|, doubled; for a merged multiple
// root the run the coincidence test gathers, 2^-9 |x|, at least.
Wide uncertainty(const std::vector<double>& c, const zul::accurate::Root& r) {
    const Wide x = static_cast<Wide>(r.value);
    Wide p = 0.0L, d = 0.0L, s = 0.0L;
    for (double ck : c) {
        d = d * x + p;
        p = p * x + static_cast<Wide>(ck);
        s = s * std::fabs(x) + std::fabs(static_cast<Wide>(ck));
    }
    Wide radius = 2.0L * 0x1p-50L * s / std::fabs(d);
    if (r.multiplicity > 1) radius = std::max(radius, 0x1p-9L * std::fabs(x));
    // And the double grid's spacing at the bottom of the range.
    return std::isnan(radius) ? std::numeric_limits<Wide>::infinity() : radius + 0x1p-1074L;
}

// The coincidence test the mode documents, at a root it reports with
// multiplicity k > 1: |p^(j)(x) / j!| within 2^-50 16^j sum_i C(i, j) |c_i|
// |x|^(i-j) for every j < k (twice that here, for the two evaluations'
// rounding; c highest power first).
bool coincides(const std::vector<double>& c, double x, std::int32_t k) {
    const std::size_t n = c.size() - 1;
    std::vector<Wide> t(c.rbegin(), c.rend());
    std::vector<Wide> b;
    for (Wide ti : t) b.push_back(std::fabs(ti));
    const Wide wx = static_cast<Wide>(x);
    for (std::size_t j = 0; j < static_cast<std::size_t>(k); ++j) {
        for (std::size_t i = n; i-- > j;) {
            t[i] += wx * t[i + 1];
            b[i] += std::fabs(wx) * b[i + 1];
        }
    }
    Wide tolerance = 2.0L * 0x1p-50L;
    for (std::size_t j = 0; j < static_cast<std::size_t>(k); ++j, tolerance *= 16.0L) {
        if (!(std::fabs(t[j]) <= tolerance * b[j])) return false;
    }
    return true;
}

[[noreturn]] void fail(const std::vector<double>& c, const zul::accurate::Roots& roots, const char* what) {
    zul::fuzz::describePolynomial("zul::accurate::solve", c);
    for (const zul::accurate::Root& r : roots) {
        std::fprintf(stderr, "  root %a (%.17g) x%d\n", r.value, r.value, static_cast<int>(r.multiplicity));
    }
    zul::fuzz::violated(what, __FILE__, __LINE__);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zul::fuzz;
    FuzzInput in(data, size);
    const std::uint8_t mode = in.byte();
    std::vector<double> c;
    if (mode % 2U == 0) {
        c = polynomialFromRoots(in, in.count(1, 4));
    } else {
        const std::int32_t count = in.count(0, 6);
        for (std::int32_t i = 0; i < count; ++i) {
            c.push_back(mode % 4U == 1 ? in.number()
                                       : (in.byte() % 4U == 0 ? 0.0 : moderateNumber(in, -40, 40)));
        }
    }
    // Leading zeros, or zero low coefficients (exact zero roots).
    if (c.size() < 5 && in.byte() % 4U == 0) c = withLeadingZero(c, (in.byte() & 1U) != 0 ? -0.0 : 0.0);
    if (c.size() < 5 && in.byte() % 4U == 0) c.push_back(0.0);

    const zul::Result<zul::accurate::Roots> got = zul::accurate::solve(zul::highest_first(c));
    if (c.empty() || c.size() > 5) {
        ZUL_FUZZ_CHECK(!got && got.error().status == ZUL_E_INVALID_ARGUMENT);
        checkBalanced();
        return 0;
    }
    switch (c.size()) {
        case 3: ZUL_FUZZ_CHECK(sameRoots(got, zul::accurate::solve_quadratic(c[0], c[1], c[2]))); break;
        case 4: ZUL_FUZZ_CHECK(sameRoots(got, zul::accurate::solve_cubic(c[0], c[1], c[2], c[3]))); break;
        case 5:
            ZUL_FUZZ_CHECK(sameRoots(got, zul::accurate::solve_quartic(c[0], c[1], c[2], c[3], c[4])));
            break;
        default: break;
    }
    bool finite = true;
    for (double v : c) finite = finite && std::isfinite(v);
    const std::vector<double> p = withoutLeadingZeros(c);
    if (!finite) {
        ZUL_FUZZ_CHECK(!got && got.error().status == ZUL_E_NONFINITE);
        checkBalanced();
        return 0;
    }
    if (p.size() <= 1) {
        ZUL_FUZZ_CHECK(!got && got.error().status == CMATH_E_SINGULAR);
        checkBalanced();
        return 0;
    }
    const std::int32_t degree = static_cast<std::int32_t>(p.size()) - 1;
    std::int32_t zeroRoots = 0;
    while (zeroRoots < degree && p[p.size() - 1 - static_cast<std::size_t>(zeroRoots)] == 0.0) ++zeroRoots;

    // Where p may have a root beyond double's range (Fujiwara's bounds on
    // the largest and, through the reversed polynomial, the smallest root
    // modulus), an overflowed root may come back infinite and an
    // underflowed one as 0, beside an exact zero root too.
    const std::vector<double> nonzeroLow(p.begin(), p.end() - zeroRoots);
    const std::vector<double> reversed(nonzeroLow.rbegin(), nonzeroLow.rend());
    const bool mayOverflow = fujiwaraBound(p) > 0x1p1020L;
    const bool mayUnderflow = reversed.size() > 1 && 1.0L / fujiwaraBound(reversed) < 0x1p-1000L;

    // The call declines (ZUL_E_UNRELIABLE) only where a root may lie below
    // double's normal range; anything else succeeds.
    if (!got) {
        if (got.error().status == ZUL_E_UNRELIABLE && mayUnderflow) {
            checkBalanced();
            return 0;
        }
        describePolynomial("zul::accurate::solve", c);
        std::fprintf(stderr, "status %d\n", static_cast<int>(got.error().status));
        ZUL_FUZZ_CHECK(got.has_value());
    }
    const zul::accurate::Roots& roots = *got;

    if (roots.count() > degree) fail(c, roots, "multiplicities sum to at most the degree");
    bool sawZero = false;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const zul::accurate::Root r = roots[i];
        if (r.multiplicity < 1 || r.multiplicity > 4) fail(c, roots, "a multiplicity of 1 to 4");
        if (!std::isfinite(r.value) && !(std::isinf(r.value) && mayOverflow)) fail(c, roots, "a finite root");
        if (i > 0 && !(roots[i - 1].value < r.value) && !(r.value == 0.0 && mayUnderflow)) {
            fail(c, roots, "roots strictly ascending");
        }
        if (r.value == 0.0 && zeroRoots > 0) {
            sawZero = true;
            if (r.multiplicity < zeroRoots || (r.multiplicity > zeroRoots && !mayUnderflow)) {
                fail(c, roots, "zero root with the count of zero coefficients");
            }
        }
        // A root that underflowed (0 or subnormal where p has a root that
        // small) is outside the promise, as is one beyond the terms' range.
        const bool underflowed = std::fabs(r.value) < 0x1p-1022 && mayUnderflow;
        if (!underflowed && termsInRange(p, r.value)) {
            const double beta = wideBackwardError(p, {r.value, 0.0});
            if (beta >= 0.0 && !(beta <= kPromise)) {
                std::fprintf(stderr, "root %a: backward error %g above %g\n", r.value, beta, kPromise);
                fail(c, roots, "backward error within 2^-50");
            }
            if (r.multiplicity > 1 && r.value != 0.0 && !coincides(p, r.value, r.multiplicity)) {
                fail(c, roots, "a multiple root passes the coincidence test");
            }
        }
    }
    if (zeroRoots > 0 && !sawZero) fail(c, roots, "exact zero root reported");

    // The scan: reported roots and the companion finder's near-real ones.
    std::vector<Wide> points;
    const auto around = [&](double x, Wide relative) {
        const Wide d = relative * std::fabs(static_cast<Wide>(x)) + 0x1p-1070L;
        points.push_back(static_cast<Wide>(x) - d);
        points.push_back(static_cast<Wide>(x) + d);
    };
    for (const zul::accurate::Root& r : roots) {
        around(r.value, 0x1p-40L);
        const Wide w = uncertainty(p, r);
        if (std::isfinite(w)) {
            points.push_back(static_cast<Wide>(r.value) - 2.0L * w);
            points.push_back(static_cast<Wide>(r.value) + 2.0L * w);
        }
    }
    const zul::Result<std::vector<std::complex<double>>> other = zul::complex_roots(zul::highest_first(p));
    if (other) {
        for (std::complex<double> z : *other) {
            if (std::fabs(z.imag()) <= 1e-3 * std::fabs(z.real())) {
                around(z.real(), 0x1p-20L);
                around(z.real(), 0x1p-40L);
            }
        }
    }
    const auto explained = [&](Wide lo, Wide hi) {
        for (const zul::accurate::Root& r : roots) {
            const Wide x = static_cast<Wide>(r.value);
            // An overflowed root stands for one beyond double's range.
            if (std::isinf(r.value)) {
                const Wide top = static_cast<Wide>(std::numeric_limits<double>::max());
                if (r.value < 0 ? lo <= -top : hi >= top) return true;
                continue;
            }
            const Wide widen = uncertainty(p, r);
            if (x + widen >= lo && x - widen <= hi) return true;
        }
        return false;
    };
    Wide lo = 0.0L;
    Wide hi = 0.0L;
    if (!everySignChangeExplained(p, points, explained, lo, hi)) {
        std::fprintf(stderr, "p changes sign in [%La, %La] (%.17Lg, %.17Lg) with no root reported there\n", lo,
                     hi, lo, hi);
        fail(c, roots, "no real root missing");
    }
    checkBalanced();
    return 0;
}
