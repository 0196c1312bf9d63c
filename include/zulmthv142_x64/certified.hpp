/*
 * zulmthv142_x64/certified.hpp -- roots that come with a proof.
 * Included by zulmthv142_x64.hpp; not meant to be included on its own.
 *
 * certified_roots(p) puts a disc around every root the numerical finder
 * computes (or around approximations the caller has) and says what the discs
 * prove about the polynomial as stored:
 *
 *   D_i = { z : |z - z_i| <= r_i },  r_i = n |p(z_i)| / |a_n prod_{j != i} (z_i - z_j)|
 *
 * The union of the discs holds every root, and a connected component of m
 * discs holds exactly m roots, counted with multiplicity (the Gerschgorin-type
 * inclusion theorem for polynomials: Gerschgorin's discs of a matrix with
 * the z_i on its diagonal whose characteristic polynomial is p / a_n, the
 * approximations distinct). |p(z_i)| is bounded
 * by Horner's rule with its running error bound, the product by the relative
 * error of each factor, and both bounds are inflated by far more than their
 * second-order terms, so that no directed rounding is needed: r_i is never
 * smaller than the exact radius of the theorem at the stored coefficients and
 * approximations.
 *
 * What the discs decide, per root:
 *   - isolated: its component is its disc alone, which holds exactly one root;
 *     relative_error bounds |root - value| / |value|;
 *   - in a cluster: a component of m >= 2 discs, reported once in
 *     `components` with a centre, a radius and m (a multiple root, or roots
 *     closer than the discs can tell apart);
 *   - real by proof: an isolated disc that, re-centred on the real axis at
 *     Re z_i and widened by |Im z_i|, still meets no other disc: the one root
 *     in it has its conjugate (also a root) in that symmetric disc, so it is
 *     real;
 *   - non-real by proof: every disc of its component is clear of the real
 *     axis;
 *   - otherwise undecided.
 * A disc that cannot be bounded (approximations that coincide below double
 * resolution even when moved apart, a non-finite approximation, magnitudes
 * outside double's range) makes the whole union the plane: then nothing is
 * claimed, `proven` is false and every root is Enclosure::unresolved.
 *
 * Where the first discs leave roots in clusters or undecided, further sets
 * of approximations are tried (a Weierstrass step, conjugate pairs
 * re-centred as real pairs, and for Effort::thorough steps and discs with p
 * by compensated Horner's rule); each set's discs are a proof of their own,
 * and the one that proves most is returned. Exact zero roots (zero low
 * coefficients) are divided out and reported as proven zeros.
 */
#ifndef ZULMTHV142_X64_CERTIFIED_HPP
#define ZULMTHV142_X64_CERTIFIED_HPP

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace zul {

/* How hard certified_roots() tries where its first passes leave roots in
 * clusters or undecided: `quick` stops there (O(n^2) with a small constant,
 * at most three passes); `thorough` goes on with Weierstrass steps and
 * discs by compensated Horner's rule, which prove ill-conditioned roots
 * that double evaluation cannot, at up to a few times the finder's time. */
enum class Effort : unsigned char { quick, thorough };

/* What a root's disc proves about where the root is. */
enum class Enclosure : unsigned char {
    isolated,   /* its disc holds exactly one root */
    cluster,    /* its disc is one of a component of m >= 2 discs holding m roots */
    unresolved  /* nothing is proven */
};

/* What is proven about whether the root is real. */
enum class Realness : unsigned char { undecided, real, non_real };

struct CertifiedRoot {
    std::complex<double> value;  /* the approximation, the centre of its disc */
    double radius;               /* the disc's radius; infinity when unresolved */
    std::size_t component;       /* index into CertifiedRoots::components */
    std::size_t component_roots; /* roots in that component (1 when isolated) */
    Enclosure enclosure;
    Realness realness;
    /* radius / |value| for an isolated root (0 for an exact zero root),
     * infinity otherwise. */
    double relative_error;
};

/* A connected component of discs and the roots it holds. */
struct RootComponent {
    std::complex<double> centre;  /* every root of the component is within */
    double radius;                /* radius of centre */
    std::size_t multiplicity;     /* roots in it, counted with multiplicity */
    Realness realness;            /* non_real when all its discs clear the axis */
    /* At least one of its roots is real: its roots are closed under
     * conjugation (the mirror images of its discs meet no disc of another
     * component) and their number is odd, so they cannot all pair off. */
    bool holds_real_root = false;
};

struct CertifiedRoots {
    /* One per root: in the finder's (or the caller's) order, the exact zero
     * roots last. */
    std::vector<CertifiedRoot> roots;
    std::vector<RootComponent> components;    /* empty when not proven */
    bool proven = false;                      /* every disc bounded: the claims hold */

    std::size_t isolated_count() const noexcept {
        return static_cast<std::size_t>(std::count_if(roots.begin(), roots.end(), [](const CertifiedRoot& r) {
            return r.enclosure == Enclosure::isolated;
        }));
    }
    std::size_t count(Realness realness) const noexcept {
        return static_cast<std::size_t>(std::count_if(roots.begin(), roots.end(), [&](const CertifiedRoot& r) {
            return r.realness == realness;
        }));
    }
};

namespace detail {

/* The finder behind certified_roots: every root of p. */
inline Result<std::vector<std::complex<double>>> finder_roots(PolynomialView p) {
    return complex_roots(p);
}

/* a == b for doubles and complex numbers, written so that -Wfloat-equal has
 * nothing to say (a NaN equals nothing). */
inline bool same(double a, double b) noexcept { return a <= b && a >= b; }
inline bool same(std::complex<double> a, std::complex<double> b) noexcept {
    return same(a.real(), b.real()) && same(a.imag(), b.imag());
}

constexpr double certified_u = std::numeric_limits<double>::epsilon() / 2.0;
/* Smallest positive subnormal: the absolute error of a rounding that
 * underflows. */
constexpr double certified_eta = std::numeric_limits<double>::denorm_min();
/* A normal number above a few subnormal steps (2^-1000 is 2^74 of them):
 * added in place of multiples of certified_eta where a rounding's underflow
 * is not grown afterwards (the comparisons of discs here), or as the seed
 * of a term that is, since arithmetic on subnormal operands is slow on many
 * processors. */
constexpr double certified_normal_floor = 0x1p-1000;

/* floor(log2 x) for a positive normal x; -1023 for zero or a subnormal,
 * 1024 for infinity or NaN. */
inline int binary_exponent(double x) noexcept {
    return static_cast<int>((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7ffu) - 1023;
}

/* The underflow errors of a Horner-type evaluation grown by the steps after
 * them. A product that rounds below the normal range errs by up to eta / 2
 * in absolute terms (the additions are exact there), and every later step
 * multiplies that error by z: the error of step i (the one that gives the
 * partial value of degree i) reaches p(z) as e_i |z|^i, so with e_i <= c eta
 * per step the total is below c eta sum_{i<n} |z|^i <= c eta n g^(n-1), g =
 * max(1, |z|). The flat c (n + 1) eta that the callers add holds it where
 * g = 1; this is the rest, for g > 1: c n g^(n-1) eta rounded up, infinity
 * where it overflows (nothing is proven then). `negligible`: an exponent
 * below which the term changes no bit of the bound it is added to; where a
 * power of two by the exponents alone (too large by at most 2^(n-1) but
 * free of any loop) is below it, that power is the term, and only otherwise
 * is g^(n-1) formed by squaring. c is a power of two, 8 or more: at least
 * three times what the callers need, which covers the roundings here. */
inline double grown_underflow(double g, std::size_t n, int log2_c, int negligible) noexcept {
    if (!(g > 1.0) || n < 2) return 0.0;
    if (!std::isfinite(g)) return std::numeric_limits<double>::infinity();
    const long long e = binary_exponent(g);  // g < 2^(e + 1)
    const long long crude = log2_c + static_cast<long long>(std::bit_width(n)) +
                            (e + 1) * static_cast<long long>(n - 1) - 1074;
    if (crude <= negligible) {
        if (crude < -1074) return 0.0;  // below eta, which the flat term holds
        return crude >= -1022 ? std::bit_cast<double>(static_cast<std::uint64_t>(crude + 1023) << 52)
                              : std::ldexp(1.0, static_cast<int>(crude));
    }
    // g^(n-1) as m 2^x by squaring, renormalised at every product (at most
    // 128 of them, each within u).
    double m = 1.0;
    long long x = 0;
    int k = 0;
    double b = std::frexp(g, &k);
    long long bx = k;
    for (std::size_t q = n - 1;;) {
        if ((q & 1u) != 0) {
            m = std::frexp(m * b, &k);
            x += bx + k;
        }
        q >>= 1;
        if (q == 0) break;
        b = std::frexp(b * b, &k);
        bx = 2 * bx + k;
    }
    const double scaled = std::ldexp(1.0, log2_c) * static_cast<double>(n) * m;
    return std::ldexp(scaled, static_cast<int>(std::clamp<long long>(x - 1074, -4000, 4000)));
}

/* An upper bound on |p(z)| as m * 2^e (m finite or infinity). */
struct ScaledBound {
    double mantissa;
    int exponent;
};

/* Upper bound on |p(z)| for p with coefficients a[0..n] (constant first):
 * Horner's rule in complex arithmetic with the running bound
 *   mu = |z| mu + 2 sqrt(2) |t|_1 + |y|_1   (1-norms bound the moduli)
 * and |p(z)| <= |y| + u mu, the first-order term inflated far beyond the
 * second-order ones (which are below 16 (n+2) u of it), plus the absolute
 * error of the roundings that underflow: at most four products per step,
 * eta / 2 each, and on the scaled path below the scaled coefficient's eta / 2,
 * 2.5 eta a step, grown by |z| in every later step. Taken as 8 (n + 1) eta
 * plus grown_underflow's 8 n max(1, |z|)^(n-1) eta, which is far below the
 * rounding term unless the leading coefficient times |z| is within some
 * 2^60 n of the underflow threshold (u mu is at least u 2 sqrt(2) |a_n|
 * |z|^n). Where the partial values would overflow, they are carried as
 * y 2^E with the coefficients scaled by 2^-E, and the underflow term is
 * carried along and scaled with them, since the errors made before a
 * scaling shrink with it. */
inline ScaledBound horner_bound(std::span<const double> a, std::complex<double> z) noexcept {
    const std::size_t n = a.size() - 1;
    const double u = certified_u;
    const double w = 2.0 * 1.4142135623730951 * (1.0 + 4.0 * u);
    const double zr = z.real();
    const double zi = z.imag();
    // |z| rounded up: the running bound multiplies by it at every step, so
    // a cruder bound (the 1-norm) would grow like its n-th power.
    const double az = std::hypot(zr, zi) * (1.0 + 2.0 * u);
    double yr = a[n];
    double yi = 0.0;
    double mu = 0.0;
    std::size_t i = n;
    while (i-- > 0) {
        const double tr = zr * yr - zi * yi;
        const double ti = zr * yi + zi * yr;
        yr = tr + a[i];
        yi = ti;
        mu = az * mu + w * (std::fabs(tr) + std::fabs(ti)) + (std::fabs(yr) + std::fabs(yi));
    }
    int exponent = 0;
    // The grown underflow term, in units of 2^exponent; -1 for the closed
    // form, which holds where nothing was scaled.
    double underflow = -1.0;
    if (!(mu <= 0x1p+1000)) {
        // The slow path, only where the fast one overflowed or came close:
        // before each step the partial value and mu are scaled down by a
        // power of two (exact) as far as needed for |z| mu to stay below
        // 2^1000.
        int az_exponent = 0;
        (void)std::frexp(az, &az_exponent);
        const int target = 1000 - std::max(az_exponent, 0) - 8;
        yr = a[n];
        yi = 0.0;
        mu = 0.0;
        // The underflow term as it grows, in the current units, with
        // 2^-1000 for the 2.5 eta of each step (a normal number, since this
        // is carried through the loop; an overstatement that matters only
        // where the leading coefficient is near the underflow threshold),
        // and on a scaling rounded up by as much (a scaled value that drops
        // below the normal range loses less than eta / 2).
        double steps = 0.0;
        i = n;
        while (i-- > 0) {
            int k = 0;
            (void)std::frexp(std::max(mu, std::fabs(yr) + std::fabs(yi)), &k);
            if (k > target) {
                yr = std::ldexp(yr, target - k);
                yi = std::ldexp(yi, target - k);
                mu = std::ldexp(mu, target - k);
                steps = std::ldexp(steps, target - k) + certified_normal_floor;
                exponent += k - target;
            }
            const double tr = zr * yr - zi * yi;
            const double ti = zr * yi + zi * yr;
            yr = tr + (exponent == 0 ? a[i] : std::ldexp(a[i], -exponent));
            yi = ti;
            mu = az * mu + w * (std::fabs(tr) + std::fabs(ti)) + (std::fabs(yr) + std::fabs(yi));
            steps = az * steps + certified_normal_floor;
        }
        if (!std::isfinite(mu)) return {std::numeric_limits<double>::infinity(), 0};
        underflow = exponent == 0 ? -1.0 : steps;
    }
    const double nd = static_cast<double>(n);
    const double value = std::fabs(yr) + std::fabs(yi);  // >= |y|
    // u mu (1 + ...) >= 2^(e - 53) for mu >= 2^e, so a term below 2^(e - 110)
    // is under half its last place and leaves it as it was.
    if (underflow < 0.0) underflow = grown_underflow(az, n, 3, binary_exponent(mu) - 110);
    const double bound =
        u * mu * (1.0 + 16.0 * (nd + 2.0) * u) + 8.0 * (nd + 1.0) * certified_eta + underflow;
    // Normalised, so that the radius's scaling cannot overflow on the way.
    int k = 0;
    const double m = std::frexp((value + bound) * (1.0 + 4.0 * u), &k);
    if (!std::isfinite(m)) return {std::numeric_limits<double>::infinity(), 0};
    return {m, exponent + k};
}

/* a + b = s + e exactly (Knuth's two-sum), and a b = p + e exactly while
 * nothing underflows (the product's error by a fused multiply-add, which
 * is exact and so the same on every machine). */
inline void two_sum(double a, double b, double& s, double& e) noexcept {
    s = a + b;
    const double v = s - a;
    e = (a - (s - v)) + (b - v);
}
inline void two_product(double a, double b, double& p, double& e) noexcept {
    p = a * b;
    e = std::fma(a, b, -p);
}

/* One step of compensated Horner's rule in complex arithmetic: y <- z y + a
 * with the rounding errors of the products and sums carried exactly into
 * the second recurrence c <- z c + (those errors). */
struct CompensatedHorner {
    double yr, yi, cr = 0.0, ci = 0.0;

    void step(double zr, double zi, double ai) noexcept {
        double p1 = 0.0, e1 = 0.0, p2 = 0.0, e2 = 0.0, p3 = 0.0, e3 = 0.0, p4 = 0.0, e4 = 0.0;
        two_product(zr, yr, p1, e1);
        two_product(zi, yi, p2, e2);
        two_product(zr, yi, p3, e3);
        two_product(zi, yr, p4, e4);
        double s1 = 0.0, f1 = 0.0, s2 = 0.0, f2 = 0.0, t = 0.0, f3 = 0.0;
        two_sum(p1, -p2, s1, f1);
        two_sum(p3, p4, s2, f2);
        two_sum(s1, ai, t, f3);
        const double er = (e1 - e2) + (f1 + f3);
        const double ei = (e3 + e4) + f2;
        const double nr = (zr * cr - zi * ci) + er;
        const double ni = (zr * ci + zi * cr) + ei;
        cr = nr;
        ci = ni;
        yr = t;
        yi = s2;
    }
};

/* p(z) by compensated Horner's rule in complex arithmetic: the rounding
 * errors of every product and sum are carried exactly and summed by a
 * second Horner recurrence, so the result is as accurate as if computed in
 * twice the precision and then rounded. Returns an upper bound on |p(z)|:
 * |result| (1 + 4u) plus K u^2 sum |a_i| |z|^i with K = 64 (n + 2)^2, which
 * covers the second-order term of the compensated scheme (about
 * 2 gamma_{4n}^2 with the complex products' sqrt 2) four times over, plus
 * the underflow of the error terms: per step, the four product errors
 * (inexact, by up to eta / 2, once a product falls below 2^-969) and the
 * four products of the second recurrence, 4 eta in all, grown by |z| in
 * every later step; taken as 64 (n + 1) eta plus grown_underflow's
 * 16 n max(1, |z|)^(n-1) eta, far below the K u^2 term unless the leading
 * coefficient times |z| is near the underflow threshold. Infinity where
 * anything overflows. */
inline double compensated_bound(std::span<const double> a, std::complex<double> z) noexcept {
    const std::size_t n = a.size() - 1;
    const double u = certified_u;
    const double zr = z.real();
    const double zi = z.imag();
    const double az = std::hypot(zr, zi) * (1.0 + 2.0 * u);
    CompensatedHorner h{a[n], 0.0};
    double magnitude = std::fabs(a[n]);
    for (std::size_t i = n; i-- > 0;) {
        h.step(zr, zi, a[i]);
        magnitude = magnitude * az + std::fabs(a[i]);
    }
    const double nd = static_cast<double>(n);
    const double vr = h.yr + h.cr;
    const double vi = h.yi + h.ci;
    const double value = std::hypot(vr, vi) * (1.0 + 4.0 * u);
    const double k = 64.0 * (nd + 2.0) * (nd + 2.0);
    // The K u^2 term is at least 2^(e - 98) for magnitude >= 2^e, so a term
    // below 2^(e - 155) is under half its last place.
    const double grown = grown_underflow(az, n, 4, binary_exponent(magnitude) - 155);
    const double tail =
        k * u * u * magnitude * (1.0 + 4.0 * (nd + 2.0) * u) + 64.0 * (nd + 1.0) * certified_eta + grown;
    const double bound = value + tail;
    return std::isfinite(bound) && std::isfinite(magnitude) ? bound : std::numeric_limits<double>::infinity();
}

/* The compensated value itself (as above, without the bound). */
inline std::complex<double> compensated_value(std::span<const double> a, std::complex<double> z) noexcept {
    const std::size_t n = a.size() - 1;
    const double zr = z.real();
    const double zi = z.imag();
    CompensatedHorner h{a[n], 0.0};
    for (std::size_t i = n; i-- > 0;) h.step(zr, zi, a[i]);
    return {h.yr + h.cr, h.yi + h.ci};
}

/* The power-of-two scale of a set of approximations: 2^s above the largest
 * component, so that z 2^-s (exact) has components below 1 and the squared
 * distances neither overflow nor, above 2^-600, underflow. False when an
 * approximation is not finite. */
inline bool approximation_scale(std::span<const std::complex<double>> z, int& s) noexcept {
    double largest = 0.0;
    for (const std::complex<double>& x : z) {
        largest = std::max(largest, std::max(std::fabs(x.real()), std::fabs(x.imag())));
    }
    s = 0;
    if (!std::isfinite(largest)) return false;
    if (largest > 0.0) (void)std::frexp(largest, &s);
    return true;
}

/* The radii of the discs around the approximations z (of the polynomial a,
 * degree n = z.size() >= 1, constant first), given z 2^-s as xr, xi:
 * infinity where a radius overflows, NaN where an approximation coincides
 * with another below resolution (2^-300 of the largest). `precise` bounds
 * |p(z_i)| by compensated Horner's rule as well, for roots so ill
 * conditioned that the plain rule's rounding hides p. */
inline void disc_radii(std::span<const double> a, std::span<const std::complex<double>> z, int s,
                       std::span<const double> xr, std::span<const double> xi, std::span<double> radius,
                       bool precise) noexcept {
    const std::size_t n = z.size();
    const double u = certified_u;
    const double nd = static_cast<double>(n);
    const double inf = std::numeric_limits<double>::infinity();
    int lead_exponent = 0;
    const double lead = std::frexp(std::fabs(a[n]), &lead_exponent);
    // Each squared difference is within (1 + 5u) of the exact one, the
    // product of n - 1 of them within (1 + 6 n u), its root, the divisions
    // and the scalings within a few u more: 16 (n + 4) u covers them all.
    const double inflate = 1.0 + 16.0 * (nd + 4.0) * u;
    const double tiny = 0x1p-600;
    for (std::size_t i = 0; i < n; ++i) {
        // The product of the squared distances as product 2^exponent,
        // renormalised whenever it leaves [2^-400, 2^400].
        double product = 1.0;
        int exponent = 0;
        bool degenerate = false;
        const double ri = xr[i];
        const double ii = xi[i];
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i) continue;
            const double dr = ri - xr[j];
            const double di = ii - xi[j];
            const double q = dr * dr + di * di;
            degenerate = degenerate || !(q >= tiny);
            product *= q;
            if (!(product <= 0x1p+400 && product >= 0x1p-400)) {
                if (!(product > 0.0) || !std::isfinite(product)) break;
                int k = 0;
                product = std::frexp(product, &k);
                exponent += k;
            }
        }
        if (degenerate) {
            radius[i] = std::numeric_limits<double>::quiet_NaN();
            continue;
        }
        if (exponent % 2 != 0) {
            product *= 2.0;
            exponent -= 1;
        }
        ScaledBound value = horner_bound(a, z[i]);
        if (precise) {
            // Both are upper bounds on |p(z_i)|: the smaller serves.
            const double compensated = compensated_bound(a, z[i]);
            const double plain = std::ldexp(value.mantissa, std::clamp(value.exponent, -4000, 4000));
            if (compensated < plain) {
                int k = 0;
                const double m = std::frexp(compensated, &k);
                value = {m, k};
            }
        }
        // r = n |p| / (|a_n| sqrt(product) 2^(s (n - 1))), the powers of two
        // gathered into one scaling at the end.
        const double mantissa = nd * value.mantissa / (lead * std::sqrt(product)) * inflate;
        const long long e = static_cast<long long>(value.exponent) - lead_exponent - exponent / 2 -
                            static_cast<long long>(s) * static_cast<long long>(n - 1);
        double r = std::ldexp(mantissa, static_cast<int>(std::clamp<long long>(e, -4000, 4000)));
        // A radius that underflowed is rounded up to the smallest subnormal.
        if (!(r > 0.0) && mantissa > 0.0) r = certified_eta;
        radius[i] = std::isfinite(r) ? r : inf;
    }
}

/* The Weierstrass corrections p(z_i) / (a_n prod_{j != i} (z_i - z_j)), as
 * computed (no bound: they only move approximations for a further pass); 0
 * where one is not finite. */
inline std::vector<std::complex<double>> weierstrass_corrections(std::span<const double> a,
                                                                 std::span<const std::complex<double>> z,
                                                                 bool precise = false) {
    const std::size_t n = z.size();
    std::vector<std::complex<double>> out(n, std::complex<double>(0.0));
    for (std::size_t i = 0; i < n; ++i) {
        // The quotient is built factor by factor, p(z_i) / a_n divided by
        // each difference, renormalised by powers of two as it goes.
        std::complex<double> y(1.0, 0.0);
        int exponent = 0;
        const auto renormalise = [&] {
            const double m = std::max(std::fabs(y.real()), std::fabs(y.imag()));
            if (m > 0.0 && std::isfinite(m) && (m > 0x1p+400 || m < 0x1p-400)) {
                int k = 0;
                (void)std::frexp(m, &k);
                y = std::complex<double>(std::ldexp(y.real(), -k), std::ldexp(y.imag(), -k));
                exponent += k;
            }
        };
        std::complex<double> value(a[n], 0.0);
        if (precise) {
            value = compensated_value(a, z[i]);
        } else {
            for (std::size_t k = n; k-- > 0;) value = value * z[i] + a[k];
        }
        y = value / a[n];
        renormalise();
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i) continue;
            y /= (z[i] - z[j]);
            renormalise();
        }
        const std::complex<double> w(std::ldexp(y.real(), exponent), std::ldexp(y.imag(), exponent));
        if (std::isfinite(w.real()) && std::isfinite(w.imag())) out[i] = w;
    }
    return out;
}

/* Union-find over the discs (and the exact zero roots, node n). */
struct Components {
    std::vector<std::size_t> parent;
    explicit Components(std::size_t count) : parent(count) {
        std::iota(parent.begin(), parent.end(), std::size_t{0});
    }
    std::size_t find(std::size_t x) noexcept {
        while (parent[x] != x) {
            parent[x] = parent[parent[x]];
            x = parent[x];
        }
        return x;
    }
    void join(std::size_t x, std::size_t y) noexcept {
        x = find(x);
        y = find(y);
        if (x != y) parent[std::max(x, y)] = std::min(x, y);
    }
};

/* Whether two discs (centres and radii scaled by the same power of two) may
 * meet: |c1 - c2| <= r1 + r2, decided so that "apart" is only said when it
 * is so, the rounding of both sides and any underflow allowed for. */
inline bool may_meet(double x1, double y1, double r1, double x2, double y2, double r2) noexcept {
    const double u = certified_u;
    const double dr = x1 - x2;
    const double di = y1 - y2;
    const double distance = (dr * dr + di * di) * (1.0 - 8.0 * u);
    const double reach = (r1 + r2) * (1.0 + 2.0 * u);
    return !(distance > reach * reach * (1.0 + 4.0 * u) + certified_normal_floor);
}

/* The discs of one set of approximations and what they prove. */
inline CertifiedRoots certify_pass(std::span<const double> a, std::span<const std::complex<double>> z,
                                   std::size_t zero_roots, bool precise = false) {
    const std::size_t n = z.size();
    const double inf = std::numeric_limits<double>::infinity();
    const double u = certified_u;
    CertifiedRoots out;
    out.roots.resize(n + zero_roots);
    std::vector<double> radius(n, inf);
    int s = 0;
    const bool finite = detail::approximation_scale(z, s);
    std::vector<double> xr(n);
    std::vector<double> xi(n);
    for (std::size_t j = 0; j < n && finite; ++j) {
        xr[j] = std::ldexp(z[j].real(), -s);
        xi[j] = std::ldexp(z[j].imag(), -s);
    }
    if (finite && n > 0) disc_radii(a, z, s, xr, xi, radius, precise);
    bool bounded = true;
    for (double r : radius) bounded = bounded && std::isfinite(r);
    for (std::size_t i = 0; i < n; ++i) {
        out.roots[i] = {z[i], radius[i], 0, 0, Enclosure::unresolved, Realness::undecided, inf};
    }
    for (std::size_t k = 0; k < zero_roots; ++k) {
        out.roots[n + k] = {std::complex<double>(0.0), 0.0, 0, 0, Enclosure::unresolved, Realness::undecided,
                            inf};
    }
    if (!bounded) return out;
    out.proven = true;
    std::vector<double> rs(n);
    for (std::size_t j = 0; j < n; ++j) rs[j] = std::ldexp(radius[j], -s) * (1.0 + 2.0 * u) + certified_eta;

    // Components: node n stands for the exact zero roots, all at 0.
    Components sets(n + 1);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (may_meet(xr[i], xi[i], rs[i], xr[j], xi[j], rs[j])) sets.join(i, j);
        }
        if (zero_roots > 0 && may_meet(xr[i], xi[i], rs[i], 0.0, 0.0, 0.0)) sets.join(i, n);
    }
    const std::size_t nodes = zero_roots > 0 ? n + 1 : n;
    std::vector<std::size_t> index(n + 1, n + 1);
    std::vector<std::size_t> members(n + 1, 0);
    std::vector<std::size_t> multiplicity(n + 1, 0);
    for (std::size_t i = 0; i < nodes; ++i) {
        const std::size_t root = sets.find(i);
        if (index[root] == n + 1) {
            index[root] = out.components.size();
            out.components.push_back({0.0, 0.0, 0, Realness::undecided, false});
        }
        members[root] += 1;
        multiplicity[root] += i == n ? zero_roots : 1;
    }
    // Centre (the mean of the centres) and radius of each component; its
    // roots are non-real when all its discs are clear of the axis, real
    // when it is the exact zero roots alone.
    const std::size_t count = out.components.size();
    std::vector<std::complex<double>> sum(count, 0.0);
    std::vector<unsigned char> clear(count, 1);
    for (std::size_t i = 0; i < nodes; ++i) {
        const std::size_t c = index[sets.find(i)];
        out.components[c].multiplicity += i == n ? zero_roots : 1;
        if (i == n) {
            clear[c] = 0;
            continue;
        }
        sum[c] += z[i];
        if (!(radius[i] * (1.0 + 2.0 * u) < std::fabs(z[i].imag()))) clear[c] = 0;
    }
    for (std::size_t c = 0; c < count; ++c) {
        out.components[c].centre = sum[c] / static_cast<double>(out.components[c].multiplicity);
        if (clear[c]) out.components[c].realness = Realness::non_real;
    }
    if (zero_roots > 0 && members[sets.find(n)] == 1) {
        out.components[index[sets.find(n)]].realness = Realness::real;
    }
    // The exact zero roots are real wherever their component is.
    if (zero_roots > 0) out.components[index[sets.find(n)]].holds_real_root = true;
    for (std::size_t i = 0; i < nodes; ++i) {
        RootComponent& c = out.components[index[sets.find(i)]];
        const std::complex<double> at = i == n ? std::complex<double>(0.0) : z[i];
        const double r = i == n ? 0.0 : radius[i];
        const double reach = (std::abs(at - c.centre) * (1.0 + 4.0 * u) + r) * (1.0 + 2.0 * u);
        c.radius = std::max(c.radius, reach);
    }

    // Odd components closed under conjugation hold a real root: every root
    // of p has its conjugate among the roots, a root of the component has
    // it in the mirror image of the component's discs, and where that meets
    // no other component's disc (nor the zero roots' point of another
    // component), the conjugate is in the component too.
    for (std::size_t c = 0; c < count; ++c) {
        RootComponent& k = out.components[c];
        if (k.multiplicity % 2 == 0 || k.realness == Realness::non_real) continue;
        if (k.multiplicity == 1) continue;  // settled per root below
        bool closed = true;
        for (std::size_t i = 0; i < n && closed; ++i) {
            if (index[sets.find(i)] != c) continue;
            for (std::size_t j = 0; j < n && closed; ++j) {
                if (index[sets.find(j)] == c) continue;
                if (may_meet(xr[i], -xi[i], rs[i], xr[j], xi[j], rs[j])) closed = false;
            }
            if (zero_roots > 0 && index[sets.find(n)] != c && may_meet(xr[i], -xi[i], rs[i], 0.0, 0.0, 0.0)) {
                closed = false;
            }
        }
        k.holds_real_root = closed;
    }

    // Per root: isolation and realness.
    for (std::size_t i = 0; i < n + zero_roots; ++i) {
        const std::size_t node = i < n ? i : n;
        const std::size_t root = sets.find(node);
        CertifiedRoot& r = out.roots[i];
        r.component = index[root];
        r.component_roots = multiplicity[root];
        const bool alone = members[root] == 1 && multiplicity[root] == 1;
        r.enclosure = alone ? Enclosure::isolated : Enclosure::cluster;
        r.realness = out.components[r.component].realness;
        if (!alone) continue;
        if (i >= n) {
            r.relative_error = 0.0;
            continue;
        }
        const double magnitude = std::abs(z[i]);
        r.relative_error = magnitude > 0.0 ? r.radius / (magnitude * (1.0 - 4.0 * u)) * (1.0 + 2.0 * u) : inf;
        if (r.realness == Realness::non_real) continue;
        // The disc re-centred on the axis: Re z_i, radius r_i + |Im z_i|;
        // exactly the disc itself for a real approximation.
        bool apart = true;
        if (!is_zero(z[i].imag())) {
            const double widened = (rs[i] + std::fabs(xi[i])) * (1.0 + 2.0 * u);
            for (std::size_t j = 0; j < n && apart; ++j) {
                if (j != i && may_meet(xr[i], 0.0, widened, xr[j], xi[j], rs[j])) apart = false;
            }
            if (zero_roots > 0 && may_meet(xr[i], 0.0, widened, 0.0, 0.0, 0.0)) apart = false;
        }
        if (apart) {
            r.realness = Realness::real;
            out.components[r.component].holds_real_root = true;
        }
    }
    return out;
}

/* How much a pass proves, to choose between passes. */
inline std::size_t decided(const CertifiedRoots& c) noexcept {
    if (!c.proven) return 0;
    return c.isolated_count() + c.count(Realness::real) + c.count(Realness::non_real) + 1;
}

/* The polynomial with zero leading coefficients dropped and the zero roots
 * (x^k factors) divided out, constant first; the number of zero roots. */
inline std::pair<std::vector<double>, std::size_t> deflated(PolynomialView p) {
    std::size_t top = p.size();
    while (top > 0 && is_zero(p.coefficient(top - 1))) --top;
    std::size_t low = 0;
    while (low + 1 < top && is_zero(p.coefficient(low))) ++low;
    std::vector<double> a;
    a.reserve(top - low);
    for (std::size_t i = low; i < top; ++i) a.push_back(p.coefficient(i));
    return {std::move(a), low};
}

/* The passes: the approximations as given; if that leaves roots in
 * clusters or undecided, one Weierstrass step from them; conjugate pairs
 * whose discs straddle the axis re-centred as two real approximations,
 * with a step from there; and then Weierstrass steps and discs with p by
 * compensated Horner's rule. The pass that proves most is kept: each is a
 * proof of its own. */
inline CertifiedRoots certify(std::span<const double> a, std::vector<std::complex<double>> z,
                              std::size_t zero_roots, Effort effort) {
    const std::size_t n = z.size();
    // Approximations that coincide below resolution are moved apart first,
    // along the real axis, so that conjugate symmetry is kept.
    CertifiedRoots best;
    for (int attempt = 0; attempt < 4; ++attempt) {
        best = certify_pass(a, z, zero_roots);
        if (best.proven || n == 0) break;
        bool moved = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (!std::isnan(best.roots[i].radius)) continue;
            const double step = std::max(std::abs(z[i]), 0x1p-900) * 0x1p-26 * static_cast<double>(i + 1);
            if (!std::isfinite(step)) continue;
            z[i] += step;
            moved = true;
        }
        if (!moved) break;
    }
    const auto settled = [&](const CertifiedRoots& c) {
        return !c.proven || (c.isolated_count() == c.roots.size() && c.count(Realness::undecided) == 0);
    };
    const auto stepped_from = [&](const std::vector<std::complex<double>>& from, bool precise) {
        std::vector<std::complex<double>> to(from);
        const std::vector<std::complex<double>> w = weierstrass_corrections(a, from, precise);
        for (std::size_t i = 0; i < n; ++i) {
            to[i] -= w[i];
            // A real approximation stays real, and a conjugate pair a pair.
            if (is_zero(from[i].imag())) to[i].imag(0.0);
            if (i > 0 && same(from[i], std::conj(from[i - 1])) && !is_zero(from[i].imag())) {
                to[i] = std::conj(to[i - 1]);
            }
        }
        return to;
    };
    if (settled(best)) return best;
    std::vector<std::complex<double>> stepped = stepped_from(z, false);
    CertifiedRoots next = certify_pass(a, stepped, zero_roots);
    if (decided(next) > decided(best)) {
        best = std::move(next);
        z = std::move(stepped);
    }
    // Conjugate pairs in a component of their own two discs, which cross
    // the axis: also tried as two real roots a - |b|, a + |b|.
    std::vector<std::complex<double>> centred(z);
    bool any = false;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const CertifiedRoot& r = best.roots[i];
        if (r.realness != Realness::undecided || r.component_roots != 2 || !(z[i].imag() > 0.0)) continue;
        if (!same(z[i + 1], std::conj(z[i])) || best.roots[i + 1].component != r.component) continue;
        const double b = z[i].imag();
        centred[i] = std::complex<double>(z[i].real() - b, 0.0);
        centred[i + 1] = std::complex<double>(z[i].real() + b, 0.0);
        any = true;
    }
    if (any) {
        centred = stepped_from(centred, false);
        CertifiedRoots recentred = certify_pass(a, centred, zero_roots);
        if (decided(recentred) > decided(best)) best = std::move(recentred);
    }
    if (settled(best) || effort == Effort::quick) return best;
    // Roots so ill conditioned that double evaluation hides p near them:
    // Weierstrass steps with p by compensated Horner's rule, and the discs
    // with that bound as well; the discs after 2, 4 and 8 steps, from the
    // approximations and from the re-centred ones, the best kept; a chain
    // goes on only while its discs prove more. Only here, for its cost.
    for (int start = 0; start < (any ? 2 : 1) && !settled(best); ++start) {
        std::vector<std::complex<double>> precise = start == 0 ? z : centred;
        std::size_t previous = 0;
        for (int step = 1; step <= 8; ++step) {
            precise = stepped_from(precise, true);
            if (step != 2 && step != 4 && step != 8) continue;
            CertifiedRoots refined = certify_pass(a, precise, zero_roots, true);
            const std::size_t proved = decided(refined);
            if (proved > decided(best)) best = std::move(refined);
            if (settled(best) || proved <= previous) break;
            previous = proved;
        }
    }
    return best;
}

/* NaN marked a coincidence for the passes; the caller sees infinity. */
inline CertifiedRoots reported(CertifiedRoots c) {
    for (CertifiedRoot& r : c.roots) {
        if (std::isnan(r.radius)) r.radius = std::numeric_limits<double>::infinity();
    }
    return c;
}

}  // namespace detail

/* The discs around the given approximations of the roots of p, one per root
 * of p once zero leading coefficients are dropped (so p.degree() of them
 * when the leading coefficient is non-zero), in any order. Exact zero roots
 * (zero low coefficients) are taken as proven zeros of their multiplicity:
 * as many approximations as there are zero roots, those of the smallest
 * modulus, are set aside for them, and the zero roots come last in the
 * result, the others in the order given.
 * Errors: ZUL_E_NONFINITE for a non-finite coefficient, ZUL_E_INVALID_ARGUMENT
 * for the zero polynomial or a count of approximations that is not the
 * degree. A non-finite approximation is no error: nothing is proven. */
inline Result<CertifiedRoots> certified_roots(PolynomialView p,
                                              std::span<const std::complex<double>> approximations,
                                              Effort effort = Effort::thorough) {
    if (!p.is_finite()) return Error{ZUL_E_NONFINITE};
    auto [a, zero_roots] = detail::deflated(p);
    if (a.empty()) return Error{ZUL_E_INVALID_ARGUMENT};
    const std::size_t n = a.size() - 1;
    if (approximations.size() != n + zero_roots) return Error{ZUL_E_INVALID_ARGUMENT};
    std::vector<std::complex<double>> z;
    z.reserve(n);
    if (zero_roots == 0) {
        z.assign(approximations.begin(), approximations.end());
    } else {
        // The zero_roots approximations of the smallest modulus (a NaN
        // counts as the largest) go; the others keep their order.
        std::vector<std::size_t> order(approximations.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        const auto modulus = [&](std::size_t i) {
            const double m = std::abs(approximations[i]);
            return std::isnan(m) ? std::numeric_limits<double>::infinity() : m;
        };
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t x, std::size_t y) { return modulus(x) < modulus(y); });
        std::vector<unsigned char> dropped(approximations.size(), 0);
        for (std::size_t k = 0; k < zero_roots; ++k) dropped[order[k]] = 1;
        for (std::size_t i = 0; i < approximations.size(); ++i) {
            if (!dropped[i]) z.push_back(approximations[i]);
        }
    }
    return Result<CertifiedRoots>(detail::reported(detail::certify(a, std::move(z), zero_roots, effort)), 0);
}

/* Every root of p by the numerical finder (complex_roots), each with its
 * disc. Errors: as above, and any failure of the finder, unchanged. Needs
 * zulmthc142_x64 linked. */
inline Result<CertifiedRoots> certified_roots(PolynomialView p, Effort effort = Effort::thorough) {
    if (!p.is_finite()) return Error{ZUL_E_NONFINITE};
    auto [a, zero_roots] = detail::deflated(p);
    if (a.empty()) return Error{ZUL_E_INVALID_ARGUMENT};
    Result<std::vector<std::complex<double>>> found = detail::finder_roots(lowest_first(a));
    if (!found) return found.error();
    if (found->size() + 1 != a.size()) return Error{ZUL_E_UNRELIABLE};
    return Result<CertifiedRoots>(detail::reported(detail::certify(a, std::move(*found), zero_roots, effort)),
                                  found.status());
}

/* A real root polished by Newton's method. */
struct Refinement {
    double root;                 /* the refined root; the start when no step helped */
    Evaluation at_root;          /* p(root) with its error bound */
    std::int32_t steps;          /* Newton steps taken */
    std::int32_t multiplicity;   /* the multiplicity the steps used */
    bool converged;              /* |p(root)| <= its error bound, or for a multiple
                                    root the same of p^(m-1): as far as the
                                    arithmetic can tell */
};

/* A complex root polished by Newton's method. */
struct ComplexRefinement {
    std::complex<double> root;
    ComplexEvaluation at_root;
    std::int32_t steps;
    std::int32_t multiplicity;
    bool converged;
};

namespace detail {

/* The degree of p with zero leading coefficients dropped (0 for a constant
 * or an empty view). */
inline std::size_t effective_degree(PolynomialView p) noexcept {
    std::size_t top = p.size();
    while (top > 1 && is_zero(p.coefficient(top - 1))) --top;
    return top > 0 ? top - 1 : 0;
}

/* The Taylor coefficient t_k(x) = p^(k)(x) / k!, its derivative and the
 * running bound on its rounding at x (real or complex): Horner's rule on the
 * coefficients C(i, k) a_i of that derivative, formed on the way down from
 * the top (each within (2 n + 2) u of exact, which the bound takes in). For
 * k = 0 this is Horner's rule on p with the bound u (2 mu - |y|) at a real
 * x, the same operations as the plain evaluation. */
template <class T>
struct TaylorValue {
    T value;
    T derivative;
    double bound;
    T second;  /* second derivative of t_k, for the multiplicity estimate */
};

template <class T>
TaylorValue<T> taylor_value(PolynomialView p, std::size_t degree, std::size_t k, T x) noexcept {
    const double u = certified_u;
    constexpr bool is_real = std::is_same_v<T, double>;
    if (p.empty() || k > degree) return {T(0.0), T(0.0), 0.0, T(0.0)};
    const double ax = std::abs(x);
    // The binomial C(i, k) for i = degree, then downwards.
    double binomial = 1.0;
    for (std::size_t j = 1; j <= k; ++j) {
        binomial = binomial * static_cast<double>(degree - k + j) / static_cast<double>(j);
    }
    std::size_t i = degree - k;
    T y = T(p.coefficient(degree) * binomial);
    T d = T(0.0);
    T dd = T(0.0);
    double mu = is_real ? std::abs(y) / 2.0 : 0.0;
    double magnitude = std::abs(y);
    const double w = is_real ? 0.0 : 2.0 * 1.4142135623730951;
    while (i-- > 0) {
        const std::size_t power = i + k;
        if (k > 0) binomial = binomial * static_cast<double>(power + 1 - k) / static_cast<double>(power + 1);
        const double c = k > 0 ? p.coefficient(power) * binomial : p.coefficient(power);
        dd = x * dd + d;
        d = x * d + y;
        const T t = x * y;
        y = t + c;
        if constexpr (is_real) {
            mu = ax * mu + std::abs(y);
        } else {
            mu = ax * mu + w * std::abs(t) + std::abs(y);
        }
        magnitude = magnitude * ax + std::abs(c);
    }
    double bound = is_real ? u * (2.0 * mu - std::abs(y)) : u * mu;
    if (k > 0) bound += 2.0 * static_cast<double>(degree + 1) * u * magnitude;
    return {y, d, bound, 2.0 * dd};
}

/* The multiplicity that p, p' and p'' suggest at x: near a root of
 * multiplicity m, p p'' / p'^2 tends to (m - 1) / m. 1 where that says
 * nothing (far from a root, or p' zero). */
template <class T>
std::int32_t estimated_multiplicity(const TaylorValue<T>& at, std::size_t degree) noexcept {
    const double d2 = std::norm(at.derivative);
    if (!(d2 > 0.0) || !std::isfinite(d2)) return 1;
    const double ratio = std::real(at.value * at.second * std::conj(at.derivative * at.derivative)) / (d2 * d2);
    if (!(ratio > 0.0 && ratio < 1.0)) return 1;
    const double m = std::round(1.0 / (1.0 - ratio));
    if (!(m >= 1.0)) return 1;
    return static_cast<std::int32_t>(std::min(m, static_cast<double>(std::max<std::size_t>(degree, 1))));
}

template <class T>
bool finite_value(T x) noexcept {
    return std::isfinite(std::real(x)) && std::isfinite(std::imag(x));
}

/* Newton's method that knows multiplicity: steps x - m p / p' (m given, or
 * estimated as it goes while p is well above its rounding), each taken only
 * when it makes |p| smaller, until |p| is within its bound; then, for
 * m >= 2, Newton's method on p^(m-1), whose root is simple where p has a
 * root of multiplicity m, until that is within its own bound. */
template <class T>
struct Refined {
    T root;
    TaylorValue<T> at;
    std::int32_t steps;
    std::int32_t multiplicity;
    bool converged;
};

template <class T>
Refined<T> refine(PolynomialView p, T start, std::int32_t max_steps, std::int32_t multiplicity) noexcept {
    const std::size_t degree = effective_degree(p);
    T x = start;
    TaylorValue<T> at = taylor_value(p, degree, 0, x);
    std::int32_t m = multiplicity > 0 ? multiplicity : estimated_multiplicity(at, degree);
    if (static_cast<std::size_t>(m) > std::max<std::size_t>(degree, 1)) {
        m = static_cast<std::int32_t>(std::max<std::size_t>(degree, 1));
    }
    std::int32_t steps = 0;
    while (!(std::abs(at.value) <= at.bound) && steps < max_steps) {
        if (!(std::abs(at.derivative) > 0.0) || !finite_value(at.derivative) || !finite_value(at.value)) break;
        const T next = x - static_cast<double>(m) * (at.value / at.derivative);
        if (!finite_value(next) || same(next, x)) break;
        const TaylorValue<T> there = taylor_value(p, degree, 0, next);
        if (!(std::abs(there.value) < std::abs(at.value))) break;
        x = next;
        at = there;
        ++steps;
        if (multiplicity <= 0 && std::abs(at.value) > 8.0 * at.bound) {
            m = estimated_multiplicity(at, degree);
        }
    }
    bool converged = std::abs(at.value) <= at.bound;
    if (m >= 2) {
        // The (m-1)-th derivative's simple root, to the last bits it allows.
        const auto k = static_cast<std::size_t>(m - 1);
        TaylorValue<T> g = taylor_value(p, degree, k, x);
        bool within = std::abs(g.value) <= g.bound;
        while (!within && steps < max_steps) {
            if (!(std::abs(g.derivative) > 0.0) || !finite_value(g.derivative)) break;
            const T next = x - g.value / g.derivative;
            if (!finite_value(next) || same(next, x)) break;
            const TaylorValue<T> there = taylor_value(p, degree, k, next);
            if (!(std::abs(there.value) < std::abs(g.value))) break;
            x = next;
            g = there;
            ++steps;
            within = std::abs(g.value) <= g.bound;
        }
        at = taylor_value(p, degree, 0, x);
        converged = within || std::abs(at.value) <= at.bound;
    }
    return {x, at, steps, m, converged};
}

}  // namespace detail

/* Newton's method on p from `start` (a root the closed forms or the
 * numerical finder gave, say), knowing multiplicity: the step is
 * x <- x - m p(x)/p'(x), with m as given (the count of a cluster's disc
 * component, say) or, for multiplicity 0, estimated from p p'' / p'^2 as it
 * goes (1 for a simple root). It stops as soon as |p(x)| is within the
 * running error bound of Horner's rule, and otherwise after `max_steps`
 * steps, at a zero or non-finite derivative, at a step that leaves x
 * unchanged or makes it non-finite, or at a step that does not make |p|
 * smaller (which is not taken), so it never wanders off from a start that
 * is no root. For m >= 2 it then takes Newton's steps on p^(m-1), whose
 * root is simple, under the same rules: a double root comes out to the
 * precision of that simple root, not to the square root of the precision
 * where |p| first drowns in its rounding. The steps of both stages count
 * against max_steps. The root of a closed form's monic polynomial
 * x^3 + a x^2 + b x + c is refined against Polynomial{1, a, b, c}. */
inline Refinement refine_root(PolynomialView p, double start, std::int32_t max_steps = 32,
                              std::int32_t multiplicity = 0) noexcept {
    const detail::Refined<double> r = detail::refine<double>(p, start, max_steps, multiplicity);
    return {r.root, {r.at.value, r.at.bound}, r.steps, r.multiplicity, r.converged};
}

/* The same in complex arithmetic, for a complex root (the Horner bound as
 * in evaluate() at a complex argument). A real start stays real unless a
 * step leaves the axis, which Newton's method on real coefficients from a
 * real point never does: start off the axis for a complex root. */
inline ComplexRefinement refine_complex_root(PolynomialView p, std::complex<double> start,
                                             std::int32_t max_steps = 32,
                                             std::int32_t multiplicity = 0) noexcept {
    const detail::Refined<std::complex<double>> r =
        detail::refine<std::complex<double>>(p, start, max_steps, multiplicity);
    return {r.root, {r.at.value, r.at.bound}, r.steps, r.multiplicity, r.converged};
}

}  // namespace zul

#endif  // ZULMTHV142_X64_CERTIFIED_HPP
