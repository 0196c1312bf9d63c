/*
 * zulmthv142_x64/detail_accurate_polish.hpp -- the accurate mode's last steps,
 * common to every degree: each real root polished by Newton's method against
 * the caller's coefficients with compensated residuals; close pairs from
 * untrusted factors re-solved by the polynomial's local quadratic model; and
 * the roots that coincide to working precision gathered into one root with
 * its multiplicity. Included by accurate.hpp; not meant to be included
 * on its own.
 *
 * Coefficients here are lowest power first, c[0] the constant term, c[n] the
 * leading one (non-zero), n <= 4.
 */
#ifndef ZULMTHV142_X64_DETAIL_ACCURATE_POLISH_HPP
#define ZULMTHV142_X64_DETAIL_ACCURATE_POLISH_HPP

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "detail_accurate_lanes.hpp"

namespace zul::accurate::detail {

/* The type of the coincidence tests and of the last-resort steps: x87
 * extended precision (64-bit significand) where long double has it, so that
 * p(x) at a double x carries an error some 2000 times below a double's
 * rounding; plain double elsewhere. */
using Wide = std::conditional_t<(std::numeric_limits<long double>::digits >= 64), long double, double>;


/* A root candidate: real when im == 0, otherwise the pair re +- i im (im > 0),
 * which stands for two roots. */
struct Candidate {
    double re;
    double im;
    bool polished = false;  // already through polish(): not polished again
    // Real, and its residual found within the backward-error promise by the
    // polish itself (see verified_at and verified_after_step): the final
    // check need not evaluate p there again.
    bool verified = false;
};

/* The candidates of one polynomial, at most four roots' worth. */
struct Candidates {
    Candidate item[4];
    int count = 0;
    // False when the starting values come from factors whose error is above
    // rounding's (the quartic's last resort): their close pairs are then
    // solved again from the polynomial itself.
    bool trusted = true;
    void real(double x, bool polished = false, bool verified = false) noexcept {
        item[count++] = Candidate{x, 0.0, polished, verified};
    }
    void pair(double re, double im) noexcept { item[count++] = Candidate{re, im, false, false}; }
};

/* x == 0 (either sign), written so that -Wfloat-equal has nothing to say;
 * NaN counts as zero, which stops the iterations that test it. */
/* A double in Wide, said so (the conversion is exact). */
inline Wide widen(double x) noexcept { return static_cast<Wide>(x); }

inline bool is_zero(double x) noexcept { return !(x < 0) && !(x > 0); }
inline bool is_zero(long double x) noexcept { return !(x < 0) && !(x > 0); }

struct ValueSlope {
    double value;  // p(x), as if evaluated in twice the working precision
    double slope;  // p'(x), in double: it only scales the step
    bool compensated;  // value by the compensated rule (not Wide's fallback)
};

/* Dekker's exact product a * x = p + e with x given split (x = xh + xl, each
 * of at most 26 significant bits): e from the split of a, in double
 * arithmetic alone (no fused multiply-add, so the same bits everywhere). */
inline double product_error(double a, double p, double xh, double xl) noexcept {
    const double t = 134217729.0 * a;  // 2^27 + 1
    const double ah = t - (t - a);
    const double al = a - ah;
    return ((ah * xh - p) + ah * xl + al * xh) + al * xl;
}

inline void split(double x, double& xh, double& xl) noexcept {
    const double t = 134217729.0 * x;
    xh = t - (t - x);
    xl = x - xh;
}

/* p(x) by the compensated Horner rule (each product's and sum's rounding
 * error recovered exactly and accumulated in a second Horner chain): the
 * value is as accurate as a Horner evaluation in twice the precision, so that
 * a residual far below a double's rounding is seen. p'(x) beside it in
 * double. Where a product overflows the splitting (|p| beyond 2^996), the
 * value is evaluated in Wide instead, whose range holds it. */
inline ValueSlope evaluate(const double* c, int n, double x) noexcept {
    double xh = 0;
    double xl = 0;
    split(x, xh, xl);
    double s = c[n];
    double r = 0;
    double dp = 0;
    for (int i = n - 1; i >= 0; --i) {
        dp = dp * x + s;
        const double p = s * x;
        const double pe = product_error(s, p, xh, xl);
        s = p + c[i];
        const double z = s - p;
        const double se = (p - (s - z)) + (c[i] - z);
        r = r * x + (pe + se);
    }
    double value = s + r;
    if (!std::isfinite(value) || !std::isfinite(r)) {
        const Wide xw = widen(x);
        Wide w = widen(c[n]);
        for (int i = n - 1; i >= 0; --i) w = w * xw + widen(c[i]);
        return ValueSlope{static_cast<double>(w), dp, false};
    }
    return ValueSlope{value, dp, true};
}

/* The backward-error promise, 2^-50 (four units of rounding): the tolerance
 * of a root's residual relative to its bound sum |c_i| |x|^i, in the final
 * check and in the coincidence test's value. */
inline constexpr double kPromise = 0x1p-50;

/* sum |c_i| |x|^i in double, in the order the final check forms it. */
inline double residual_bound(const double* c, int n, double x) noexcept {
    double bound = std::fabs(c[n]);
    for (int j = n - 1; j >= 0; --j) bound = bound * std::fabs(x) + std::fabs(c[j]);
    return bound;
}

/* Whether the final check's common case, the compensated value against the
 * bound in double, passes at x: `value` is evaluate(c, n, x).value and
 * `bound` residual_bound(c, n, x), the very numbers the check would form,
 * so the answer is the check's own. */
inline bool verified_at(double value, double bound) noexcept {
    return bound < 0x1p1000 && bound >= 0x1p-960 && std::isfinite(value) &&
           std::fabs(value) <= kPromise * bound;
}

/* Whether the final check is sure to pass at `to`, one Newton step from x
 * (value v and slope d there, the value compensated, `bound` = B(x) =
 * sum |c_i| |x|^i), which the polish takes without evaluating p at `to`:
 * true only where |p(to)| <= 2^-51 B(x), half the promise, so that the
 * check's own rounding (a few units in its value and bound, B(to) within
 * (1 - t)^n of B(x)) cannot turn it. With q = fl(v / d), to = fl(x - q),
 * t = |to - x| / |x| <= 2^-26 (u = 2^-53, unit roundoff):
 *   p(to) = p(x) + p'(x) (to - x) + R,  |R| <= B(x) ((1+t)^n - 1 - n t)
 *         <= 6 t^2 (1+t)^2 B(x) (n <= 4, Taylor's coefficients
 *            |p^(j)(x)| / j! <= C(n, j) B(x) / |x|^j);
 *   p(x) + p'(x)(to - x) = (p(x) - v) - v theta + (p'(x) - d) q + p'(x) e,
 *   |theta| <= u (the division), |e| <= u |to| (the subtraction),
 *   |p(x) - v| <= u |v| + 2^-99 B(x) (the compensated rule, n <= 4),
 *   |p'(x) - d| <= 32 u sum i |c_i| |x|^(i-1) <= 128 u B(x) / |x|,
 *   so |(p'(x) - d) q| <= 2^-46 (t + 2u) B(x).
 * Everything but u |d| |to| (the rounding of the root itself, at most
 * 2 u B(x) for a simple root) is tiny where the step was a few units, as it
 * is on the common path: only steps up to t = 2^-30 are vouched for, where
 * the terms in t and the 2^-99 come to less than 2^-56 B(x), so that no
 * division is needed. A larger step or a poorly conditioned root fails here
 * and is evaluated again by the check. */
inline bool verified_after_step(double x, double v, double d, double to, double bound) noexcept {
    if (!(bound < 0x1p1000 && bound >= 0x1p-960)) return false;
    if (!(std::fabs(to - x) <= 0x1p-30 * std::fabs(x))) return false;
    const double estimate = 0x1p-53 * (std::fabs(d) * std::fabs(to) + 2 * std::fabs(v));
    return estimate <= (0x1p-51 - 0x1p-56) * bound;
}

/* Newton's method from x against c, the residuals compensated: each step is
 * taken only while it keeps clear of the nearest other root (`room`, the
 * distance to it; a step that would jump to a neighbour is refused) and
 * lowers |p|. A step below 2^-26 |x| comes from a point already within the
 * quadratic basin: it is taken without a second evaluation. */
inline double polish(const double* c, int n, double x, double room, bool& verified) noexcept {
    ValueSlope v = evaluate(c, n, x);
    for (int step = 0; step < 8; ++step) {
        if (is_zero(v.value) || is_zero(v.slope)) break;
        const double next = x - v.value / v.slope;
        const double moved = std::fabs(next - x);
        if (!(moved > 0.0) || !(moved < 0.5 * room)) break;
        if (moved <= 0x1p-26 * std::fabs(x)) {
            verified = v.compensated && std::fabs(x) < 0x1p995 &&
                       verified_after_step(x, v.value, v.slope, next, residual_bound(c, n, x));
            return next;
        }
        const ValueSlope w = evaluate(c, n, next);
        if (!(std::fabs(w.value) < std::fabs(v.value))) break;
        x = next;
        v = w;
    }
    // The last evaluation was at x itself.
    verified = verified_at(v.value, residual_bound(c, n, x));
    return x;
}

#if defined(ZULMTHV142_X64_ACCURATE_LANES)
/* The compensated Horner value (s + r), the slope dp and the bound b of c at
 * two points at once, the same steps as evaluate() and residual_bound(). */
inline void evaluate_lanes(const double* c, int n, Lanes x, Lanes& s, Lanes& r, Lanes& dp, Lanes& b) noexcept {
    const Lanes split = lanes(134217729.0);
    const Lanes t = split * x;
    const Lanes xh = t - (t - x);
    const Lanes xl = x - xh;
    const Lanes ax = magnitude(x);
    s = lanes(c[n]);
    r = lanes(0.0);
    dp = lanes(0.0);
    b = lanes(std::fabs(c[n]));
    for (int i = n - 1; i >= 0; --i) {
        const Lanes ci = lanes(c[i]);
        b = b * ax + lanes(std::fabs(c[i]));
        dp = dp * x + s;
        const Lanes p = s * x;
        const Lanes u = split * s;
        const Lanes sh = u - (u - s);
        const Lanes sl = s - sh;
        const Lanes pe = ((sh * xh - p) + sh * xl + sl * xh) + sl * xl;
        s = p + ci;
        const Lanes z = s - p;
        const Lanes se = (p - (s - z)) + (ci - z);
        r = r * x + (pe + se);
    }
}

/* One Newton step on two lanes, with selects rather than branches: a lane
 * keeps x where the step is refused (zero residual or slope, no move, a move
 * towards a neighbour) and takes it where it is below 2^-26 |x|; `more` marks
 * the lanes that go on to polish(): the value left the split's range, or the
 * point was not yet in the quadratic basin (rare). `verified` marks the
 * lanes whose result passes the final check, as verified_at() (x kept) and
 * verified_after_step() (the step taken) say, their bound b = B(x). */
inline Lanes newton_lanes(Lanes x, Lanes s, Lanes r, Lanes dp, Lanes b, Lanes room, LaneMask& more,
                          LaneMask& verified) noexcept {
    const Lanes big = lanes(std::numeric_limits<double>::max());
    const Lanes zero = lanes(0.0);
    const Lanes value = s + r;
    const Lanes ax = magnitude(x);
    const LaneMask finite = less_equal(magnitude(value), big) & less_equal(magnitude(r), big);
    const LaneMask go = finite & less(zero, magnitude(value)) & less(zero, magnitude(dp));
    const Lanes to = x - value / select(go, dp, lanes(1.0));
    const Lanes moved = magnitude(to - x);
    const LaneMask taken = go & less(zero, moved) & less(moved, lanes(0.5) * room);
    const LaneMask small = less_equal(moved, lanes(0x1p-26) * ax);
    more = ~finite | (taken & ~small);
    const LaneMask in_range = finite & less(b, lanes(0x1p1000)) & less_equal(lanes(0x1p-960), b);
    const LaneMask kept_ok = less_equal(magnitude(value), lanes(kPromise) * b);
    const Lanes estimate = lanes(0x1p-53) * (magnitude(dp) * magnitude(to) + lanes(2.0) * magnitude(value));
    const LaneMask step_ok = less_equal(moved, lanes(0x1p-30) * ax) &
                             less_equal(estimate, lanes(0x1p-51 - 0x1p-56) * b);
    verified = in_range & ~more & select_mask(taken, step_ok, kept_ok);
    return select(taken & small, to, x);
}

/* polish() for every real candidate not yet polished; `room[i]` is candidate
 * i's distance to its nearest neighbour. The first evaluation and step are
 * made two roots to a vector, both vectors side by side, with no branch
 * inside; the rare root that needs more than one step goes on by itself. */
inline void polish_all(const double* c, int n, Candidates& cand, const double* room) noexcept {
    int slot[4] = {0, 0, 0, 0};
    double x[4] = {0, 0, 0, 0};
    double space[4] = {0, 0, 0, 0};
    int k = 0;
    for (int j = 0; j < cand.count; ++j) {
        if (cand.item[j].im > 0 || cand.item[j].polished) continue;
        slot[k] = j;
        x[k] = cand.item[j].re;
        space[k] = room[j];
        ++k;
    }
    if (k == 0) return;
    double next[4];
    bool more[4];
    bool verified[4];
    const Lanes x0 = lanes(x[0], x[1]);
    Lanes s0, r0, dp0, b0;
    LaneMask m0, v0;
    if (k <= 2) {
        evaluate_lanes(c, n, x0, s0, r0, dp0, b0);
        const Lanes y0 = newton_lanes(x0, s0, r0, dp0, b0, lanes(space[0], space[1]), m0, v0);
        next[0] = y0[0];
        next[1] = y0[1];
        more[0] = m0[0] != 0;
        more[1] = m0[1] != 0;
        verified[0] = v0[0] != 0;
        verified[1] = v0[1] != 0;
    } else {
        const Lanes x1 = lanes(x[2], x[3]);
        Lanes s1, r1, dp1, b1;
        LaneMask m1, v1;
        evaluate_lanes(c, n, x0, s0, r0, dp0, b0);
        evaluate_lanes(c, n, x1, s1, r1, dp1, b1);
        const Lanes y0 = newton_lanes(x0, s0, r0, dp0, b0, lanes(space[0], space[1]), m0, v0);
        const Lanes y1 = newton_lanes(x1, s1, r1, dp1, b1, lanes(space[2], space[3]), m1, v1);
        next[0] = y0[0];
        next[1] = y0[1];
        next[2] = y1[0];
        next[3] = y1[1];
        more[0] = m0[0] != 0;
        more[1] = m0[1] != 0;
        more[2] = m1[0] != 0;
        more[3] = m1[1] != 0;
        verified[0] = v0[0] != 0;
        verified[1] = v0[1] != 0;
        verified[2] = v1[0] != 0;
        verified[3] = v1[1] != 0;
    }
    for (int i = 0; i < k; ++i) {
        Candidate& y = cand.item[slot[i]];
        y.verified = verified[i];
        if (more[i]) {
            y.re = polish(c, n, x[i], space[i], y.verified);
        } else {
            y.re = next[i];
        }
    }
}
#else
/* polish() for every real candidate; `room[i]` is candidate i's distance to
 * its nearest neighbour. The first evaluation is made for four lanes at once
 * (unused lanes at x = 0), with no branch inside, so that the compiler may
 * run the lanes side by side; the rare root that needs more than one step
 * goes on by itself. */
inline void polish_all(const double* c, int n, Candidates& cand, const double* room) noexcept {
    double x[4] = {0, 0, 0, 0};
    for (int j = 0; j < cand.count; ++j) x[j] = cand.item[j].re;
    double xh[4];
    double xl[4];
    double s[4];
    double r[4];
    double dp[4];
    for (int j = 0; j < 4; ++j) {
        const double t = 134217729.0 * x[j];
        xh[j] = t - (t - x[j]);
        xl[j] = x[j] - xh[j];
        s[j] = c[n];
        r[j] = 0;
        dp[j] = 0;
    }
    for (int i = n - 1; i >= 0; --i) {
        for (int j = 0; j < 4; ++j) {
            dp[j] = dp[j] * x[j] + s[j];
            const double p = s[j] * x[j];
            const double t = 134217729.0 * s[j];
            const double sh = t - (t - s[j]);
            const double sl = s[j] - sh;
            const double pe = ((sh * xh[j] - p) + sh * xl[j] + sl * xh[j]) + sl * xl[j];
            s[j] = p + c[i];
            const double z = s[j] - p;
            const double se = (p - (s[j] - z)) + (c[i] - z);
            r[j] = r[j] * x[j] + (pe + se);
        }
    }
    // One Newton step per lane, with selects rather than branches: a lane
    // keeps x where the step is refused (zero residual or slope, no move, a
    // move towards a neighbour), takes it where it is below 2^-26 |x|, and
    // goes on to polish() only where the value left the split's range or the
    // point was not yet in the quadratic basin (rare).
    double next[4];
    bool more[4];
    bool stepped[4];
    // (& and | rather than && and ||: no short cut, so no branch.)
    constexpr double kMax = std::numeric_limits<double>::max();
    for (int j = 0; j < 4; ++j) {
        const double value = s[j] + r[j];
        const bool finite = (std::fabs(value) <= kMax) & (std::fabs(r[j]) <= kMax);
        const bool go = finite & (std::fabs(value) > 0) & (std::fabs(dp[j]) > 0);
        const double to = x[j] - value / (go ? dp[j] : 1.0);
        const double moved = std::fabs(to - x[j]);
        const bool taken = go & (moved > 0.0) & (moved < 0.5 * room[j]);
        const bool small = moved <= 0x1p-26 * std::fabs(x[j]);
        stepped[j] = taken & small;
        next[j] = stepped[j] ? to : x[j];
        more[j] = !finite || (taken && !small);
    }
    for (int j = 0; j < cand.count; ++j) {
        Candidate& y = cand.item[j];
        if (y.im > 0 || y.polished) continue;
        if (more[j]) {
            y.re = polish(c, n, x[j], room[j], y.verified);
            continue;
        }
        const double value = s[j] + r[j];
        const double bound = residual_bound(c, n, x[j]);
        y.verified = stepped[j] ? verified_after_step(x[j], value, dp[j], next[j], bound)
                                     : verified_at(value, bound);
        y.re = next[j];
    }
}
#endif

/* The Taylor coefficients of p at m up to order k - 1 (t[j] = p^(j)(m) / j!)
 * and their rounding-scale bounds (b[j] = sum_i C(i, j) |c_i| |m|^(i-j)),
 * by repeated synthetic division in Wide. */
inline void taylor(const double* c, int n, Wide m, int k, Wide* t, Wide* b) noexcept {
    for (int i = 0; i <= n; ++i) {
        t[i] = widen(c[i]);
        b[i] = widen(std::fabs(c[i]));
    }
    const Wide x = m;
    const Wide ax = m < 0 ? -m : m;
    for (int j = 0; j < k; ++j) {
        for (int i = n - 1; i >= j; --i) {
            t[i] += x * t[i + 1];
            b[i] += ax * b[i + 1];
        }
    }
}

/* Tolerance on |p^(j)(m) / j!| relative to its bound, for m to count as a
 * root of multiplicity k: 2^-50 (4 units of rounding) on the value, which is
 * the mode's backward-error promise, and 16 times more per order of
 * derivative, since a multiple root's computed centre is off by a few units
 * of rounding and the j-th derivative grows with that offset. */
inline constexpr double kCoincidence[4] = {kPromise, 0x1p-46, 0x1p-42, 0x1p-38};

/* Whether |t_j| <= kCoincidence[j] b[j] for every j < k. The value's
 * tolerance is the final check's, which measures p(m) otherwise (the
 * compensated Horner rule): 2^-10 of it is kept back for the rounding of t_0
 * in Wide (a few units of 2^-64 of its bound), so that a centre that passes
 * here passes there. */
inline bool vanishes_to_order(const Wide* t, const Wide* b, int k) noexcept {
    if (!(std::fabs(t[0]) <= static_cast<Wide>(kCoincidence[0] - 0x1p-60) * b[0])) return false;
    for (int j = 1; j < k; ++j)
        if (!(std::fabs(t[j]) <= static_cast<Wide>(kCoincidence[j]) * b[j])) return false;
    return true;
}

/* Whether the final check is sure to pass at a centre whose value t_0 and
 * bound b_0 (in Wide) vanishes_to_order() has just taken: |t_0| within half
 * the promise, where Wide's 64-bit significand keeps its error (some 2^-61
 * of the bound) far below the other half. */
inline bool value_vouched_for(const Wide* t, const Wide* b) noexcept {
    return std::numeric_limits<Wide>::digits >= 64 && std::fabs(t[0]) <= static_cast<Wide>(0x1p-51) * b[0];
}

/* Whether a run of k roots within `reach` of m is one root of multiplicity
 * k to working precision: the value and the first k - 1 derivatives must
 * all vanish within their tolerances at the run's centre, which is first
 * sought by one Newton step on p^(k-1) from m (p^(k-1) has a simple root in
 * the run, where the run's members, whether polished real roots or a pair,
 * need not be symmetric), and failing that is m itself. On success m is
 * the centre that passed, and `verified` says whether the final check is
 * sure to pass there too (see value_vouched_for).
 *
 * The step is taken where it stays within the run, or within the run's
 * window (2^-10 |m|) and the distance h at which the k-th term |t_k| h^k is
 * still inside the value's tolerance: the members of a k-fold root to
 * working precision are spread that far by rounding alone, and may come
 * back closer together than their centre is to them (as one double, with a
 * reach of 0). For k = n, t_n is the leading coefficient and the step lands
 * on the roots' mean. */
inline bool is_multiple_root(const double* c, int n, double& m, int k, double reach, bool& verified) noexcept {
    verified = false;
    // An overflowed root is no centre: its terms' bounds are infinite too.
    if (!std::isfinite(m)) return false;
    Wide t[5];
    Wide b[5];
    taylor(c, n, widen(m), k + 1 <= n ? k + 1 : n, t, b);
    if (!is_zero(t[k])) {
        const Wide h = -t[k - 1] / (k * t[k]);
        const Wide step = std::fabs(h);
        Wide term = std::fabs(t[k]);
        for (int j = 0; j < k; ++j) term *= step;
        if (step <= static_cast<Wide>(reach) ||
            (step <= static_cast<Wide>(0x1p-10) * std::fabs(widen(m)) &&
             term <= static_cast<Wide>(kCoincidence[0]) * b[0])) {
            const double moved = static_cast<double>(widen(m) + h);
            Wide tm[5];
            Wide bm[5];
            taylor(c, n, widen(moved), k, tm, bm);
            if (vanishes_to_order(tm, bm, k)) {
                m = moved;
                verified = value_vouched_for(tm, bm);
                return true;
            }
        }
    }
    if (!vanishes_to_order(t, b, k)) return false;
    verified = value_vouched_for(t, b);
    return true;
}

/* The same where nothing is to be vouched for (the second way's gathering,
 * whose roots the check evaluates in full). */
inline bool is_multiple_root(const double* c, int n, double& m, int k, double reach) noexcept {
    bool verified = false;
    return is_multiple_root(c, n, m, k, reach, verified);
}

/* Two neighbouring candidates (or a complex pair) much closer to each other
 * than to any other root stand for a tight real pair or a complex pair near
 * the axis, whose split the starting values may have got wrong, real for
 * complex or the other way round. Newton's method on p' from their centre
 * finds the critical point between them (a simple root of p'), and the
 * polynomial's quadratic model there, in Wide, gives the two roots: real
 * when its discriminant is non-negative, otherwise the pair. `reach` bounds
 * how far the centre may move (a quarter of the distance to the other roots);
 * false, with nothing found, if it would go further. */
inline bool resolve_pair(const double* c, int n, Wide centre, Wide reach, Candidate& lo,
                         Candidate& hi) noexcept {
    Wide t[5];
    Wide b[5];
    Wide m = centre;
    for (int step = 0; step < 8; ++step) {
        taylor(c, n, m, 3, t, b);
        if (is_zero(t[2])) return false;
        const Wide move = -t[1] / (2 * t[2]);
        const Wide next = m + move;
        if (!(std::fabs(next - centre) <= reach)) return false;
        m = next;
        if (!(std::fabs(move) > 0x1p-62L * std::fabs(m))) break;
    }
    taylor(c, n, m, 3, t, b);
    if (is_zero(t[2])) return false;
    const Wide disc = t[1] * t[1] - 4 * t[0] * t[2];
    const Wide mid = m - t[1] / (2 * t[2]);
    if (disc < 0) {
        const Wide im = std::sqrt(-disc) / (2 * std::fabs(t[2]));
        lo = Candidate{static_cast<double>(mid), static_cast<double>(im), false};
        hi = Candidate{0.0, -1.0, false};  // none
        return true;
    }
    const Wide half = std::sqrt(disc) / (2 * std::fabs(t[2]));
    lo = Candidate{static_cast<double>(mid - half), 0.0, false};
    hi = Candidate{static_cast<double>(mid + half), 0.0, false};
    return true;
}

}  // namespace zul::accurate::detail

#endif  // ZULMTHV142_X64_DETAIL_ACCURATE_POLISH_HPP
