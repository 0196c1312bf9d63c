// Fuzz harness: zul::certified_roots, with the finder's roots and with the
// caller's approximations.
//
// Invariants: a non-finite coefficient gives ZUL_E_NONFINITE, the zero
// polynomial or a wrong number of approximations ZUL_E_INVALID_ARGUMENT; on
// success there is one root per root of p once zero leading coefficients are
// dropped; unproven, every root is unresolved with no component; proven,
// each root's component holds as many roots as its multiplicity says (so
// the multiplicities add up to the degree), an isolated root is alone in its
// component with relative error radius / |value|, a non-real root's disc
// clears the real axis, a real-by-proof root's symmetric disc (re-centred at
// Re z, widened by |Im z|) has p of proven opposite signs at its two real
// ends wherever both signs are proven, and no real root lies outside the
// discs: wherever p has proven opposite signs at two consecutive points of
// a scan (the discs' real ends, the real roots of the accurate mode for a
// degree up to four +- a little, the Cauchy bound), some disc meets the
// segment between them.
//
// Inputs: a degree up to 16 with possibly zero leading or low
// coefficients, from hostile numbers, moderate magnitudes, or (one input in
// two) multiplied out from roots with clusters, repeats and near-axis
// pairs; the effort; and one input in four the approximations from the
// input (the finder's roots moved, or any numbers, non-finite ones too).
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "polynomial_checks.hpp"
#include "root_polynomials.hpp"
#include "zulmthv142_x64.hpp"

namespace {

using zul::fuzz::Wide;

constexpr std::int32_t kMaxDegree = 16;

[[noreturn]] void fail(const std::vector<double>& c, const zul::CertifiedRoots& r, const char* what) {
    zul::fuzz::describePolynomial("zul::certified_roots", c);
    std::fprintf(stderr, "proven %d\n", r.proven ? 1 : 0);
    for (const zul::CertifiedRoot& x : r.roots) {
        std::fprintf(stderr, "  %a %+a i radius %a component %zu (%zu) enclosure %d realness %d\n",
                     x.value.real(), x.value.imag(), x.radius, x.component, x.component_roots,
                     static_cast<int>(x.enclosure), static_cast<int>(x.realness));
    }
    zul::fuzz::violated(what, __FILE__, __LINE__);
}

// Whether disc (z, r) meets the real segment [lo, hi].
bool meetsSegment(std::complex<double> z, double r, Wide lo, Wide hi) {
    const Wide x = static_cast<Wide>(z.real());
    const Wide dx = x < lo ? lo - x : (x > hi ? x - hi : 0.0L);
    const Wide d = std::hypot(dx, static_cast<Wide>(z.imag()));
    return d <= static_cast<Wide>(r) * (1.0L + 0x1p-40L);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zul::fuzz;
    FuzzInput in(data, size);
    const std::uint8_t mode = in.byte();
    std::vector<double> c;
    if (mode % 2U == 0) {
        c = polynomialFromRoots(in, in.count(1, kMaxDegree));
    } else {
        const std::int32_t count = in.count(0, kMaxDegree + 1);
        for (std::int32_t i = 0; i < count; ++i) {
            c.push_back(mode % 4U == 1 ? in.number()
                                       : (in.byte() % 4U == 0 ? 0.0 : moderateNumber(in, -40, 40)));
        }
    }
    if (in.byte() % 4U == 0) c = withLeadingZero(c, (in.byte() & 1U) != 0 ? -0.0 : 0.0);
    if (in.byte() % 4U == 0) c.push_back(0.0);
    const zul::Effort effort = (in.byte() & 1U) != 0 ? zul::Effort::quick : zul::Effort::thorough;
    const bool ownApproximations = in.byte() % 4U == 0;

    bool finite = true;
    for (double v : c) finite = finite && std::isfinite(v);
    const std::vector<double> p = withoutLeadingZeros(c);
    const std::size_t degree = p.empty() ? 0 : p.size() - 1;
    const bool zero = p.empty();

    zul::Result<zul::CertifiedRoots> got = zul::Error{ZUL_E_UNRELIABLE};
    if (ownApproximations) {
        std::vector<std::complex<double>> z;
        const zul::Result<std::vector<std::complex<double>>> found = zul::complex_roots(zul::highest_first(c));
        const bool any = in.byte() % 2U == 0 || !found;
        const std::size_t wanted = degree + (in.byte() % 16U == 0 ? 1 : 0);  // sometimes one too many
        for (std::size_t i = 0; i < wanted; ++i) {
            if (any || i >= found->size()) {
                z.emplace_back(in.number(), (in.byte() & 1U) != 0 ? 0.0 : in.number());
            } else {
                const std::complex<double> w = (*found)[i];
                const double move = std::ldexp(static_cast<double>(in.byte()) - 128.0, -in.count(20, 60));
                z.emplace_back(w.real() * (1.0 + move), w.imag() * (1.0 - move));
            }
        }
        got = zul::certified_roots(zul::highest_first(c), z, effort);
        if (finite && !zero && wanted != degree) {
            ZUL_FUZZ_CHECK(!got && got.error().status == ZUL_E_INVALID_ARGUMENT);
            checkBalanced();
            return 0;
        }
    } else {
        got = zul::certified_roots(zul::highest_first(c), effort);
    }

    if (!finite) {
        ZUL_FUZZ_CHECK(!got && got.error().status == ZUL_E_NONFINITE);
        checkBalanced();
        return 0;
    }
    if (zero) {
        ZUL_FUZZ_CHECK(!got && got.error().status == ZUL_E_INVALID_ARGUMENT);
        checkBalanced();
        return 0;
    }
    if (!got) {
        // The finder's failures pass through; the arguments were valid.
        const std::int32_t status = got.error().status;
        ZUL_FUZZ_CHECK(status != ZUL_E_NONFINITE && status != ZUL_E_INVALID_ARGUMENT);
        checkBalanced();
        return 0;
    }
    const zul::CertifiedRoots& r = *got;
    if (r.roots.size() != degree) fail(c, r, "one root per degree");
    if (!r.proven) {
        for (const zul::CertifiedRoot& x : r.roots) {
            if (x.enclosure != zul::Enclosure::unresolved) fail(c, r, "unproven: every root unresolved");
        }
        checkBalanced();
        return 0;
    }

    std::vector<std::size_t> members(r.components.size(), 0);
    for (const zul::CertifiedRoot& x : r.roots) {
        if (x.enclosure == zul::Enclosure::unresolved) fail(c, r, "proven: no root unresolved");
        if (x.component >= r.components.size()) fail(c, r, "a root's component exists");
        ++members[x.component];
        const zul::RootComponent& k = r.components[x.component];
        if (x.component_roots != k.multiplicity) fail(c, r, "component_roots is its multiplicity");
        if ((x.enclosure == zul::Enclosure::isolated) != (k.multiplicity == 1)) {
            fail(c, r, "isolated exactly when alone in its component");
        }
        if (!(x.radius >= 0.0)) fail(c, r, "a bounded disc");
        if (x.enclosure == zul::Enclosure::isolated && std::abs(x.value) > 0.0) {
            const double expected = x.radius / std::abs(x.value);
            if (!(x.relative_error == expected ||
                  std::fabs(x.relative_error - expected) <= 1e-12 * x.relative_error)) {
                fail(c, r, "relative error radius / |value|");
            }
        }
        if (x.realness == zul::Realness::non_real && !(std::fabs(x.value.imag()) > x.radius)) {
            fail(c, r, "a non-real root's disc clears the axis");
        }
        if (x.realness == zul::Realness::real) {
            // Real by proof: isolated, or an exact zero root (radius 0).
            const bool exactZero = x.radius == 0.0 && x.value == 0.0;
            if (x.enclosure != zul::Enclosure::isolated && !exactZero) {
                fail(c, r, "real by proof only when isolated or an exact zero");
            }
            const Wide half = static_cast<Wide>(x.radius) + std::fabs(static_cast<Wide>(x.value.imag()));
            const Wide lo = static_cast<Wide>(x.value.real()) - half;
            const Wide hi = static_cast<Wide>(x.value.real()) + half;
            const int s1 = provenSign(p, lo);
            const int s2 = provenSign(p, hi);
            if (s1 != 0 && s2 != 0 && s1 == s2) {
                std::fprintf(stderr, "p has sign %d at %La and at %La\n", s1, lo, hi);
                fail(c, r, "a real root's disc holds a sign change");
            }
        }
    }
    for (std::size_t k = 0; k < r.components.size(); ++k) {
        if (members[k] != r.components[k].multiplicity) fail(c, r, "a component holds its multiplicity");
    }

    // No real root outside the discs.
    std::vector<Wide> points;
    for (const zul::CertifiedRoot& x : r.roots) {
        const Wide d = static_cast<Wide>(x.radius) * (1.0L + 0x1p-30L) + 0x1p-1070L;
        points.push_back(static_cast<Wide>(x.value.real()) - d);
        points.push_back(static_cast<Wide>(x.value.real()) + d);
    }
    zul::Result<zul::accurate::Roots> accurate = zul::Error{ZUL_E_UNRELIABLE};
    if (p.size() <= 5) {
        accurate = zul::accurate::solve(zul::highest_first(p));
        if (accurate) {
            for (const zul::accurate::Root& a : *accurate) {
                const Wide d = 0x1p-40L * std::fabs(static_cast<Wide>(a.value)) + 0x1p-1070L;
                points.push_back(static_cast<Wide>(a.value) - d);
                points.push_back(static_cast<Wide>(a.value) + d);
            }
        }
    }
    const auto explained = [&](Wide lo, Wide hi) {
        for (const zul::CertifiedRoot& x : r.roots) {
            if (meetsSegment(x.value, x.radius, lo, hi)) return true;
        }
        return false;
    };
    Wide lo = 0.0L;
    Wide hi = 0.0L;
    if (!everySignChangeExplained(p, points, explained, lo, hi)) {
        std::fprintf(stderr, "p changes sign in [%La, %La] and no disc meets it\n", lo, hi);
        if (accurate) {
            for (const zul::accurate::Root& a : *accurate) std::fprintf(stderr, "accurate root %a\n", a.value);
        }
        fail(c, r, "every real root inside a disc");
    }
    checkBalanced();
    return 0;
}
