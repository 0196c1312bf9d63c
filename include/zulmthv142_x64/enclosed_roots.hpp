/*
 * zulmthv142_x64/enclosed_roots.hpp -- the closed forms' solvers with a
 * certified enclosure of every real root they give, in one call. Included by
 * zulmthv142_x64.hpp after real_root_enclosures.hpp, whose intervals and
 * proofs these take; not meant to be included on its own.
 *
 *   zul::RootEnclosures e;
 *   auto roots = zul::solve_cubic_enclosed(1.0, -6.0, 11.0, -6.0, e);
 *   for (std::size_t i = 0; roots && i < roots->size(); ++i)
 *       if (e.proven[i]) use((*roots)[i], e.interval[i]);
 *
 * The roots are the plain solver's, the same Result bit for bit; the
 * enclosures are written to the caller's RootEnclosures, so that the call
 * copies nothing more than the plain one. Each proven interval holds
 * exactly one root of p (a simple one: p changes sign over it), as
 * enclose_real_roots() proves it, and every root but those the solver gives
 * as double is proven here wherever the steps of enclose_real_roots() would
 * prove it, by these steps:
 *   - a root the solver itself gives as a double one is not tried at all
 *     (it has no sign change to prove): the quadratic's lone root for
 *     a != 0, a value the cubic or the quartic gives twice, a root of even
 *     multiplicity in the accurate mode's result;
 *   - where every root of p is given (the quadratic's two, the cubic's
 *     three, the quartic's four), the inclusion discs prove them all at
 *     once from one evaluation per root (disc_intervals): the first
 *     interval where the disc fits in it, 4/3 of the disc's radius where
 *     not (a close pair);
 *   - where one root is tried, its first interval's sign change, its value
 *     bounded a priori so that the test waits on nothing else
 *     (one_interval);
 *   - anything else, or a fast pass that proves less than all, takes the
 *     steps of enclose_real_roots() for the roots tried: the first
 *     intervals by the running bound, then the search (not for a root given
 *     again to 2^-26 of it, a split double root).
 * interval[i] is written for the roots tried, and meaningful where
 * proven[i]; size, proven and disjoint are always written (nothing proven
 * when the call fails).
 */
#ifndef ZULMTHV142_X64_ENCLOSED_ROOTS_HPP
#define ZULMTHV142_X64_ENCLOSED_ROOTS_HPP

#include <bit>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>

namespace zul {

namespace detail {

/* Bit i set where x[i] is given again, the same value (each pair compared
 * once, without branches). */
inline unsigned same_twice_bits(const double* x, std::size_t k) noexcept {
    unsigned same = 0;
    for (std::size_t i = 0; i < k; ++i) {
        for (std::size_t j = i + 1; j < k; ++j) {
            const unsigned equal = (x[i] <= x[j] ? 1u : 0u) & (x[i] >= x[j] ? 1u : 0u);
            same |= (equal << i) | (equal << j);
        }
    }
    return same;
}

/* Bit i set where given_twice(x[i]): given again to 2^-26 of it. */
inline unsigned near_twice_bits(const double* x, std::size_t k) noexcept {
    unsigned near = 0;
    for (std::size_t i = 0; i < k; ++i) {
        for (std::size_t j = 0; j < k; ++j) {
            const unsigned other = j != i ? 1u : 0u;
            near |= (other & (std::fabs(x[j] - x[i]) <= 0x1p-26 * std::fabs(x[i]) ? 1u : 0u)) << i;
        }
    }
    return near;
}

/* The enclosures of k roots x[0..k) of p of degree N (constant first in
 * c[0..N], every coefficient finite, c[N] non-zero, k <= N), except those
 * whose bit is set in `skip`, which are left unproven.
 * The roots tried are packed to the front and go through one first-interval
 * pass (first_intervals_of), then the search for those it does not prove,
 * except (for a closed form's roots) those given twice to 2^-26: the steps
 * and results of enclose_real_roots() for each root tried. */
template <std::size_t N>
void enclose_solved(const double* c, const double* x, std::size_t k, unsigned skip, bool closed_form,
                    RootEnclosures& out) noexcept {
    out.size = k;
    double tried[4] = {0.0, 0.0, 0.0, 0.0};
    std::size_t at[4] = {0, 0, 0, 0};
    std::size_t m = 0;
    for (std::size_t i = 0; i < k; ++i) {
        tried[m] = x[i];
        at[m] = i;
        m += ((skip >> i) & 1u) ^ 1u;
    }
    if (m == 0) {
        set_proven(out, 0);
        out.disjoint = true;
        return;
    }
    const unsigned packed = first_intervals_of<N>(c, tried, m, out.interval, out.disjoint);
    clear_intervals(out, m);
    // From the packed slots to the roots' own, last first: at[j] >= j, so
    // no slot is written before it is read.
    unsigned proven = 0;
    for (std::size_t j = m; j-- > 0;) {
        const RealEnclosure e = out.interval[j];
        out.interval[j] = RealEnclosure{0.0, 0.0};
        out.interval[at[j]] = e;
        proven |= ((packed >> j) & 1u) << at[j];
    }
    set_proven(out, proven);
    if (packed + 1 == 1u << m) return;
    // The rare path: a root tried that the first interval did not prove.
    const unsigned quiet = closed_form ? near_twice_bits(x, k) : 0u;
    for (std::size_t j = 0; j < m; ++j) {
        if (((packed >> j) & 1u) != 0 || ((quiet >> at[j]) & 1u) != 0 || !std::isfinite(tried[j])) continue;
        const std::optional<RealEnclosure> e = search_enclosure(std::span<const double>(c, N + 1), tried[j]);
        if (e) {
            out.interval[at[j]] = *e;
            out.proven[at[j]] = true;
        }
    }
    mark_disjoint(out);
}

/* enclose_solved with the two shapes every closed form gives most often
 * taken first, with nothing of the general steps around them: all N roots
 * tried, proven by their discs (disc_intervals); one root tried, by its
 * first interval. Anything else, or a first try that proves less than all,
 * takes enclose_solved. */
template <std::size_t N>
void enclose_fast(const double* c, const double* x, std::size_t k, unsigned skip, bool closed_form,
                  RootEnclosures& out) noexcept {
    const unsigned tried = ~skip & ((1u << k) - 1u);
    if constexpr (N >= 2) {
        if (tried == (1u << N) - 1u) {
            if (disc_intervals<N>(c, x, out.interval) != 0) [[likely]] {
                out.size = N;
                set_proven(out, tried);
                out.disjoint = true;
                return;
            }
        }
    }
    if (tried != 0 && (tried & (tried - 1u)) == 0) {
        // One root tried, the t-th; its interval moved to its place.
        const auto t = static_cast<std::size_t>(std::countr_zero(tried));
        if (one_interval<N>(c, x[t], out.interval[t])) [[likely]] {
            out.size = k;
            out.disjoint = true;
            set_proven(out, tried);
            return;
        }
    }
    enclose_solved<N>(c, x, k, skip, closed_form, out);
}

/* enclose_fast for p of degree 1 to 4 in c[0..n]. */
inline void enclose_solved_of(const double* c, std::size_t n, const double* x, std::size_t k, unsigned skip,
                              bool closed_form, RootEnclosures& out) noexcept {
    switch (n) {
        case 1: enclose_fast<1>(c, x, k, skip, closed_form, out); break;
        case 2: enclose_fast<2>(c, x, k, skip, closed_form, out); break;
        case 3: enclose_fast<3>(c, x, k, skip, closed_form, out); break;
        default: enclose_fast<4>(c, x, k, skip, closed_form, out); break;
    }
}

}  // namespace detail

/* solve_quadratic(a, b, c), its roots with their enclosures written to
 * `enclosures` (every field; nothing proven when the call fails): the lone
 * root, for a != 0, is the double root (or a pair closer than the formula
 * tells apart) and is not tried; for a == 0 it is the linear root, tried. */
inline Result<Roots> solve_quadratic_enclosed(double a, double b, double c, RootEnclosures& enclosures) {
    Result<Roots> roots = solve_quadratic(a, b, c);
    const Roots none;
    const Roots& r = roots ? *roots : none;
    const double p[3] = {c, b, a};
    if (r.size() == 2) [[likely]] {
        detail::enclose_fast<2>(p, r.data(), 2, 0u, false, enclosures);
    } else if (r.size() == 1 && detail::is_zero(a)) {
        detail::enclose_fast<1>(p, r.data(), 1, 0u, false, enclosures);
    } else {
        enclosures.size = r.size();
        detail::set_proven(enclosures, 0);
        enclosures.disjoint = true;
    }
    return roots;
}

/* solve_cubic(a, b, c, d) with the enclosures of its roots against the
 * coefficients given (not the monic quotients the C function takes); a
 * value given twice is not tried. */
inline Result<Roots> solve_cubic_enclosed(double a, double b, double c, double d, RootEnclosures& enclosures) {
    Result<Roots> roots = solve_cubic(a, b, c, d);
    const double p[4] = {d, c, b, a};
    // A root means a != 0 and at most three roots: degree three.
    const Roots none;
    const Roots& r = roots ? *roots : none;
    detail::enclose_fast<3>(p, r.data(), r.size(), detail::same_twice_bits(r.data(), r.size()), true, enclosures);
    return roots;
}

/* solve_quartic(a, b, c, d, e) with the enclosures of its roots, the same
 * way. */
inline Result<Roots> solve_quartic_enclosed(double a, double b, double c, double d, double e,
                                            RootEnclosures& enclosures) {
    Result<Roots> roots = solve_quartic(a, b, c, d, e);
    const double p[5] = {e, d, c, b, a};
    const Roots none;
    const Roots& r = roots ? *roots : none;
    detail::enclose_fast<4>(p, r.data(), r.size(), detail::same_twice_bits(r.data(), r.size()), true, enclosures);
    return roots;
}

namespace accurate {

namespace detail {

/* The enclosures of the accurate mode's roots of p (constant first in
 * c[0..stored)), the roots of even multiplicity not tried. */
inline void enclose_given(const Roots& roots, const double* c, std::size_t stored, RootEnclosures& out) noexcept {
    double x[4] = {0.0, 0.0, 0.0, 0.0};
    unsigned even = 0;
    const std::size_t k = roots.size();
    for (std::size_t i = 0; i < k; ++i) {
        x[i] = roots[i].value;
        even |= static_cast<unsigned>(roots[i].multiplicity % 2 == 0) << i;
    }
    std::size_t n = stored - 1;
    while (n > 0 && zul::detail::is_zero(c[n])) --n;
    if (n == 0 || k == 0 || k > n) {
        zul::detail::enclose_solved_of(c, 1, x, k, 15u, false, out);
        return;
    }
    zul::detail::enclose_solved_of(c, n, x, k, even, false, out);
}

}  // namespace detail

/* solve_quadratic(a, b, c) with one enclosure per distinct root written to
 * `enclosures`, the same way as zul::solve_quadratic_enclosed. */
inline Result<Roots> solve_quadratic_enclosed(double a, double b, double c, RootEnclosures& enclosures) noexcept {
    Result<Roots> roots = solve_quadratic(a, b, c);
    const double p[3] = {c, b, a};
    detail::enclose_given(roots ? *roots : Roots{}, p, 3, enclosures);
    return roots;
}

/* solve_cubic(a, b, c, d) with one enclosure per distinct root. */
inline Result<Roots> solve_cubic_enclosed(double a, double b, double c, double d,
                                          RootEnclosures& enclosures) noexcept {
    Result<Roots> roots = solve_cubic(a, b, c, d);
    const double p[4] = {d, c, b, a};
    detail::enclose_given(roots ? *roots : Roots{}, p, 4, enclosures);
    return roots;
}

/* solve_quartic(a, b, c, d, e) with one enclosure per distinct root. */
inline Result<Roots> solve_quartic_enclosed(double a, double b, double c, double d, double e,
                                            RootEnclosures& enclosures) noexcept {
    Result<Roots> roots = solve_quartic(a, b, c, d, e);
    const double p[5] = {e, d, c, b, a};
    detail::enclose_given(roots ? *roots : Roots{}, p, 5, enclosures);
    return roots;
}

}  // namespace accurate

}  // namespace zul

#endif  // ZULMTHV142_X64_ENCLOSED_ROOTS_HPP
