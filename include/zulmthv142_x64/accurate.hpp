/*
 * zulmthv142_x64/accurate.hpp -- the closed forms' accurate mode: the real
 * roots of a real polynomial of degree four or less, each to a backward error
 * of a few units of rounding, with its multiplicity where roots coincide to
 * working precision. Included by zulmthv142_x64.hpp; not meant to be included
 * on its own. Computed here, in the caller's build: no library call, no heap,
 * no shared state (any number of threads may call at once).
 *
 *   auto r = zul::accurate::solve_quartic(1, -8.006, 24.036011, -32.072044, 16.048044);
 *   for (zul::accurate::Root x : *r) std::printf("%.17g x%d\n", x.value, x.multiplicity);
 *
 * Coefficients are given highest power first, the leading one included.
 * The steps: leading zeros dropped and zero roots taken out exactly; the rest
 * divided by its leading coefficient and scaled by a power of two so that its
 * roots are near 1; starting values from Cardano's formula (cubic) or from two
 * quadratic factors refined by Newton's method on their coefficients
 * (quartic); every real root then polished by Newton's method against the
 * caller's coefficients, its residual by the compensated Horner rule (as
 * accurate as twice the working precision, in double arithmetic alone); and
 * neighbours whose centre is a root of p and of its first k - 1 derivatives
 * to working precision gathered into one root of multiplicity k (those tests
 * in extended precision: long double, where it has a 64-bit significand).
 * Where the quartic's factors stay above rounding's error (tight clusters),
 * the factorization is done again about the roots' mean, then in extended
 * precision, and its close pairs re-solved by the polynomial's quadratic
 * model at their critical point. Last, a check before success: every root
 * within the backward-error promise, no real pair dropped as complex, and a
 * proof that no real root is missing (discs shown to hold every root of p,
 * detail_accurate_complete.hpp); where that fails, the real roots again by
 * their isolation between the critical points (detail_accurate_isolate.hpp),
 * checked the same, and ZUL_E_UNRELIABLE if that fails too. See
 * docs/api/cpp_accurate.md.
 */
#ifndef ZULMTHV142_X64_ACCURATE_HPP
#define ZULMTHV142_X64_ACCURATE_HPP

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "detail_accurate_complete.hpp"
#include "detail_accurate_cubic.hpp"
#include "detail_accurate_isolate.hpp"
#include "detail_accurate_polish.hpp"
#include "detail_accurate_quartic.hpp"
#include "detail_accurate_scale.hpp"

namespace zul::accurate {

/* A real root and how many times it counts (1 to 4). */
struct Root {
    double value;
    std::int32_t multiplicity;
};

/* Up to four roots held in place, ascending by value, each once with its
 * multiplicity. */
class Roots {
public:
    using value_type = Root;
    using size_type = std::size_t;
    using const_iterator = const Root*;
    using iterator = const_iterator;

    static constexpr std::size_t max_size() noexcept { return 4; }

    constexpr std::size_t size() const noexcept { return size_; }
    constexpr bool empty() const noexcept { return size_ == 0; }
    constexpr const Root* begin() const noexcept { return roots_; }
    constexpr const Root* end() const noexcept { return roots_ + size_; }
    /* Unchecked: i < size(). */
    constexpr const Root& operator[](std::size_t i) const noexcept { return roots_[i]; }
    /* The number of roots counted with multiplicity. */
    constexpr std::int32_t count() const noexcept {
        std::int32_t n = 0;
        for (std::size_t i = 0; i < size_; ++i) n += roots_[i].multiplicity;
        return n;
    }

    /* Inserts in ascending order; false, with nothing changed, when full. */
    constexpr bool insert(Root r) noexcept {
        if (size_ == max_size()) return false;
        std::size_t i = size_++;
        for (; i > 0 && roots_[i - 1].value > r.value; --i) roots_[i] = roots_[i - 1];
        roots_[i] = r;
        return true;
    }

private:
    Root roots_[4] = {};
    std::size_t size_ = 0;
};

namespace detail {

/* The distance from candidate i (sorted) to its nearest neighbour. */
inline double room_of(const Candidates& cand, int i) noexcept {
    double room = std::numeric_limits<double>::infinity();
    if (i > 0) room = cand.item[i].re - cand.item[i - 1].re + cand.item[i - 1].im;
    if (i + 1 < cand.count) {
        const double right = cand.item[i + 1].re - cand.item[i].re + cand.item[i + 1].im;
        if (right < room) room = right;
    }
    return room;
}

inline int weight(const Candidate& x) noexcept { return x.im > 0 ? 2 : 1; }

inline double larger_magnitude(double a, double b) noexcept {
    return std::fabs(a) > std::fabs(b) ? std::fabs(a) : std::fabs(b);
}

/* A cheap screen before the coincidence test: |p(m)| estimated from the
 * candidates themselves, |c_n| prod |m - z_i|, against 16 times the value
 * tolerance. A run whose members are clearly apart (a near-double pair split
 * well above working precision) is turned down here without the Taylor
 * expansions. In Wide, whose range holds the product of any four distances. */
inline bool may_coincide(const double* c, int n, const Candidates& cand, double m) noexcept {
    // First the same in double, which turns down the clear cases: its
    // rounding (some ten units) is far inside the factor 2 of margin, an
    // overflow of the product only makes it larger, an underflow only smaller,
    // and a bound below 2^-900 or beyond the range is left to Wide.
    double product_d = std::fabs(c[n]);
    for (int t = 0; t < cand.count; ++t) {
        const double d = std::fabs(m - cand.item[t].re);
        const double im = cand.item[t].im;
        product_d *= im > 0 ? d * d + im * im : d;
    }
    double bound_d = std::fabs(c[n]);
    for (int i = n - 1; i >= 0; --i) bound_d = bound_d * std::fabs(m) + std::fabs(c[i]);
    if (bound_d >= 0x1p-900 && bound_d <= std::numeric_limits<double>::max() &&
        product_d > 32 * kCoincidence[0] * bound_d)
        return false;
    const Wide x = widen(m);
    Wide product = widen(std::fabs(c[n]));
    for (int t = 0; t < cand.count; ++t) {
        const Wide d = x - widen(cand.item[t].re);
        const Wide im = widen(cand.item[t].im);
        product *= im > 0 ? d * d + im * im : (d < 0 ? -d : d);
    }
    Wide bound = widen(std::fabs(c[n]));
    const Wide ax = x < 0 ? -x : x;
    for (int i = n - 1; i >= 0; --i) bound = bound * ax + widen(std::fabs(c[i]));
    return product <= 16 * static_cast<Wide>(kCoincidence[0]) * bound;
}

/* Candidates i < j put in order by their real parts, with selects rather
 * than a branch (the factors give their roots in no predictable order). */
ZULMTHV142_X64_ACCURATE_HOT void order(Candidate& lo, Candidate& hi) noexcept {
    const bool swap = hi.re < lo.re;
    const Candidate a = lo;
    const Candidate b = hi;
    lo.re = swap ? b.re : a.re;
    lo.im = swap ? b.im : a.im;
    lo.polished = swap ? b.polished : a.polished;
    lo.verified = swap ? b.verified : a.verified;
    hi.re = swap ? a.re : b.re;
    hi.im = swap ? a.im : b.im;
    hi.polished = swap ? a.polished : b.polished;
    hi.verified = swap ? a.verified : b.verified;
}

inline void sort_by_real_part(Candidates& cand) noexcept {
    Candidate* x = cand.item;
    switch (cand.count) {
        case 4:
            order(x[0], x[1]);
            order(x[2], x[3]);
            order(x[0], x[2]);
            order(x[1], x[3]);
            order(x[1], x[2]);
            return;
        case 3:
            order(x[0], x[1]);
            order(x[1], x[2]);
            order(x[0], x[1]);
            return;
        case 2: order(x[0], x[1]); return;
        default: return;
    }
}

/* Distance from the candidates first..last (sorted) to the others. */
inline double distance_to_others(const Candidates& cand, int first, int last) noexcept {
    double d = std::numeric_limits<double>::infinity();
    for (int j = 0; j < cand.count; ++j) {
        if (j >= first && j <= last) continue;
        for (int i = first; i <= last; ++i) {
            const double e = std::fabs(cand.item[i].re - cand.item[j].re);
            if (e < d) d = e;
        }
    }
    return d;
}

/* Re-solves each isolated close pair (two real neighbours, or a complex pair
 * near the axis, at least 8 times closer to each other than to the rest) by
 * resolve_pair. */
inline void resolve_close_pairs(const double* c, int n, Candidates& cand) noexcept {
    for (int i = 0; i < cand.count; ++i) {
        const Candidate& x = cand.item[i];
        const bool pair = x.im > 0;
        if (!pair && (i + 1 >= cand.count || cand.item[i + 1].im > 0)) continue;
        const double width = pair ? 2 * x.im : cand.item[i + 1].re - x.re;
        const double centre = pair ? x.re : x.re + width / 2;
        if (!(width <= 0x1p-10 * std::fabs(centre))) continue;
        const int last = pair ? i : i + 1;
        const double others = distance_to_others(cand, i, last);
        if (!(8 * width <= others)) continue;
        Candidate lo{};
        Candidate hi{};
        const Wide mid = pair ? static_cast<Wide>(x.re)
                              : (static_cast<Wide>(x.re) + static_cast<Wide>(cand.item[i + 1].re)) / 2;
        if (!resolve_pair(c, n, mid, static_cast<Wide>(others) / 4, lo, hi)) continue;
        const bool two_real = !(hi.im < 0);
        if (pair && two_real) {
            for (int j = cand.count; j > i + 1; --j) cand.item[j] = cand.item[j - 1];
            ++cand.count;
        } else if (!pair && !two_real) {
            for (int j = i + 1; j + 1 < cand.count; ++j) cand.item[j] = cand.item[j + 1];
            --cand.count;
        }
        cand.item[i] = lo;
        if (two_real) cand.item[i + 1] = hi;
        i += two_real ? 1 : 0;
    }
}

/* |p(x)| and its bound, as signed_residual gives them. */
inline Wide residual(const double* c, int n, double x, Wide& bound) noexcept {
    const Wide v = signed_residual(c, n, x, bound);
    return v < 0 ? -v : v;
}

/* pair_agrees_in_wide() (below) in double where its answer is clear, without
 * the compensated value: 1 (agrees), 0 (does not), -1 (not clear: too close to
 * zero, to a limit of the ratio, or to the ends of double's range). Horner's
 * value in double is within 8 u B(m) of p(m) (u = 2^-53, B(m) = sum |c_i|
 * |m|^i, n <= 4), so where it is above 2^-36 B(m) it has p's sign, is far
 * from the compensated value's error, and is within 2^-12 of the
 * compensated value relatively; the product of distances, each factor
 * between 2^-200 and 2^200 so that no partial product leaves the normal
 * range, is within some ten units of the one in Wide. With a margin of
 * 2^-10 at the ratio's limits, the answer is the one pair_agrees_in_wide()
 * gives. */
inline int pair_agrees_in_double(const double* c, int n, const Candidates& cand, double m) noexcept {
    double value = c[n];
    double bound = std::fabs(c[n]);
    for (int j = n - 1; j >= 0; --j) {
        value = value * m + c[j];
        bound = bound * std::fabs(m) + std::fabs(c[j]);
    }
    if (!(bound < 0x1p1000 && bound >= 0x1p-960) || !(std::fabs(value) >= 0x1p-36 * bound)) return -1;
    double predicted = c[n];
    bool in_range = std::fabs(c[n]) >= 0x1p-200 && std::fabs(c[n]) <= 0x1p200;
    for (int t = 0; t < cand.count; ++t) {
        const double d = m - cand.item[t].re;
        const double im = cand.item[t].im;
        const double factor = im > 0 ? d * d + im * im : d;
        in_range = in_range && std::fabs(factor) >= 0x1p-200 && std::fabs(factor) <= 0x1p200;
        predicted *= factor;
    }
    if (!in_range) return -1;
    if ((value < 0) != (predicted < 0)) return 0;
    const double ratio = value / predicted;
    if (ratio >= 0.5 * (1 + 0x1p-10) && ratio <= 2 * (1 - 0x1p-10)) return 1;
    if (ratio < 0.5 * (1 - 0x1p-10) || ratio > 2 * (1 + 0x1p-10)) return 0;
    return -1;
}

/* Whether p at the centre m of the complex pair i is what the candidates
 * make it, c[n] prod (m - z) (the pair's own factor im^2 > 0): of the same
 * sign and within a factor of 2. Otherwise the pair is no true pair of p
 * (a real pair taken for a complex one, or a pair the factors got wrong),
 * and real roots may be missing near it. p(m) is taken compensated; a value
 * within its error of zero says nothing and agrees. */
inline bool pair_agrees_in_wide(const double* c, int n, const Candidates& cand, double m) noexcept {
    const double value = evaluate(c, n, m).value;
    Wide bound = 0;
    // The compensated value's error is within a few u^2 of the bound.
    if (!(residual(c, n, m, bound) > static_cast<Wide>(0x1p-96) * bound) || !std::isfinite(value))
        return true;
    Wide predicted = widen(c[n]);
    for (int t = 0; t < cand.count; ++t) {
        const Wide d = widen(m) - widen(cand.item[t].re);
        const Wide im = widen(cand.item[t].im);
        predicted *= im > 0 ? d * d + im * im : d;
    }
    const Wide v = widen(value);
    if ((v < 0) != (predicted < 0)) return false;
    const Wide ratio = v / predicted;
    return ratio >= static_cast<Wide>(0.5) && ratio <= 2;
}

/* pair_agrees_in_wide() at the centre of the complex pair i, first in
 * double (the common case). */
inline bool pair_agrees(const double* c, int n, const Candidates& cand, int i) noexcept {
    const double m = cand.item[i].re;
    const int clear = pair_agrees_in_double(c, n, cand, m);
    if (clear >= 0) return clear != 0;
    return pair_agrees_in_wide(c, n, cand, m);
}

/* Whether the roots in out (ascending) have distinct values. Two of one
 * value are no two roots that the candidates vouch for (the coincidence
 * test would have gathered finite ones; infinite ones are roots beyond the
 * range that no check measures apart): false, and the second way decides.
 * Zeros and subnormals stand for roots below the range, which the call
 * declines (or, for p', the second way takes as points), and may repeat.
 * A NaN leaves the order undefined: false too. */
inline bool distinct_values(const Roots& out) noexcept {
    for (std::size_t i = 1; i < out.size(); ++i) {
        const double x = out[i - 1].value;
        if (std::isnan(x) || std::isnan(out[i].value)) return false;
        if (!(x < out[i].value) && !(std::fabs(x) < std::numeric_limits<double>::min())) return false;
    }
    return true;
}

/* The last steps on the candidates of c (lowest power first, degree n, c[0]
 * non-zero): close pairs re-solved, real roots polished, coincident roots
 * gathered. False when the candidates are found inconsistent with p.
 * `verified`: every root in `out` is one whose residual the polish found
 * within the promise (so the final check would pass it). */
inline bool finish(const double* c, int n, Candidates& cand, Roots& out, bool& verified) noexcept {
    verified = true;
    sort_by_real_part(cand);
    if (!cand.trusted) resolve_close_pairs(c, n, cand);
    double room[4] = {0, 0, 0, 0};
    for (int i = 0; i < cand.count; ++i) room[i] = room_of(cand, i);
    polish_all(c, n, cand, room);
    // The polish keeps real roots clear of each other, but one may pass the
    // centre of a wide complex pair: sorted again only then (the network
    // leaves sorted candidates as they are).
    bool sorted = true;
    for (int i = 0; i + 1 < cand.count; ++i) sorted = sorted && !(cand.item[i + 1].re < cand.item[i].re);
    if (!sorted) sort_by_real_part(cand);
    // Apart from runs of close neighbours (rare), every real candidate is a
    // simple root and every pair no real root.
    bool close = false;
    for (int i = 0; i < cand.count; ++i) {
        const Candidate& x = cand.item[i];
        if (x.im > 0 && x.im <= 0x1p-10 * std::fabs(x.re)) close = true;
        if (i + 1 < cand.count) {
            const Candidate& y = cand.item[i + 1];
            if (y.re - x.re + y.im + x.im <= 0x1p-10 * larger_magnitude(x.re, y.re)) close = true;
        }
    }
    if (!close) {
        for (int i = 0; i < cand.count; ++i) {
            if (!(cand.item[i].im > 0)) {
                out.insert(Root{cand.item[i].re, 1});
                verified = verified && cand.item[i].verified;
            } else if (!pair_agrees(c, n, cand, i)) {
                return false;
            }
        }
        return distinct_values(out);
    }
    // The longest run from each candidate that coincides to working
    // precision (a lone complex pair is a run of two roots).
    for (int i = 0; i < cand.count;) {
        int end = i + 1;
        int k = 1;
        double value = cand.item[i].re;
        bool merged_verified = false;
        for (int j = cand.count - 1; j >= i; --j) {
            int kj = 0;
            double sum = 0;
            double reach = 0;
            for (int t = i; t <= j; ++t) {
                kj += weight(cand.item[t]);
                sum += weight(cand.item[t]) * cand.item[t].re;
                if (cand.item[t].im > reach) reach = cand.item[t].im;
            }
            if (kj == 1) break;
            const double spread = cand.item[j].re - cand.item[i].re + reach;
            if (!(spread <= 0x1p-10 * larger_magnitude(cand.item[i].re, cand.item[j].re))) continue;
            double m = sum / kj;
            if (!may_coincide(c, n, cand, m)) continue;
            if (is_multiple_root(c, n, m, kj, spread, merged_verified)) {
                end = j + 1;
                k = kj;
                value = m;
                break;
            }
        }
        // A complex pair that is no double root is no real root, unless p at
        // its centre says it is no true pair: then the candidates are wrong.
        if (k > 1 || !(cand.item[i].im > 0)) {
            out.insert(Root{value, k});
            verified = verified && (k == 1 ? cand.item[i].verified : merged_verified);
        } else if (!pair_agrees(c, n, cand, i)) {
            return false;
        }
        i = end;
    }
    return distinct_values(out);
}

/* Whether more roots than the k of a run may lie within the run's window
 * (2^-10 |m|) of its centre m (k < n): a further pair at distance d there
 * makes |p^(k)(m) / k!| about (d / |m|)^2 of its bound, below 2^-20 of it. */
inline bool may_hide_more(const double* c, int n, double m, int k) noexcept {
    Wide t[5];
    Wide b[5];
    taylor(c, n, widen(m), k + 1, t, b);
    return std::fabs(t[k]) <= static_cast<Wide>(0x1p-20) * b[k];
}

/* The second way's roots gathered as finish() gathers the candidates: the
 * longest run of neighbours within 2^-10 of their size whose centre passes
 * the coincidence test (k the run's multiplicities summed) becomes that one
 * root of multiplicity k. The second way finds each simple root on its own
 * side of a critical point, however close the two are to each other. It
 * sees no complex root: where p^(k) is small enough at the centre for a
 * pair to hide in the run's window, the run may be part of a larger cluster
 * whose other members are complex, k may be no multiplicity of p, and the
 * real roots stay as they were found. */
inline void gather_coincident(const double* c, int n, Roots& out) noexcept {
    // The runs' roots, in order, written back to out at the end.
    Root gathered[4] = {};
    std::size_t count = 0;
    for (std::size_t i = 0; i < out.size();) {
        std::size_t end = i + 1;
        Root merged = out[i];
        for (std::size_t j = out.size() - 1; j > i; --j) {
            const double first = out[i].value;
            const double spread = out[j].value - first;
            if (!(spread <= 0x1p-10 * larger_magnitude(first, out[j].value)) || !std::isfinite(spread))
                continue;
            int k = 0;
            double offset = 0;  // from the first, which keeps the mean in range
            for (std::size_t t = i; t <= j; ++t) {
                k += out[t].multiplicity;
                offset += out[t].multiplicity * (out[t].value - first);
            }
            double m = first + offset / k;
            if (k <= n && is_multiple_root(c, n, m, k, spread) && (k == n || !may_hide_more(c, n, m, k))) {
                merged = Root{m, k};
                end = j + 1;
                break;
            }
        }
        gathered[count++] = merged;
        i = end;
    }
    out = Roots{};
    for (std::size_t i = 0; i < count; ++i) out.insert(gathered[i]);
}

inline void quadratic(const double* c, Candidates& cand) noexcept {
    const Wide a = widen(c[2]);
    const Wide b = widen(c[1]);
    const Wide disc = b * b - 4 * a * widen(c[0]);
    if (disc < 0) {
        cand.pair(static_cast<double>(-b / (2 * a)),
                  static_cast<double>(std::sqrt(-disc) / (2 * std::fabs(a))));
        return;
    }
    const Wide q = -(b + std::copysign(std::sqrt(disc), b)) / 2;
    cand.real(static_cast<double>(q / a));
    cand.real(static_cast<double>(widen(c[0]) / q));
}

/* The quadratic left by a root r of the cubic c, from the constant term up:
 * (x - r)(x^2 + e1 x + e0), its roots appended to cand. In double where its
 * roots are well apart (the discriminant above 2^-20 of h^2; the result is
 * true), otherwise in Wide. */
inline bool cubic_quotient(const double* c, double r, Candidates& cand) noexcept {
    const double inverse_d = 1 / (c[3] * r);
    const double e0d = -c[0] * inverse_d;
    const double e1d = (e0d * c[3] - c[1]) * inverse_d;
    const double h = -e1d / 2;
    if (std::isnormal(inverse_d) && std::fabs(h * h - e0d) > 0x1p-20 * (h * h)) {
        quadratic_candidates(e1d, e0d, cand);
        return true;
    }
    const Wide lead = widen(c[3]);
    const Wide inverse = 1 / (lead * widen(r));
    const Wide e0 = -widen(c[0]) * inverse;
    const Wide e1 = (e0 * lead - widen(c[1])) * inverse;
    quadratic_candidates(e1, e0, cand);
    return false;
}

inline void cubic(const double* c, Candidates& cand) noexcept {
    double m[3] = {c[0] / c[3], c[1] / c[3], c[2] / c[3]};
    const int k = root_scale_exponent(m, 3);
    if (k != 0) scale_roots(m, 3, k);
    double r = cubic_starts(m[2], m[1], m[0]).widest;
    if (k != 0) r = scaled(r, k);
    // r is close enough for the quotient, unpolished, when it is the root of
    // largest magnitude (so that forming it cancelled nothing) and the
    // quotient's roots are well apart from it and from each other: then it is
    // polished later with them, side by side. Otherwise (a cluster, or a lone
    // real root smaller than a complex pair) it is polished first.
    cand.real(r);
    if (cubic_quotient(c, r, cand)) {
        bool apart = true;
        for (int i = 1; i < cand.count; ++i) {
            const Candidate& x = cand.item[i];
            if (!(std::fabs(x.re) + x.im <= std::fabs(r))) apart = false;
            if (!(std::fabs(x.re - r) + x.im > 0x1p-10 * larger_magnitude(x.re, r))) apart = false;
        }
        if (apart) return;
    }
    cand.count = 0;
    bool verified = false;
    r = polish(c, 3, r, std::numeric_limits<double>::infinity(), verified);
    cand.real(r, true, verified);
    (void)cubic_quotient(c, r, cand);
}

/* The factors' error above which a pass is not trusted (tight clusters,
 * whose resolvent roots nearly coincide). */
inline constexpr double kFactorAccept = 0x1p-50;

/* The roots of t^4 + m[3] t^3 + ... + m[0] as two refined quadratic factors,
 * in double: true when the factors' error is within kFactorAccept; the
 * candidates are written either way, at `offset` + t. */
inline bool factor_pass(const double* monic, double offset, Candidates& cand, Factors<double>& f,
                        int& k) noexcept {
    double m[4] = {monic[0], monic[1], monic[2], monic[3]};
    k = root_scale_exponent(m, 4);
    if (k != 0) scale_roots(m, 4, k);
    const Monic4<double> q{m[3], m[2], m[1], m[0]};
    double error = 0;
    f = refine_factors(q, initial_factors(q), error);
    if (!(error <= kFactorAccept)) return false;
    cand.count = 0;
    quadratic_candidates(f.a1, f.b1, cand);
    quadratic_candidates(f.a2, f.b2, cand);
    for (int i = 0; i < cand.count; ++i) {
        if (k != 0) {
            cand.item[i].re = scaled(cand.item[i].re, k);
            cand.item[i].im = scaled(cand.item[i].im, k);
        }
        if (!is_zero(offset))
            cand.item[i].re = static_cast<double>(widen(offset) + widen(cand.item[i].re));
    }
    return true;
}

/* The candidates where the quartic shifted to its roots' mean, t^4 +
 * s[3] t^3 + ... + s[0], has its `zeros` lowest coefficients exactly zero
 * in Wide (a cluster so tight that the shift cancelled them): the mean is a
 * root to working precision that many times, and the rest are the roots of
 * what is left, t^(4-z) + s[3] t^(3-z) + ... + s[z] for z = zeros, at
 * `offset` + t. The
 * factors of the unshifted quartic are no use there: they pair roots that
 * are all one cluster. */
inline void zero_shift_pass(const double* s, int zeros, double offset, Candidates& cand) noexcept {
    cand.count = 0;
    cand.trusted = true;
    switch (4 - zeros) {
        case 3: {
            const double rest[4] = {s[1], s[2], s[3], 1};
            cubic(rest, cand);
            break;
        }
        case 2: quadratic_candidates(s[3], s[2], cand); break;
        case 1: cand.real(-s[3]); break;
        default: break;
    }
    for (int i = 0; i < cand.count; ++i) {
        // Polished, if at all, against the shifted polynomial: not p.
        cand.item[i].polished = false;
        cand.item[i].re = static_cast<double>(widen(offset) + widen(cand.item[i].re));
    }
    for (int i = 0; i < zeros; ++i) cand.real(offset);
}

inline void quartic(const double* c, Candidates& cand) noexcept {
    const double monic[4] = {c[0] / c[4], c[1] / c[4], c[2] / c[4], c[3] / c[4]};
    Factors<double> f{};
    int k = 0;
    if (factor_pass(monic, 0.0, cand, f, k)) return;

    // A tight cluster: the quartic again with its origin at the roots' mean,
    // shifted in Wide, where the cluster's roots are well apart relative to
    // their size.
    const Wide lead = widen(c[4]);
    Wide w[5] = {widen(c[0]) / lead, widen(c[1]) / lead, widen(c[2]) / lead, widen(c[3]) / lead, 1};
    const double centre = static_cast<double>(-w[3] / 4);
    Wide t[5] = {w[0], w[1], w[2], w[3], 1};
    for (int j = 0; j < 4; ++j)
        for (int i = 3; i >= j; --i) t[i] += static_cast<Wide>(centre) * t[i + 1];
    const double shifted[4] = {static_cast<double>(t[0]), static_cast<double>(t[1]),
                               static_cast<double>(t[2]), static_cast<double>(t[3])};
    if (is_zero(t[0])) {
        int zeros = 1;
        while (zeros < 4 && is_zero(t[zeros])) ++zeros;
        zero_shift_pass(shifted, zeros, centre, cand);
        return;
    }
    Factors<double> g{};
    int ks = 0;
    if (!is_zero(shifted[0]) && factor_pass(shifted, centre, cand, g, ks)) return;

    // Last, Newton's method on the first pass's factors in Wide.
    for (int i = 0; i < 4; ++i) w[i] = k != 0 ? std::ldexp(w[i], -k * (4 - i)) : w[i];
    const Monic4<Wide> qw{w[3], w[2], w[1], w[0]};
    Wide error = 0;
    const Factors<Wide> start{widen(f.a1), widen(f.b1), widen(f.a2), widen(f.b2)};
    const Factors<Wide> h = refine_factors(qw, start, error);
    cand.count = 0;
    cand.trusted = false;
    quadratic_candidates(h.a1, h.b1, cand);
    quadratic_candidates(h.a2, h.b2, cand);
    if (k != 0) {
        for (int i = 0; i < cand.count; ++i) {
            cand.item[i].re = scaled(cand.item[i].re, k);
            cand.item[i].im = scaled(cand.item[i].im, k);
        }
    }
}

/* Whether a root of c may lie below double's normal range: the reversed
 * polynomial's roots (the reciprocals) may reach above 2^1020. */
inline bool may_underflow(const double* c, int n) noexcept {
    double reversed[5] = {0, 0, 0, 0, 0};
    for (int i = 0; i <= n; ++i) reversed[i] = c[n - i];
    return root_bound(reversed, n) >= 0x1p1020;
}

/* Whether p changes sign (in Wide, whose range holds the terms) across the
 * doubles next to x: the root that x stands for is no further than that. */
inline bool brackets_root(const double* c, int n, double x) noexcept {
    const Wide step = widen(std::numeric_limits<double>::denorm_min());
    const Wide lo = widen(x) - step;
    const Wide hi = widen(x) + step;
    Wide a = widen(c[n]);
    Wide b = widen(c[n]);
    for (int j = n - 1; j >= 0; --j) {
        a = a * lo + widen(c[j]);
        b = b * hi + widen(c[j]);
    }
    return !(a < 0 && b < 0) && !(a > 0 && b > 0);
}

/* The last check before success: every root finite and with a backward
 * error |p(x)| / sum |c_i| |x|^i within the promise (2^-50), p(x)
 * compensated and the bound in Wide, whose range holds it; a root that has
 * overflowed where p may have one that large, or underflowed where p may
 * have one that small and changes sign next to it, is let through (a limit
 * of the results' type), never a NaN. */
inline bool within_promise(const double* c, int n, const Roots& out) noexcept {
    for (const Root& r : out) {
        const double x = r.value;
        if (std::isinf(x) && root_bound(c, n) >= std::numeric_limits<double>::max()) continue;
        if (!std::isfinite(x)) return false;
        if (std::fabs(x) < std::numeric_limits<double>::min() && may_underflow(c, n) &&
            (r.multiplicity > 1 || brackets_root(c, n, x)))
            continue;
        // In double where the bound and the value are in range (the common
        // case, which the polish's verified_at() forms number for number),
        // otherwise in Wide.
        const double fast_bound = residual_bound(c, n, x);
        const double value = evaluate(c, n, x).value;
        if (fast_bound < 0x1p1000 && fast_bound >= 0x1p-960 && std::isfinite(value)) {
            if (!(std::fabs(value) <= kCoincidence[0] * fast_bound)) return false;
            continue;
        }
        Wide bound = 0;
        if (!(residual(c, n, x, bound) <= static_cast<Wide>(kCoincidence[0]) * bound)) return false;
    }
    return true;
}

/* The second way of the proof that no real root is missing (see
 * detail_accurate_complete.hpp), for the roots as reported: Pellet's discs
 * about each reported root, holding its multiplicity's count, and about each
 * complex pair left out (the upper member), holding one root. Where such a
 * disc cannot be proven (roots that the coefficients' rounding leaves in one
 * cluster, whatever the split reported), neighbours are taken together: a
 * disc about their mean holding all their roots, each of them inside it and
 * at least one of them real. A disc holding more than one root stands for
 * its roots only within 2^-9 of its centre's size (about the run the
 * coincidence test gathers). in_double: each real disc tried in double first
 * (its radius may then differ from Wide's, and the discs' disjointness with
 * it: the caller tries Wide alone after a failure). */
inline bool reported_isolate(const double* c, int n, const Candidates& cand, const Roots& out,
                             bool in_double = false) noexcept {
    Wide re[8] = {};
    Wide im[8] = {};
    int weight_of[8] = {};
    int count = 0;
    int roots = 0;
    for (const Root& x : out) {
        if (!std::isfinite(x.value) || roots + x.multiplicity > n) return false;
        re[count] = widen(x.value);
        im[count] = 0;
        weight_of[count++] = x.multiplicity;
        roots += x.multiplicity;
    }
    for (int i = 0; i < cand.count; ++i) {
        const Candidate& z = cand.item[i];
        if (!(z.im > 0)) continue;
        // A pair gathered into a multiple root is in that root's count.
        bool gathered = false;
        for (const Root& x : out)
            if (x.multiplicity > 1 && std::fabs(z.re - x.value) + z.im <= 0x1p-9 * std::fabs(x.value))
                gathered = true;
        if (gathered) continue;
        if (!std::isfinite(z.re) || !std::isfinite(z.im) || roots + 2 > n) return false;
        // Into place by real part (out is ascending already).
        int at = count++;
        for (; at > 0 && re[at - 1] > widen(z.re); --at) {
            re[at] = re[at - 1];
            im[at] = im[at - 1];
            weight_of[at] = weight_of[at - 1];
        }
        re[at] = widen(z.re);
        im[at] = widen(z.im);
        weight_of[at] = 2;
        roots += 2;
    }
    if (roots != n) return false;
    Wide disc_re[8] = {};
    Wide disc_im[8] = {};
    Wide radius[8] = {};
    int discs = 0;
    for (int i = 0; i < count;) {
        int next = 0;
        for (int j = i; j < count && next == 0; ++j) {
            Wide sum = 0;
            int k = 0;
            bool real = false;
            for (int t = i; t <= j; ++t) {
                k += weight_of[t];
                sum += weight_of[t] * re[t];
                real = real || !(im[t] > 0);
            }
            const bool pair = i == j && im[i] > 0;
            const Wide x = pair ? re[i] : sum / k;
            const Wide y = pair ? im[i] : 0;
            const int held = pair ? 1 : k;
            if (!pair && !real) continue;
            // In double first where the centre is a real double (a reported
            // root, the common case); the disc is then tried in Wide before a
            // wider run is, as without the double.
            const double centre = static_cast<double>(x);
            Wide rho = -1;
            if (in_double && !(y > 0) && is_zero(x - widen(centre)))
                rho = widen(real_pellet_radius(c, n, centre, held));
            if (!(rho >= 0)) rho = pellet_radius(c, n, x, y, held);
            if (!(rho >= 0)) continue;
            if (held > 1 && !(rho <= static_cast<Wide>(0x1p-9) * std::fabs(x))) continue;
            bool inside = true;
            for (int t = i; t <= j && j > i; ++t) {
                const Wide dx = re[t] - x;
                inside = inside && std::sqrt(dx * dx + im[t] * im[t]) <= rho;
            }
            if (!inside) continue;
            disc_re[discs] = x;
            disc_im[discs] = y;
            radius[discs++] = rho;
            next = j + 1;
        }
        if (next == 0) return false;
        i = next;
    }
    return disjoint(disc_re, disc_im, radius, discs);
}

/* reported_isolate() with its real discs in double first, then in Wide
 * alone: out of the common path, as is the rest of the proof where the
 * candidates' discs in double overlap. */
ZULMTHV142_X64_ACCURATE_RARE inline bool runs_isolate(const double* c, int n, const Candidates& cand,
                                                      const Roots& out) noexcept {
    return reported_isolate(c, n, cand, out, true) || reported_isolate(c, n, cand, out);
}

ZULMTHV142_X64_ACCURATE_RARE inline bool overlapping_isolate(const double* c, int n, const Candidates& cand,
                                                             const Roots& out) noexcept {
    return candidates_isolate(c, n, cand) || runs_isolate(c, n, cand, out);
}

/* Whether the roots found are all p's real roots: by the candidates' discs
 * where each real one is reported as it is, otherwise (or where those
 * overlap) by the reported roots' (see detail_accurate_complete.hpp). A
 * linear p has its one root. */
inline bool proven_complete(const double* c, int n, const Candidates& cand, const Roots& out) noexcept {
    if (n == 1) return true;
    // Two roots given as the same double stand for one disc that the
    // reported roots cannot tell apart: no proof of their split.
    for (std::size_t i = 1; i < out.size(); ++i)
        if (!(out[i - 1].value < out[i].value)) return false;
    // The common case: every real candidate reported once as it is (so
    // that the final check has proven each one's residual).
    std::size_t reals = 0;
    bool as_they_are = true;
    for (int i = 0; i < cand.count; ++i) {
        if (cand.item[i].im > 0) continue;
        as_they_are = as_they_are && reals < out.size() && out[reals].multiplicity == 1 &&
                      std::bit_cast<std::uint64_t>(out[reals].value) ==
                          std::bit_cast<std::uint64_t>(cand.item[i].re);
        ++reals;
    }
    // Where runs were gathered into one root, only the reported roots'
    // discs say how far from it their roots lie.
    if (!as_they_are || reals != out.size()) return runs_isolate(c, n, cand, out);
    return proven_candidates_isolate(c, n, cand) || overlapping_isolate(c, n, cand, out);
}

inline Result<Roots> solve_lowest_first(const double* given, int n, bool critical_points = false) noexcept;

/* The real roots of c (lowest power first, degree n, c[0] non-zero) the
 * second way, between the critical points (see detail_accurate_isolate.hpp);
 * false when p' defeats both ways too, or more than four roots are found. */
inline bool isolate(const double* c, int n, Roots& out) noexcept {
    if (n == 1) return out.insert(Root{-c[0] / c[1], 1});
    // p' / n where its coefficients could overflow (the scaling leaves its
    // roots alone): each coefficient no larger than p's, the leading one
    // p's own, so that a tiny leading coefficient does not underflow to
    // zero either.
    double largest = 0;
    for (int i = 0; i <= n; ++i) largest = std::fabs(c[i]) > largest ? std::fabs(c[i]) : largest;
    double dc[4] = {0, 0, 0, 0};
    for (int i = 0; i < n; ++i)
        dc[i] = largest > 0x1p1000 ? c[i + 1] * (static_cast<double>(i + 1) / n) : (i + 1) * c[i + 1];
    const Result<Roots> critical = solve_lowest_first(dc, n - 1, true);
    if (!critical) return false;
    const double r = root_bound(c, n);
    double point[6];
    int sign[6];
    int count = 0;
    point[count] = -r;
    sign[count++] = sign_at(c, n, -r);
    int multiplicity[6] = {0, 0, 0, 0, 0, 0};
    for (const Root& x : *critical) {
        if (!(x.value > -r && x.value < r)) continue;
        multiplicity[count] = x.multiplicity;
        point[count] = x.value;
        sign[count++] = sign_at(c, n, x.value);
    }
    point[count] = r;
    sign[count++] = sign_at(c, n, r);
    int found = 0;
    // Critical points taken as roots: where neighbouring ones are both roots
    // within 2^-10 of their size (p' has a cluster where p vanishes to
    // working precision, a cluster of p's roots that p' splits), they are
    // one root, as many times multiple as their critical points count plus
    // one, at the most multiple of them.
    double value[4] = {0, 0, 0, 0};
    int times[4] = {0, 0, 0, 0};
    int most[4] = {0, 0, 0, 0};
    int roots = 0;
    int last = -2;
    for (int i = 0; i < count; ++i) {
        // A critical point is a root where p's sign there is lost in its
        // error, or where p only touches zero to working precision (no sign
        // change on either side, |p| within the promise): one time more
        // multiple than as a root of p'.
        if (multiplicity[i] == 0) continue;
        bool root = sign[i] == 0;
        if (!root && sign[i - 1] == sign[i] && sign[i + 1] == sign[i]) {
            Wide bound = 0;
            root = residual(c, n, point[i], bound) <= static_cast<Wide>(kCoincidence[0]) * bound;
        }
        if (!root) continue;
        sign[i] = 0;
        const bool joined = last == i - 1 && std::fabs(point[i] - value[roots - 1]) <=
                                                 0x1p-10 * larger_magnitude(point[i], value[roots - 1]);
        last = i;
        if (joined) {
            found += multiplicity[i];
            times[roots - 1] += multiplicity[i];
            if (multiplicity[i] > most[roots - 1]) {
                most[roots - 1] = multiplicity[i];
                value[roots - 1] = point[i];
            }
        } else {
            found += multiplicity[i] + 1;
            if (found > n) return false;
            value[roots] = point[i];
            times[roots] = multiplicity[i] + 1;
            most[roots++] = multiplicity[i];
        }
        if (found > n) return false;
    }
    for (int i = 0; i < roots; ++i)
        if (!out.insert(Root{value[i], times[i]})) return false;
    for (int i = 0; i + 1 < count; ++i) {
        if (sign[i] == 0 || sign[i + 1] == 0 || sign[i] == sign[i + 1]) continue;
        if (++found > n || !out.insert(Root{bisect(c, n, point[i], point[i + 1], sign[i]), 1}))
            return false;
    }
    // Where the bound is beyond double's range, a sign at its ends other
    // than the leading term's is a root that has overflowed, and a sign lost
    // in its error there is a root within rounding of the largest double
    // (p is monotone beyond the outermost critical point, so it is the only
    // one on that side; the final check measures it like any other).
    if (r >= std::numeric_limits<double>::max()) {
        const double inf = std::numeric_limits<double>::infinity();
        const int top = c[n] < 0 ? -1 : 1;
        const int bottom = n % 2 == 0 ? top : -top;
        if (sign[0] == 0 && (++found > n || !out.insert(Root{-r, 1}))) return false;
        if (sign[count - 1] == 0 && (++found > n || !out.insert(Root{r, 1}))) return false;
        if (sign[0] != 0 && sign[0] != bottom && (++found > n || !out.insert(Root{-inf, 1})))
            return false;
        if (sign[count - 1] != 0 && sign[count - 1] != top && (++found > n || !out.insert(Root{inf, 1})))
            return false;
    }
    return true;
}

/* The second way, checked as the first. */
ZULMTHV142_X64_ACCURATE_RARE inline bool second_way(const double* c, int d, Roots& out) noexcept {
    out = Roots{};
    if (!isolate(c, d, out)) return false;
    gather_coincident(c, d, out);
    return within_promise(c, d, out);
}

/* The roots of sum c[i] x^i, c lowest power first, n + 1 coefficients
 * (n <= 4), all finite. critical_points: the call is the second way's own,
 * for the critical points, which may lie anywhere. */
inline Result<Roots> solve_lowest_first(const double* given, int n, bool critical_points) noexcept {
    while (n > 0 && is_zero(given[n])) --n;
    if (n <= 0) return Error{CMATH_E_SINGULAR};
    int zeros = 0;
    while (is_zero(given[zeros])) ++zeros;
    double c[5] = {0, 0, 0, 0, 0};
    const int d = n - zeros;
    for (int i = 0; i <= d; ++i) c[i] = given[i + zeros];
    // Coefficients all far below 1 (subnormal ones, or near them) brought
    // up by a power of two, exactly, so that the polish's compensated
    // products keep their error terms: the roots and every backward error
    // are the same for the scaled polynomial.
    double largest = 0;
    for (int i = 0; i <= d; ++i) largest = std::fabs(c[i]) > largest ? std::fabs(c[i]) : largest;
    if (largest < 0x1p-500) {
        const int up = -std::ilogb(largest);
        for (int i = 0; i <= d; ++i) c[i] = std::ldexp(c[i], up);
    }

    Roots out;
    Candidates cand;
    switch (d) {
        case 0: out.insert(Root{0.0, zeros}); return out;
        case 1: cand.real(-c[0] / c[1]); break;
        case 2: quadratic(c, cand); break;
        case 3: cubic(c, cand); break;
        default: quartic(c, cand); break;
    }
    // Roots the polish has already found within the promise are not
    // evaluated again (the common case: then that part of the check is done).
    bool verified = false;
    if (!finish(c, d, cand, out, verified) || !(verified || within_promise(c, d, out)) ||
        !proven_complete(c, d, cand, out)) {
        // The candidates failed the check: the second way, checked the same
        // (its completeness rests on that of p's critical points, which went
        // through the whole check as roots of p').
        if (!second_way(c, d, out)) return Error{ZUL_E_UNRELIABLE};
    }
    // With the exact zeros taken out, c[0] is not zero, so a root that came
    // back as 0 or subnormal stands for one below double's normal range: the
    // check cannot measure it, and the candidates beside it were found in the
    // same underflow (roots of normal size have been seen lost with it), so
    // the call declines rather than vouch for any of them.
    if (!critical_points)
        for (const Root& r : out)
            if (std::fabs(r.value) < std::numeric_limits<double>::min()) return Error{ZUL_E_UNRELIABLE};
    // The zero roots taken out are exact: added after the check, against
    // the polynomial they were taken from.
    if (zeros > 0) out.insert(Root{0.0, zeros});
    return out;
}

}  // namespace detail

/* The real roots of a x^2 + b x + c. */
inline Result<Roots> solve_quadratic(double a, double b, double c) noexcept {
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c)) return Error{ZUL_E_NONFINITE};
    const double lowest[3] = {c, b, a};
    return detail::solve_lowest_first(lowest, 2);
}

/* The real roots of a x^3 + b x^2 + c x + d. */
inline Result<Roots> solve_cubic(double a, double b, double c, double d) noexcept {
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || !std::isfinite(d))
        return Error{ZUL_E_NONFINITE};
    const double lowest[4] = {d, c, b, a};
    return detail::solve_lowest_first(lowest, 3);
}

/* The real roots of a x^4 + b x^3 + c x^2 + d x + e. */
inline Result<Roots> solve_quartic(double a, double b, double c, double d, double e) noexcept {
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || !std::isfinite(d) ||
        !std::isfinite(e))
        return Error{ZUL_E_NONFINITE};
    const double lowest[5] = {e, d, c, b, a};
    return detail::solve_lowest_first(lowest, 4);
}

/* The real roots of p, stored degree at most 4 (ZUL_E_INVALID_ARGUMENT for
 * no coefficient or more than five). */
inline Result<Roots> solve(PolynomialView p) noexcept {
    if (p.empty() || p.size() > 5) return Error{ZUL_E_INVALID_ARGUMENT};
    if (!p.is_finite()) return Error{ZUL_E_NONFINITE};
    double lowest[5] = {0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < p.size(); ++i) lowest[i] = p.coefficient(i);
    return detail::solve_lowest_first(lowest, static_cast<int>(p.size()) - 1);
}

}  // namespace zul::accurate

#endif  // ZULMTHV142_X64_ACCURATE_HPP
