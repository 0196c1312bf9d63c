/*
 * zulmthv142_x64/detail_accurate_complete.hpp -- the accurate mode's proof
 * that no real root is missing: discs about the candidates (every root of p,
 * the complex pairs included) that are shown to hold the roots, so that the
 * real roots are exactly the ones the real candidates stand for.
 *
 * The first way, for candidates z_1 ... z_n that are all distinct (the
 * common case): the inclusion discs of the Weierstrass corrections,
 *
 *   D_i = { z : |z - z_i| <= n |p(z_i)| / |c_n prod_{j != i} (z_i - z_j)| },
 *
 * whose union holds every root, a connected component of m discs exactly m
 * of them. Where the discs are pairwise disjoint each holds one root; the
 * disc of a real candidate is symmetric about the axis, so its root (whose
 * conjugate is a root in the same disc) is real; the disc of a complex one
 * clear of the axis holds a non-real root. So p has exactly as many real
 * roots as there are real candidates, one in each of their discs.
 *
 * The second way, for runs that were gathered into one multiple root (and
 * where the first fails): Pellet's theorem about each reported root and each
 * complex pair, from p's Taylor coefficients t_j there. Where |t_k| rho^k is
 * above the sum of the other |t_j| rho^j, the disc of radius rho holds
 * exactly k roots (Rouche against the k-th term); discs pairwise disjoint
 * whose counts add up to the degree hold every root.
 *
 * Both in Wide, whose range holds every product and Taylor coefficient of a
 * quartic with double coefficients and roots (where Wide is double, anything
 * out of range fails the proof), with each rounding error bounded by a
 * multiple of Wide's epsilon well above its second-order terms: a radius is
 * never below the exact one at the stored coefficients and candidates.
 * Included by accurate.hpp; not meant to be included on its own.
 */
#ifndef ZULMTHV142_X64_DETAIL_ACCURATE_COMPLETE_HPP
#define ZULMTHV142_X64_DETAIL_ACCURATE_COMPLETE_HPP

#include <cmath>
#include <limits>

#include "detail_accurate_polish.hpp"

namespace zul::accurate::detail {

inline constexpr Wide kWideEpsilon = std::numeric_limits<Wide>::epsilon();
inline constexpr Wide kWideMax = std::numeric_limits<Wide>::max();

/* |p(z)| bounded from above at z = x + i y (y >= 0): Horner's rule in Wide
 * (complex where y > 0) plus its error bound, 2n (real) or 4n (complex)
 * roundings of the bound sum |c_i| |z|^i, with room to spare. */
inline Wide value_bound(const double* c, int n, Wide x, Wide y) noexcept {
    const Wide modulus = y > 0 ? std::sqrt(x * x + y * y) : std::fabs(x);
    Wide bound = widen(std::fabs(c[n]));
    for (int i = n - 1; i >= 0; --i) bound = bound * modulus + widen(std::fabs(c[i]));
    Wide vr = widen(c[n]);
    if (!(y > 0)) {
        for (int i = n - 1; i >= 0; --i) vr = vr * x + widen(c[i]);
        return std::fabs(vr) + (2 * n + 2) * kWideEpsilon * bound;
    }
    Wide vi = 0;
    for (int i = n - 1; i >= 0; --i) {
        const Wide r = vr * x - vi * y + widen(c[i]);
        vi = vr * y + vi * x;
        vr = r;
    }
    return std::sqrt(vr * vr + vi * vi) + (4 * n + 4) * kWideEpsilon * bound;
}

/* Whether the discs of radius r_i about the points z_i = re_i + i im_i (and
 * about their conjugates, where im_i > 0) are pairwise disjoint, every
 * distance taken a few roundings short. */
inline bool disjoint(const Wide* re, const Wide* im, const Wide* r, int count) noexcept {
    const Wide shrink = 1 - 8 * kWideEpsilon;
    for (int i = 0; i < count; ++i) {
        if (!(r[i] >= 0 && r[i] <= kWideMax)) return false;
        if (im[i] > 0 && !(im[i] * shrink > r[i])) return false;
        for (int j = i + 1; j < count; ++j) {
            // The upper members are the closest of the four pairings.
            const Wide dx = re[i] - re[j];
            const Wide dy = im[i] - im[j];
            if (!(std::sqrt(dx * dx + dy * dy) * shrink > r[i] + r[j])) return false;
        }
    }
    return true;
}

/* The first way: whether the inclusion discs of the candidates (real ones
 * and pairs, n roots in all, polished) are pairwise disjoint, complex ones
 * clear of the axis. */
inline bool candidates_isolate(const double* c, int n, const Candidates& cand) noexcept {
    Wide re[4] = {};
    Wide im[4] = {};
    Wide r[4] = {};
    int roots = 0;
    for (int i = 0; i < cand.count; ++i) {
        if (!std::isfinite(cand.item[i].re) || !std::isfinite(cand.item[i].im)) return false;
        re[i] = widen(cand.item[i].re);
        im[i] = widen(cand.item[i].im);
        roots += im[i] > 0 ? 2 : 1;
    }
    if (roots != n) return false;
    const Wide lead = widen(c[n]);
    for (int i = 0; i < cand.count; ++i) {
        // |c_n prod (z_i - z_j)|^2 over the other n - 1 roots.
        Wide square = lead * lead;
        if (im[i] > 0) square *= 4 * im[i] * im[i];
        for (int j = 0; j < cand.count; ++j) {
            if (j == i) continue;
            const Wide dx = re[i] - re[j];
            const Wide near = im[i] - im[j];
            square *= dx * dx + near * near;
            if (im[j] > 0) {
                const Wide far = im[i] + im[j];
                square *= dx * dx + far * far;
            }
        }
        if (!(square > 0 && square <= kWideMax)) return false;
        // n |p| / |c_n prod|, and some 4n roundings of the quotient's parts.
        r[i] = n * value_bound(c, n, re[i], im[i]) / std::sqrt(square) * (1 + 64 * kWideEpsilon);
    }
    return disjoint(re, im, r, cand.count);
}

/* The discs of proven_reals_isolate() from the compensated value of p at
 * each candidate rather than the promise, for close roots (a cluster), where
 * the promise is too coarse a bound on |p| and the value (within u |v| +
 * 2^-99 of the bound, see verified_after_step; underflow's absolute errors
 * far below that where the bound is above 2^-900) as fine as Wide's own
 * evaluation. Kept out of the common path. */
ZULMTHV142_X64_ACCURATE_RARE inline bool close_reals_isolate(const double* c, int n, const double* x,
                                                             const double (*gap)[4]) noexcept {
    double r[4] = {0, 0, 0, 0};
    const double lead = std::fabs(c[n]);
    for (int i = 0; i < n; ++i) {
        double product = lead;
        double bound = lead;
        for (int j = 0; j < n; ++j) product *= gap[i][j];
        for (int k = n - 1; k >= 0; --k) bound = bound * std::fabs(x[i]) + std::fabs(c[k]);
        const ValueSlope v = evaluate(c, n, x[i]);
        if (!v.compensated || !(bound >= 0x1p-900)) return false;
        const double value = std::fabs(v.value) * (1 + 0x1p-52) + 0x1p-98 * bound;
        r[i] = n * value / product * (1 + 0x1p-40);
    }
    for (int i = 0; i + 1 < n; ++i)
        if (!(x[i] < x[i + 1] && gap[i][i + 1] > (r[i] + r[i + 1]) * (1 + 0x1p-40))) return false;
    return true;
}

/* proven_candidates_isolate() where every candidate is real and they are
 * sorted (n of them): the distances taken once, and only neighbours'
 * intervals compared (an interval that reached past its neighbour's would
 * hold that neighbour's centre, and so meet its interval); where they meet,
 * close_reals_isolate(). */
inline bool proven_reals_isolate(const double* c, int n, const Candidates& cand) noexcept {
    double x[4] = {0, 0, 0, 0};
    double r[4] = {0, 0, 0, 0};
    bool in_range = true;
    for (int i = 0; i < n; ++i) {
        x[i] = cand.item[i].re;
        in_range = in_range && std::fabs(x[i]) <= 0x1p200 && std::fabs(x[i]) >= 0x1p-200;
    }
    if (!in_range) return false;
    double gap[4][4];
    for (int i = 0; i < n; ++i) {
        gap[i][i] = 1;
        for (int j = i + 1; j < n; ++j) gap[i][j] = gap[j][i] = std::fabs(x[i] - x[j]);
    }
    const double lead = std::fabs(c[n]);
    for (int i = 0; i < n; ++i) {
        double product = lead;
        double bound = lead;
        for (int j = 0; j < n; ++j) product *= gap[i][j];
        for (int k = n - 1; k >= 0; --k) bound = bound * std::fabs(x[i]) + std::fabs(c[k]);
        in_range = in_range && product >= 0x1p-900 && product <= 0x1p900 && bound <= 0x1p900;
        r[i] = (n * 0x1p-49) * bound / product * (1 + 0x1p-40);
    }
    bool apart = true;
    for (int i = 0; i + 1 < n; ++i)
        apart = apart && x[i] < x[i + 1] && gap[i][i + 1] > (r[i] + r[i + 1]) * (1 + 0x1p-40);
    if (!in_range) return false;
    return apart || close_reals_isolate(c, n, x, gap);
}

/* The first way in double, for the common case, with |p| at each real
 * candidate bounded by the promise the final check has just proven there
 * (2^-50 of sum |c_i| |x|^i, taken as 2^-49 for the check's own error)
 * rather than evaluated again, and at each pair by complex Horner's rule
 * with its error bound. Distances are compared squared where they would
 * need a square root; everything is kept to the range where the products
 * are exact to a few roundings (false otherwise, and where the discs
 * overlap: then the first way in Wide decides). Precondition: every real
 * candidate is a reported root that passed the final check. */
inline bool proven_candidates_isolate(const double* c, int n, const Candidates& cand) noexcept {
    double r[4] = {};
    int roots = 0;
    if (cand.count == n) return proven_reals_isolate(c, n, cand);
    for (int i = 0; i < cand.count; ++i) {
        const double x = cand.item[i].re;
        const double y = cand.item[i].im;
        if (!(std::fabs(x) + y <= 0x1p200) || !(std::fabs(x) + y >= 0x1p-200)) return false;
        roots += y > 0 ? 2 : 1;
    }
    if (roots != n) return false;
    const double lead = std::fabs(c[n]);
    for (int i = 0; i < cand.count; ++i) {
        const double x = cand.item[i].re;
        const double y = cand.item[i].im;
        if (!(y > 0)) {
            // |c_n prod (x - z_j)|: |x - x_j| for a real one, |x - z_j|^2 for a pair.
            double product = lead;
            for (int j = 0; j < cand.count; ++j) {
                if (j == i) continue;
                const double dx = x - cand.item[j].re;
                const double v = cand.item[j].im;
                product *= v > 0 ? dx * dx + v * v : std::fabs(dx);
            }
            double bound = lead;
            for (int k = n - 1; k >= 0; --k) bound = bound * std::fabs(x) + std::fabs(c[k]);
            if (!(product >= 0x1p-900 && product <= 0x1p900) || !(bound <= 0x1p900)) return false;
            r[i] = (n * 0x1p-49) * bound / product * (1 + 0x1p-40);
            continue;
        }
        double square = lead * lead * (4 * y * y);
        for (int j = 0; j < cand.count; ++j) {
            if (j == i) continue;
            const double dx = x - cand.item[j].re;
            const double v = cand.item[j].im;
            const double near = y - v;
            square *= dx * dx + near * near;
            if (v > 0) square *= dx * dx + (y + v) * (y + v);
        }
        // |z| and |p(z)| from above without their square roots.
        const double modulus = std::fabs(x) + y;
        double bound = lead;
        double vr = c[n];
        double vi = 0;
        for (int k = n - 1; k >= 0; --k) {
            bound = bound * modulus + std::fabs(c[k]);
            const double t = vr * x - vi * y + c[k];
            vi = vr * y + vi * x;
            vr = t;
        }
        if (!(square >= 0x1p-900 && square <= 0x1p900) || !(bound <= 0x1p900)) return false;
        const double value = std::fabs(vr) + std::fabs(vi) + (4 * n + 4) * 0x1p-52 * bound;
        r[i] = n * value / std::sqrt(square) * (1 + 0x1p-40);
        if (!(y * (1 - 0x1p-40) > r[i])) return false;
    }
    for (int i = 0; i < cand.count; ++i) {
        for (int j = i + 1; j < cand.count; ++j) {
            const double dx = cand.item[i].re - cand.item[j].re;
            const double dy = cand.item[i].im - cand.item[j].im;
            const double reach = (r[i] + r[j]) * (1 + 0x1p-40);
            if (is_zero(dy)) {
                if (!(std::fabs(dx) > reach)) return false;
            } else if (!(dx * dx + dy * dy > reach * reach)) {
                return false;
            }
        }
    }
    return true;
}

/* The Taylor coefficients t_j = p^(j)(z) / j! at z = x + i y (y >= 0) by
 * repeated synthetic division in Wide, as magnitudes raised by their error
 * bound (some 8n roundings of the same sums in |c_i| and |z|). */
inline void taylor_bounds(const double* c, int n, Wide x, Wide y, Wide* upper, Wide* lower) noexcept {
    Wide tr[5] = {};
    Wide ti[5] = {};
    Wide b[5] = {};
    for (int i = 0; i <= n; ++i) {
        tr[i] = widen(c[i]);
        ti[i] = 0;
        b[i] = widen(std::fabs(c[i]));
    }
    const Wide modulus = y > 0 ? std::sqrt(x * x + y * y) : std::fabs(x);
    for (int j = 0; j <= n; ++j) {
        for (int i = n - 1; i >= j; --i) {
            const Wide r = tr[i] + x * tr[i + 1] - y * ti[i + 1];
            ti[i] = ti[i] + x * ti[i + 1] + y * tr[i + 1];
            tr[i] = r;
            b[i] += modulus * b[i + 1];
        }
    }
    for (int j = 0; j <= n; ++j) {
        const Wide size = std::sqrt(tr[j] * tr[j] + ti[j] * ti[j]);
        const Wide error = (8 * n + 8) * kWideEpsilon * b[j];
        upper[j] = size + error;
        lower[j] = size - error;
    }
}

/* Whether the disc of radius rho about z holds exactly k roots by Pellet's
 * test on the Taylor coefficients' bounds: |t_k| rho^k, taken low, above the
 * others' terms, taken high. */
inline bool pellet_holds(const Wide* upper, const Wide* lower, int n, int k, Wide rho) noexcept {
    Wide others = 0;
    Wide power = 1;
    Wide dominant = 0;
    for (int j = 0; j <= n; ++j) {
        if (j == k) {
            dominant = lower[j] * power;
        } else {
            others += upper[j] * power;
        }
        power *= rho;
    }
    return dominant * (1 - 32 * kWideEpsilon) > others && dominant <= kWideMax;
}

/* The radius about z = x + i y in which Pellet's test proves exactly k roots,
 * or -1: tried at twice and four times the bound the lower Taylor
 * coefficients put on the k roots' distance from z, max_j (|t_j| /
 * |t_k|)^(1 / (k - j)). */
inline Wide pellet_radius(const double* c, int n, Wide x, Wide y, int k) noexcept {
    Wide upper[5] = {};
    Wide lower[5] = {};
    taylor_bounds(c, n, x, y, upper, lower);
    if (!(lower[k] > 0)) return -1;
    Wide reach = 0;
    for (int j = 0; j < k; ++j) {
        const Wide ratio = upper[j] / lower[k];
        Wide root = ratio;
        switch (k - j) {
            case 1: break;
            case 2: root = std::sqrt(ratio); break;
            case 3: root = std::cbrt(ratio); break;
            default: root = std::sqrt(std::sqrt(ratio)); break;
        }
        if (root > reach) reach = root;
    }
    if (!(reach > 0 && reach <= kWideMax / 8)) return -1;
    if (pellet_holds(upper, lower, n, k, 2 * reach)) return 2 * reach;
    if (pellet_holds(upper, lower, n, k, 4 * reach)) return 4 * reach;
    return -1;
}

/* pellet_radius() about a real centre x in double, for the common case of a
 * gathered run: the Taylor coefficients by real synthetic division, each
 * raised and lowered by the same multiple of the rounding error as in Wide
 * and by an absolute 2^-260 for any product that underflowed (at most some
 * fifty of 2^-1074 each, carried through four products by |x| <= 2^200), the
 * test's sums kept above 2^-1000 for the same reason; -1 where the terms are
 * out of that range or the test fails (then Wide decides). */
inline double real_pellet_radius(const double* c, int n, double x, int k) noexcept {
    if (!(std::fabs(x) <= 0x1p200)) return -1;
    double t[5] = {0, 0, 0, 0, 0};
    double b[5] = {0, 0, 0, 0, 0};
    for (int i = 0; i <= n; ++i) {
        t[i] = c[i];
        b[i] = std::fabs(c[i]);
    }
    const double modulus = std::fabs(x);
    for (int j = 0; j <= n; ++j) {
        for (int i = n - 1; i >= j; --i) {
            t[i] = t[i] + x * t[i + 1];
            b[i] += modulus * b[i + 1];
        }
    }
    double upper[5] = {0, 0, 0, 0, 0};
    double lower[5] = {0, 0, 0, 0, 0};
    for (int j = 0; j <= n; ++j) {
        if (!(b[j] <= 0x1p900)) return -1;
        const double error = (8 * n + 8) * 0x1p-52 * b[j] + 0x1p-260;
        upper[j] = std::fabs(t[j]) + error;
        lower[j] = std::fabs(t[j]) - error;
    }
    if (!(lower[k] >= 0x1p-900)) return -1;
    double reach = 0;
    for (int j = 0; j < k; ++j) {
        const double ratio = upper[j] / lower[k];
        double root = ratio;
        switch (k - j) {
            case 1: break;
            case 2: root = std::sqrt(ratio); break;
            case 3: root = std::cbrt(ratio); break;
            default: root = std::sqrt(std::sqrt(ratio)); break;
        }
        if (root > reach) reach = root;
    }
    if (!(reach >= 0x1p-200 && reach <= 0x1p200)) return -1;
    // |t_k| rho^k, taken low, above the others' terms, taken high (some ten
    // roundings each, well inside 2^-45).
    for (double rho = 2 * reach; rho <= 4 * reach; rho *= 2) {
        double others = 0x1p-1000;
        double power = 1;
        double dominant = 0;
        for (int j = 0; j <= n; ++j) {
            if (j == k) {
                dominant = lower[j] * power;
            } else {
                others += upper[j] * power;
            }
            power *= rho;
        }
        if (dominant * (1 - 0x1p-45) > others && dominant <= 0x1p900) return rho;
    }
    return -1;
}

}  // namespace zul::accurate::detail

#endif  // ZULMTHV142_X64_DETAIL_ACCURATE_COMPLETE_HPP
