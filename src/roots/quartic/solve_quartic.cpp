// cmath_solveQuartic: real roots of x^4 + a*x^3 + b*x^2 + c*x + d = 0.
//
// Ferrari's steps (roots/quartic/ferrari.cpp) give the result; a check then
// decides whether it is sound, and only when it is not is it replaced by the
// roots of two quadratic factors refined by Newton's method
// (roots/quartic/factor_newton.cpp).
//
// The check, on the roots Ferrari's steps appended (at most four, kept in
// the output's copy, so no further vector call is made):
//   - every root has a backward error |p(x)| / sum |c_i| |x|^i of at most
//     1e-10, with the rounding of its evaluation counted against it
//     (roots/shared/backward_error.hpp);
//   - fewer than four roots: the count of distinct real roots, from the
//     number of real resolvent roots and two invariants
//     (roots/quartic/root_count.hpp), is not larger; where the invariants
//     are out of range, or where the roots cluster so that the invariants'
//     signs are rounding, the count is unknown and any result with fewer
//     than four roots is looked at again; where two roots were found and
//     the factor they leave is near a double root (not one to rounding),
//     the count's one-root resolvent verdict may be rounding too, and the
//     result is looked at again (roots/quartic/root_count.hpp,
//     leavesANearlyRealPair);
//   - no value is given more than once without being a root that many
//     times over (its derivatives negligible,
//     roots/shared/double_root_check.hpp): the steps give one in place of a
//     small root beside a far larger one (0 three times for
//     x^4 - 3e11 x^3 - x^2 + 90 x).
//
// Repair: the factors' real roots replace the result (the vector emptied,
// the roots appended a factor's pair at a time, the size queried: the
// status of that query). A factor whose pair fails the backward-error test
// is left out (the small factor of a quartic whose roots differ by more
// than the double range can scale together, x^4 - 1e200 x^2 + 1). Where the
// check failed on the count alone and the factors have no more simple roots
// than Ferrari's steps gave (a double root of theirs may stand for a complex
// pair), their result stays, unless the count itself was in doubt. Where the
// result is still unsound, a well-conditioned root is still missing, or the
// isolation finds more simple roots than the result has values (a tight
// cluster of real roots: 2, 2.001, 2.002, 2.003, where the closed forms find
// none; seen from a critical point after a shift where p's signs cannot tell
// them apart), the roots by isolation (roots/quartic/last_resort.hpp)
// replace it.
//
// Special cases:
//   NaN or infinite coefficients   Ferrari's result as it is, unchecked
//   a failed sibling call          its status, nothing checked
#include <cmath>
#include <cstdint>

#include "frame/siblings.hpp"
#include "frame/status.hpp"
#include "roots/quartic/factor_newton.hpp"
#include "roots/quartic/ferrari.hpp"
#include "roots/quartic/last_resort.hpp"
#include "roots/quartic/output.hpp"
#include "roots/quartic/root_count.hpp"
#include "roots/shared/backward_error.hpp"
#include "roots/shared/double_root_check.hpp"
#include "roots/shared/real_roots_by_isolation.hpp"

using zulmthv::failed;
using zulmthv::Status;
using zulmthv::quartic::QuarticOutput;
using zulmthv::quartic::RealRoots;

namespace {

bool allSound(const double* p, const double* roots, std::int32_t count) noexcept {
    for (std::int32_t i = 0; i < count; ++i) {
        if (!zulmthv::roots::isSoundRoot(p, 4, roots[i])) {
            return false;
        }
    }
    return true;
}

// The same for the output's copy, with roots/shared/backward_error.hpp's test
// for a monic quartic, two roots at a time in the order appended (an odd last
// root tested twice, in both lanes). Ferrari's steps append a factor's pair
// at a time, so a successful call holds 0, 2 or 4 roots: those counts are
// tested without the loop. The coefficients go by value, so a sound call
// builds no array for them.
bool allRecordedSound(double a, double b, double c, double d, const QuarticOutput& out) noexcept {
    if (out.count == 4) {
        return zulmthv::roots::areFourSoundQuarticRoots(a, b, c, d, out.values[0], out.values[1],
                                                        out.values[2], out.values[3]);
    }
    if (out.count == 2) {
        return zulmthv::roots::areSoundQuarticRoots(a, b, c, d, out.values[0], out.values[1]);
    }
    for (std::int32_t i = 0; i < out.count; i += 2) {
        const double x = out.values[i];
        const double y = i + 1 < out.count ? out.values[i + 1] : x;
        if (!zulmthv::roots::areSoundQuarticRoots(a, b, c, d, x, y)) {
            return false;
        }
    }
    return true;
}

// A value given more than once that is no root of that multiplicity
// (roots/shared/double_root_check.hpp); the polynomial's array is built only
// where a value repeats.
bool repeatsADoubtfulValue(double a, double b, double c, double d,
                           const QuarticOutput& out) noexcept {
    if (!zulmthv::roots::anyValueRepeated(out.values, out.count)) {
        return false;
    }
    const double p[5] = {1.0, a, b, c, d};
    return zulmthv::roots::repeatsADoubtfulValue(p, 4, out.values, out.count);
}

// Whether the count of two rests on a resolvent verdict that rounding may
// have given (roots/quartic/root_count.hpp's leavesANearlyRealPair).
bool countInDoubt(double a, double d, const QuarticOutput& out) noexcept {
    return (static_cast<int>(out.count == 2) & static_cast<int>(out.resolventRoots == 1)) != 0 &&
           zulmthv::quartic::leavesANearlyRealPair(a, d, out.values[0], out.values[1]);
}

// Whether the real-root count does not show a root missing from `count`,
// and holds.
bool countIsComplete(double a, double b, double c, double d, const QuarticOutput& out) noexcept {
    return zulmthv::quartic::countShowsNoneMissing(a, b, c, d, out.resolventRoots, out.count) &&
           !countInDoubt(a, d, out);
}

// The repaired result into the emptied vector, then the size query.
Status replace(const RealRoots& repaired, QuarticOutput* out) noexcept {
    Status status = out->empty();
    if (failed(status)) {
        return status;
    }
    for (std::int32_t i = 0; i < repaired.count; ++i) {
        status = out->append(repaired.values[i]);
        if (failed(status)) {
            return status;
        }
    }
    std::int32_t size = 0;
    return cstd_vectord_getSize(out->vector, &size);
}

// The factors' roots without a factor whose pair is not reportable: sound,
// or a nonzero subnormal, which carries only the bits it has (its pair
// partner, a normal root, is not to be lost with it). Where a coefficient too
// small beside the others underflowed in the scaling, the small factor's
// roots are lost (0 in place of 1e-100), and the large one's are still
// right. `allSound` records whether every root kept passed the test itself
// (no subnormal kept on its bits alone), so that it is not run again.
struct KeptPairs {
    RealRoots roots;
    bool allSound;
};

KeptPairs soundPairs(const double* p, const RealRoots& roots) noexcept {
    KeptPairs kept{{{0.0, 0.0, 0.0, 0.0}, 0}, true};
    for (std::int32_t i = 0; i + 1 < roots.count; i += 2) {
        const double x = roots.values[i];
        const double y = roots.values[i + 1];
        const bool xSound = zulmthv::roots::isSoundRoot(p, 4, x);
        const bool ySound = zulmthv::roots::isSoundRoot(p, 4, y);
        const bool xReportable = xSound || (x != 0.0 && std::fabs(x) < 0x1p-1022);
        const bool yReportable = ySound || (y != 0.0 && std::fabs(y) < 0x1p-1022);
        if (xReportable && yReportable) {
            kept.roots.values[kept.roots.count++] = x;
            kept.roots.values[kept.roots.count++] = y;
            kept.allSound = kept.allSound && xSound && ySound;
        }
    }
    return kept;
}

// Whether the kept roots are sound and, by the real-root count, all the real
// roots.
bool knownComplete(const double* p, std::int32_t resolventRoots, const KeptPairs& kept) noexcept {
    if (kept.roots.count % 2 != 0 || !kept.allSound) {
        return false;
    }
    return zulmthv::quartic::countShowsNoneMissing(p[1], p[2], p[3], p[4], resolventRoots,
                                                   kept.roots.count);
}

// Called only when the check fails; kept out of line so that the sound path
// stays small.
__attribute__((noinline)) Status repair(double a, double b, double c, double d,
                                        const double* p, QuarticOutput* out,
                                        Status status) noexcept {
    const KeptPairs kept =
        soundPairs(p, zulmthv::quartic::realRootsByFactorNewton(a, b, c, d));
    const RealRoots& repaired = kept.roots;
    // The steps' result stays unless it is unsound or the factors have more
    // simple roots (real roots beyond it, however ill conditioned: four real
    // roots within 1e-6 of each other in pairs, which the steps miss).
    const bool keep =
        allSound(p, out->values, out->count) &&
        zulmthv::roots::simpleValueCount(repaired.values, repaired.count) <= out->count;
    const bool countHolds = !countInDoubt(a, d, *out);
    if (keep && countHolds && knownComplete(p, out->resolventRoots, kept) &&
        !zulmthv::roots::missesWellConditionedRoot(p, 4, out->values, out->count,
                                                   repaired.values, repaired.count)) {
        // The factors' roots are all the real roots, and none of the
        // well-conditioned ones is missing from the steps' result: the
        // search by isolation below would find the same roots and keep it.
        return status;
    }
    RealRoots best = keep ? RealRoots{{out->values[0], out->values[1], out->values[2],
                                       out->values[3]}, out->count}
                          : repaired;
    // The factors' two roots can leave a nearly real pair as Ferrari's can.
    const bool bestCountHolds =
        countHolds && !(best.count == 2 && out->resolventRoots == 1 &&
                        zulmthv::quartic::leavesANearlyRealPair(a, d, best.values[0],
                                                                best.values[1]));
    if (zulmthv::quartic::improvedByIsolation(p, out->resolventRoots, bestCountHolds, &best)) {
        return replace(best, out);
    }
    return keep ? status : replace(repaired, out);
}

}  // namespace

extern "C" std::int32_t cmath_solveQuartic(double a, double b, double c, double d,
                                           cstd_vectord* roots) {
    QuarticOutput out{roots, {0.0, 0.0, 0.0, 0.0}, 0, 0};
    const Status status = zulmthv::quartic::solveByFerrari(a, b, c, d, &out);
    if (failed(status)) {
        return status;
    }
    if (allRecordedSound(a, b, c, d, out) && countIsComplete(a, b, c, d, out) &&
        !repeatsADoubtfulValue(a, b, c, d, out)) {
        return status;
    }
    // Non-finite coefficients fail the test above (their sums are NaN or
    // infinite) and keep what the steps gave.
    if (!(std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d))) {
        return status;
    }
    const double p[5] = {1.0, a, b, c, d};
    return repair(a, b, c, d, p, &out, status);
}
