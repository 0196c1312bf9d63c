// Simultaneous (Aberth-Ehrlich) refinement of the eigenvalues of a companion
// matrix.
//
// Why: the structured iteration is backward stable relative to the norm of
// the coefficients, and the Newton polish moves a root by at most 2^-20 of
// itself; where the coefficients spread over many orders of magnitude
// around their trend (integers 1 .. n, unit-circle pairs, graded roots) the
// eigenvalues can be far from roots in the measure that counts, the
// backward error relative to each coefficient. Aberth's iteration
//   z_i <- z_i - N_i / (1 - N_i sum_{j != i} 1 / (z_i - z_j)),  N_i = p / p',
// refines all of them at once from where they are, O(n) a root and sweep,
// and its fixed points are roots to the rounding of the evaluation of p,
// which is relative to each coefficient (Bini, Numer. Algorithms 13, 1996;
// Bini and Robol, J. Comput. Appl. Math. 272, 2014). The set of eigenvalues
// starts it far closer than any generic starting points would.
//
// Special cases:
//   symmetry            every value moves on its own in the complex plane,
//                       so that two real values can become a pair and a pair
//                       two real values (kept to the axis and to pairs, the
//                       iteration cannot change how many roots are real);
//                       at the end the values are made real or conjugate
//                       pairs again (symmetrize)
//   converged           a value whose backward error is at most n eps, or
//                       whose correction is at most 2 eps |z|, or that p'
//                       vanishes at, is left alone from then on
//   out of range        a correction that leaves the range is not applied,
//                       and the value is left alone from then on
//   equal values        two values that coincide exactly give no term (it
//                       would divide by zero); Newton's step alone then
//   end                 after a sweep that moved nothing, or after
//                       `maxSweeps` sweeps
//   starting points     from an eigenvalue method, or, where none is good
//                       enough, on the circles of the Newton polygon of
//                       |a_k| (Bini 1996): for each edge from k = i to j,
//                       j - i points of radius (|a_i| / |a_j|)^(1 / (j - i)),
//                       evenly spaced, turned by 0.7 plus e golden angles on
//                       the e-th edge so that no point is real, no two are
//                       conjugate and no two edges share one (a conjugate pair of starting points can
//                       reach two real roots only by meeting on the axis
//                       first, which can take it past every sweep: the
//                       pair of real roots +-2.8e-25 of 8 + x - 1e50 x^2 +
//                       ... ended as 0.83 backward error); every exact zero
//                       root at 0
//   Gauss-Seidel        each new value takes part in the sums at once
//   real values         start 2^-26 of themselves off the axis, alternately
//                       above and below, so that they can become complex
#include "check/simultaneous_refinement.hpp"

#include <cmath>

#include "check/companion_polynomial.hpp"
#include "check/newton_polish.hpp"

namespace zulmthc {

namespace {

constexpr double kEpsilon = 0x1p-52;

// sum over j != k of 1 / (z - z_j); values equal to z give no term.
Value reciprocalSum(const double* re, const double* im, Index n, Value z, Index k) {
    Value sum{0.0, 0.0};
    for (Index j = 0; j < n; ++j) {
        const Value d{z.re - re[j], z.im - im[j]};
        if (j == k || (d.re == 0.0 && d.im == 0.0)) {
            continue;
        }
        const Value t = over(Value{1.0, 0.0}, d);
        sum.re += t.re;
        sum.im += t.im;
    }
    return sum;
}

// One Aberth sweep over the values not yet settled (settled[k] != 0);
// false when none moved.
bool sweepOnce(const double* w, Index n, double* re, double* im, double* settled) {
    const double converged = static_cast<double>(n) * kEpsilon;
    bool moved = false;
    for (Index k = 0; k < n; ++k) {
        if (settled[k] != 0.0) {
            continue;
        }
        const Value z{re[k], im[k]};
        const Evaluation here = evaluateCompanionPolynomial(w, n, z, true);
        if (!here.stepValid || !(here.backwardError > converged)) {
            settled[k] = 1.0;
            continue;
        }
        const Value sum = reciprocalSum(re, im, n, z, k);
        const Value product = times(here.step, sum);
        const Value denominator{1.0 - product.re, -product.im};
        const Value correction = denominator.re != 0.0 || denominator.im != 0.0
                                     ? over(here.step, denominator)
                                     : here.step;
        const Value next{z.re - correction.re, z.im - correction.im};
        if (!std::isfinite(next.re) || !std::isfinite(next.im)) {
            settled[k] = 1.0;
            continue;
        }
        if (!(magnitude(correction) > 2.0 * kEpsilon * magnitude(z))) {
            settled[k] = 1.0;
        }
        re[k] = next.re;
        im[k] = next.im;
        moved = true;
    }
    return moved;
}

// A value within 2^-20 of its magnitude of the axis is a real root's.
bool nearAxis(double re, double im) { return std::fabs(im) <= 0x1p-20 * std::hypot(re, im); }

// The values back in the shape of a real polynomial's eigenvalues, each
// value kept or replaced by its conjugate (the same backward error to the
// bit) or, near the axis, by its real part:
//   1. each value above the axis and the unpaired value below it nearest its
//      conjugate, when within 2^-10 of its magnitude, give the pair of the
//      upper one and its conjugate;
//   2. a value left near the axis becomes real;
//   3. the values left off the axis (in a cluster of ill-conditioned roots
//      the iteration need not end symmetric) are taken two by two, as
//      found: each two give the pair of the first and its conjugate, and an
//      odd one out becomes real.
// Written pairs first at the place of the upper member, in the order of the
// values, then those of step 3. `partner` and `out` are scratch of n and
// 2 n doubles.
void symmetrize(Index n, double* re, double* im, double* partner, double* out) {
    for (Index k = 0; k < n; ++k) {
        partner[k] = -1.0;
    }
    for (Index k = 0; k < n; ++k) {
        if (!(im[k] > 0.0)) {
            continue;
        }
        Index nearest = -1;
        double distance = 0.0;
        for (Index j = 0; j < n; ++j) {
            if (!(im[j] < 0.0) || partner[j] >= 0.0) {
                continue;
            }
            const double d = std::hypot(re[j] - re[k], im[j] + im[k]);
            if (nearest < 0 || d < distance) {
                nearest = j;
                distance = d;
            }
        }
        if (nearest >= 0 && distance <= 0x1p-10 * std::hypot(re[k], im[k])) {
            partner[k] = static_cast<double>(nearest);
            partner[nearest] = static_cast<double>(k);
        }
    }
    double* outRe = out;
    double* outIm = out + n;
    Index place = 0;
    for (Index k = 0; k < n; ++k) {
        if (partner[k] >= 0.0) {
            if (im[k] > 0.0) {
                outRe[place] = re[k];
                outIm[place] = im[k];
                outRe[place + 1] = re[k];
                outIm[place + 1] = -im[k];
                place += 2;
            }
        } else if (nearAxis(re[k], im[k])) {
            outRe[place] = re[k];
            outIm[place] = 0.0;
            ++place;
            partner[k] = static_cast<double>(k);
        }
    }
    Index held = -1;
    for (Index k = 0; k < n; ++k) {
        if (partner[k] >= 0.0) {
            continue;
        }
        if (held < 0) {
            held = k;
            continue;
        }
        outRe[place] = re[held];
        outIm[place] = std::fabs(im[held]);
        outRe[place + 1] = re[held];
        outIm[place + 1] = -std::fabs(im[held]);
        place += 2;
        held = -1;
    }
    if (held >= 0) {
        outRe[place] = re[held];
        outIm[place] = 0.0;
    }
    for (Index k = 0; k < n; ++k) {
        re[k] = outRe[k];
        im[k] = outIm[k];
    }
}

}  // namespace

double refineSimultaneously(const double* lastColumn, Index n, double* re, double* im,
                            double* scratch, Index maxSweeps) {
    double* settled = scratch;
    for (Index k = 0; k < n; ++k) {
        settled[k] = 0.0;
        // Off the axis by a little, alternately up and down: a value exactly
        // on it among exactly conjugate ones gets corrections exactly real
        // and could never leave it for a complex root.
        if (im[k] == 0.0) {
            im[k] = (k % 2 == 0 ? 0x1p-26 : -0x1p-26) * std::fabs(re[k]);
        }
    }
    for (Index sweep = 0; sweep < maxSweeps; ++sweep) {
        if (!sweepOnce(lastColumn, n, re, im, settled)) {
            break;
        }
    }
    symmetrize(n, re, im, scratch, scratch + n);
    return worstBackwardError(lastColumn, n, re, im);
}

void startOnCircles(const double* lastColumn, Index n, double* re, double* im, double* scratch) {
    // |a_k| for a_k = -lastColumn[k], a_n = 1: the upper convex hull of
    // (k, log |a_k|) over the nonzero ones, its corners in scratch as
    // indices (doubles holding whole numbers).
    Index zeros = 0;
    while (zeros < n && lastColumn[zeros] == 0.0) {
        re[zeros] = 0.0;
        im[zeros] = 0.0;
        ++zeros;
    }
    const auto logOf = [&](Index k) { return k == n ? 0.0 : std::log(std::fabs(lastColumn[k])); };
    double* hull = scratch;
    Index corners = 0;
    for (Index k = zeros; k <= n; ++k) {
        if (k < n && lastColumn[k] == 0.0) {
            continue;
        }
        while (corners >= 2) {
            const auto a = static_cast<Index>(hull[corners - 2]);
            const auto b = static_cast<Index>(hull[corners - 1]);
            // b lies on or below the chord from a to k: drop it.
            const double cross = (logOf(b) - logOf(a)) * static_cast<double>(k - a) -
                                 (logOf(k) - logOf(a)) * static_cast<double>(b - a);
            if (cross > 0.0) {
                break;
            }
            --corners;
        }
        hull[corners++] = static_cast<double>(k);
    }
    constexpr double kPi = 3.141592653589793;
    constexpr double kGoldenAngle = 2.399963229728653;  // pi (3 - sqrt 5)
    Index place = zeros;
    for (Index e = 0; e + 1 < corners; ++e) {
        const auto i = static_cast<Index>(hull[e]);
        const auto j = static_cast<Index>(hull[e + 1]);
        const Index m = j - i;
        const double radius = std::exp((logOf(i) - logOf(j)) / static_cast<double>(m));
        // Turned by the golden angle from edge to edge: two edges of about
        // the same radius never share a point (with turns that are rational
        // fractions of a circle they can: 6 and 8 points turned by 2 pi / 24
        // met at one, and Aberth's iteration cannot part two equal values).
        const double offset = 0.7 + kGoldenAngle * static_cast<double>(e);
        for (Index t = 0; t < m; ++t) {
            const double angle = 2.0 * kPi * static_cast<double>(t) / static_cast<double>(m) + offset;
            re[place] = radius * std::cos(angle);
            im[place] = radius * std::sin(angle);
            ++place;
        }
    }
}

}  // namespace zulmthc
