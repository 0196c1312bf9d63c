// cmathx_certifiedRoots: every root with its proven disc, through the C++
// layer's certified_roots, into a caller's array of records.
#include <complex>
#include <cstddef>
#include <cstdint>
#include <span>

#include "c_boundary.hpp"

namespace {

// The unresolved case breaks out to the final return, so a value outside the three enumerators
// also becomes CMATHX_UNRESOLVED, the code that claims no proof.
std::int32_t enclosure_code(zul::Enclosure e) noexcept {
    switch (e) {
        case zul::Enclosure::isolated: return CMATHX_ISOLATED;
        case zul::Enclosure::cluster: return CMATHX_CLUSTER;
        case zul::Enclosure::unresolved: break;
    }
    return CMATHX_UNRESOLVED;
}

// Built like enclosure_code: undecided and any unlisted value share the final return, so neither
// can be reported as a proof of real or non-real.
std::int32_t realness_code(zul::Realness r) noexcept {
    switch (r) {
        case zul::Realness::real: return CMATHX_REAL;
        case zul::Realness::non_real: return CMATHX_NON_REAL;
        case zul::Realness::undecided: break;
    }
    return CMATHX_UNDECIDED;
}

}  // namespace

extern "C" ZULMTHX_API std::int32_t cmathx_certifiedRoots(const double* coefficients,
                                                          std::int32_t count, std::int32_t effort,
                                                          cmathx_certifiedRoot* roots,
                                                          std::int32_t capacity,
                                                          std::int32_t* rootCount,
                                                          std::int32_t* proven) {
    // Checked first because the count is written through this pointer before the capacity is
    // judged. The returns from here to the finiteness check leave *rootCount untouched.
    if (rootCount == nullptr) return ZUL_E_NULL;
    std::span<const double> c;
    const std::int32_t viewed = zul::extension::view_array(coefficients, count, c);
    if (viewed < 0) return viewed;
    if (capacity < 0 || (effort != CMATHX_EFFORT_QUICK && effort != CMATHX_EFFORT_THOROUGH)) {
        return ZUL_E_INVALID_ARGUMENT;
    }
    const zul::PolynomialView p = zul::highest_first(c);
    if (!p.is_finite()) return ZUL_E_NONFINITE;
    // Fewer than count roots: the count fits an int32_t.
    const auto needed = static_cast<std::int32_t>(zul::complex_root_count(p));
    *rootCount = needed;
    // The capacity is tested before the null buffer, so that a count query gets its answer. For
    // {1, -3, 2} with null roots and capacity 0, *rootCount is 2 and the status
    // ZUL_E_BUFFER_TOO_SMALL; with capacity 2 the same null gives ZUL_E_NULL.
    if (capacity < needed) return ZUL_E_BUFFER_TOO_SMALL;
    if (roots == nullptr && needed > 0) return ZUL_E_NULL;
    return zul::extension::guarded([&]() -> std::int32_t {
        const zul::Result<zul::CertifiedRoots> r = zul::certified_roots(
            p, effort == CMATHX_EFFORT_QUICK ? zul::Effort::quick : zul::Effort::thorough);
        // A failure returns before any record or *proven is written, while *rootCount keeps the
        // count stored above.
        if (!r) return r.error().status;
        // The capacity is not tested again here: the loop relies on certified_roots giving no more
        // roots than complex_root_count announced.
        for (std::size_t j = 0; j < r->roots.size(); ++j) {
            const zul::CertifiedRoot& root = r->roots[j];
            cmathx_certifiedRoot& out = roots[j];
            out.re = root.value.real();
            out.im = root.value.imag();
            out.radius = root.radius;
            out.relativeError = root.relative_error;
            out.enclosure = enclosure_code(root.enclosure);
            out.realness = realness_code(root.realness);
            // root.component is used as an index into the components only when the result is
            // proven.
            if (r->proven) {
                const zul::RootComponent& k = r->components[root.component];
                out.componentRe = k.centre.real();
                out.componentIm = k.centre.imag();
                out.componentRadius = k.radius;
                out.component = static_cast<std::int32_t>(root.component);
                out.componentRoots = static_cast<std::int32_t>(root.component_roots);
                out.componentHoldsRealRoot = k.holds_real_root ? 1 : 0;
            } else {
                // Without a proof the component fields fall back on the root's own value and
                // radius, and the index -1 keeps a caller from taking them for a real component.
                out.componentRe = out.re;
                out.componentIm = out.im;
                out.componentRadius = root.radius;
                out.component = -1;
                out.componentRoots = 0;
                out.componentHoldsRealRoot = 0;
            }
        }
        *rootCount = static_cast<std::int32_t>(r->roots.size());
        if (proven != nullptr) *proven = r->proven ? 1 : 0;
        // Passes on the success status, which may be positive, so callers should test for negative
        // values and not for non-zero ones.
        return r.status();
    });
}
