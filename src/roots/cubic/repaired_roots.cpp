// The cubic's repair: the roots by deflation (roots/cubic/by_deflation.hpp)
// of the exactly scaled cubic (roots/cubic/scaling.hpp), scaled back.
//
// The check flags values for one of two reasons, and the repair replaces
// them only where it does better:
//   a value is not a sound root   replaced when fewer of the repaired roots
//                                 are unsound (none, unless a root lies
//                                 beyond the range of double or below its
//                                 normal range)
//   a real root may be missing    (the values themselves sound) replaced only
//                                 when the repair finds a real root that the
//                                 values leave out and that is well
//                                 conditioned: more distinct roots, one of
//                                 them of condition below 1e8. A close pair
//                                 whose roots are ill conditioned may be given
//                                 either way, so the values stay.
//
// Special cases:
//   a, b or c NaN or infinite     the values stay (their documented form)
//   coefficients too far apart    one scaling cannot keep them all in range
//                                 (a = 1e305, b = 4, c = -0.9): the roots
//                                 beside the largest sound repaired root, on
//                                 the coefficients as they are, where fewer
//                                 of those are unsound
//   a root beyond the range       2^k y overflows or underflows, the repaired
//                                 root is not sound either: the values stay
//                                 unless the other repaired roots do better
//   still unsound or incomplete   (roots over more decades than one scaling
//                                 holds, x^3 + 2e-306 x^2 + 4e301 x + 3) the
//                                 isolated roots (roots/shared/real_roots_
//                                 by_isolation.hpp) in the solver's order,
//                                 where fewer of them are unsound, or as few
//                                 and a well-conditioned root is among them
//                                 that the result leaves out; a subnormal root
//                                 counts as reportable there (outside the
//                                 guarantee, it is given as the double the
//                                 isolation ends on, not as a duplicate)
#include "roots/cubic/repaired_roots.hpp"

#include <cmath>

#include "roots/cubic/by_deflation.hpp"
#include "roots/cubic/scaling.hpp"
#include "roots/cubic/soundness.hpp"
#include "roots/shared/backward_error.hpp"
#include "roots/shared/double_root_check.hpp"
#include "roots/shared/real_roots_by_isolation.hpp"
#include "roots/shared/root_condition.hpp"

namespace zulmthv::cubic {

namespace {

int unsoundValues(double a, double b, double c, const Roots& r) noexcept {
    const double p[4] = {1.0, a, b, c};
    int unsound = 0;
    for (std::int32_t i = 0; i < r.count; ++i) {
        unsound += static_cast<int>(!roots::isSoundRoot(p, 3, r.values[i]));
    }
    return unsound;
}

// r's values times 2^-k, on the scaled cubic.
Roots scaledBack(const Roots& r, int k) noexcept {
    Roots out = r;
    for (std::int32_t i = 0; i < out.count; ++i) {
        out.values[i] = std::ldexp(r.values[i], -k);
    }
    return out;
}

// rootsBesideAnchor from the largest sound value of r; r itself if none is.
Roots besideLargestSound(double a, double b, double c, const Roots& r,
                         std::int32_t writtenCount) noexcept {
    const double p[4] = {1.0, a, b, c};
    double anchor = 0.0;
    bool found = false;
    for (std::int32_t i = 0; i < r.count; ++i) {
        if (roots::isSoundRoot(p, 3, r.values[i]) &&
            (!found || std::fabs(r.values[i]) > std::fabs(anchor))) {
            anchor = r.values[i];
            found = true;
        }
    }
    return found ? rootsBesideAnchor(a, b, c, anchor, writtenCount) : r;
}

std::int32_t distinctCount(const Roots& r) noexcept {
    if (r.count == 1) {
        return 1;
    }
    return r.values[1] == r.values[2] ? 2 : 3;
}

// Whether some root of the repair is well conditioned and absent from
// `written`: no written value within the error that a backward error of
// kSoundBound allows it (ten times its condition times kSoundBound,
// relative). Measured on the scaled cubic p, x = 2^k y.
bool findsAWellConditionedRoot(const double* p, int k, const Roots& scaled,
                               const Roots& written) noexcept {
    for (std::int32_t i = 0; i < scaled.count; ++i) {
        const double y = scaled.values[i];
        const double condition = roots::conditionNumber(p, 3, y);
        // The isolation's limit, so that both repairs count the same roots
        // as missing. Here it has decided no result met so far (lowered to
        // 1e7, none of 2.6 million cubics moved: close pairs beside far
        // roots, near-triple clusters, coefficients over 10^+-110): a written
        // value the soundness test passes lies within about its condition
        // times the bound of its root, inside the reach, so a root is missing
        // only where no value was written near it, a near-double pair taken
        // for a complex one, and the pairs that close had conditions above
        // 1e8.
        if (!(condition < roots::kWellConditioned)) {
            continue;
        }
        const double reach = 10.0 * condition * roots::kSoundBound * std::fabs(y);
        bool listed = false;
        for (std::int32_t j = 0; j < written.count; ++j) {
            listed = listed || std::fabs(std::ldexp(written.values[j], -k) - y) <= reach;
        }
        if (!listed) {
            return true;
        }
    }
    return false;
}

// The isolated roots in the solver's order: three distinct ones smallest,
// largest, middle; a double root after the simple one; count 0 when the
// isolation gives a count the cubic cannot have.
Roots isolatedRoots(const double* p) noexcept {
    double r[3];
    const std::int32_t n = roots::realRootsByIsolation(p, 3, r);
    if (n == 1) {
        return Roots{1, {r[0], r[0], r[0]}};
    }
    if (n != 3) {
        return Roots{0, {0.0, 0.0, 0.0}};
    }
    if (r[0] == r[1]) {
        return Roots{3, {r[2], r[0], r[0]}};
    }
    if (r[1] == r[2]) {
        return Roots{3, {r[0], r[1], r[1]}};
    }
    return Roots{3, {r[0], r[2], r[1]}};
}

// The last resort over `best`, the repair's result so far: the isolated
// roots where they measure better.
Roots lastResort(double a, double b, double c, const Roots& best) noexcept {
    const double p[4] = {1.0, a, b, c};
    // A value given twice that its derivatives say is no double root may
    // stand for a lost one (roots/shared/double_root_check.hpp).
    const bool repeated = best.count == 3 && best.values[1] == best.values[2] &&
                          roots::repeatsADoubtfulValue(p, 3, best.values, 3);
    if (unsoundValues(a, b, c, best) == 0 && !repeated) {
        return best;  // sound, and no double root that may stand for a lost one
    }
    const std::int32_t unsoundBest = roots::unsoundCount(p, 3, best.values, best.count);
    const Roots isolated = isolatedRoots(p);
    if (isolated.count == 0) {
        return best;
    }
    const std::int32_t unsoundIsolated =
        roots::unsoundCount(p, 3, isolated.values, isolated.count);
    if (unsoundIsolated < unsoundBest ||
        (unsoundIsolated == unsoundBest &&
         roots::missesWellConditionedRoot(p, 3, best.values, best.count, isolated.values,
                                          isolated.count))) {
        return isolated;
    }
    return best;
}

// The repair by scaling and deflation, or the written values.
Roots decided(double a, double b, double c, const Roots& written) noexcept {
    const int k = scaleExponent(a, b, c);
    const double sa = std::ldexp(a, -k);
    const double sb = std::ldexp(b, -2 * k);
    const double sc = std::ldexp(c, -3 * k);
    Roots starts = written;
    for (std::int32_t i = 0; i < starts.count; ++i) {
        starts.values[i] = std::ldexp(written.values[i], -k);
    }
    const Roots scaled = rootsByDeflation(sa, sb, sc, starts, written.count);

    Roots repaired = scaled;
    for (std::int32_t i = 0; i < repaired.count; ++i) {
        repaired.values[i] = std::ldexp(scaled.values[i], k);
    }
    int unsoundRepaired = unsoundValues(a, b, c, repaired);
    if (unsoundRepaired != 0) {
        // Coefficients too far apart for one scaling: the roots beside the
        // largest sound one, on the coefficients as they are.
        const Roots beside = besideLargestSound(a, b, c, repaired, written.count);
        const int unsoundBeside = unsoundValues(a, b, c, beside);
        if (unsoundBeside < unsoundRepaired) {
            repaired = beside;
            unsoundRepaired = unsoundBeside;
        }
    }
    const int unsoundWritten = unsoundValues(a, b, c, written);
    if (unsoundRepaired != 0 || unsoundWritten != 0) {
        return unsoundRepaired < unsoundWritten ? repaired : written;
    }
    const double p[4] = {1.0, sa, sb, sc};
    if (distinctCount(repaired) > distinctCount(written) &&
        findsAWellConditionedRoot(p, k, scaledBack(repaired, k), written)) {
        return repaired;
    }
    return written;
}

}  // namespace

Roots repairedRoots(double a, double b, double c, const Roots& written) noexcept {
    if (!(std::isfinite(a) && std::isfinite(b) && std::isfinite(c))) {
        return written;
    }
    return lastResort(a, b, c, decided(a, b, c, written));
}

}  // namespace zulmthv::cubic
