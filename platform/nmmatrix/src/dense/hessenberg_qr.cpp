// Francis double-shift QR on an upper Hessenberg matrix, eigenvalues only,
// following LAPACK's dlahqr: small-subdiagonal deflation with the criterion
// of Ahues and Kressner, exceptional shifts after 10 and 20 sweeps without a
// deflation, and transformations restricted to the active window (the Schur
// form itself is not wanted, so rows and columns outside the window are left
// alone, which saves most of the work on large matrices).
//
// Special cases:
//   n == 0 / n == 1     nothing to iterate; the element is the eigenvalue
//   zero subdiagonal    the matrix splits: each part is iterated on its own
//   entry
//   2 x 2 block split   its eigenvalues come from its standard Schur form
//   off                 (schur_block.cpp), real or a conjugate pair
//   zero shift block    both shifts 0 (no division by the zero scale)
//   stagnation          an exceptional shift every 10 sweeps without a
//                       deflation, alternating between the bottom and the top
//                       of the window, breaks cycles of the plain shifts
//   sweep limit         false after `maxSweeps` sweeps in all, so no input
//                       can make the call run without end
//   scaling             the caller brings the elements to magnitude <= 1
//                       first, so that no intermediate overflows; the shift
//                       and start-vector computations are scaled as well
//   memory              none: everything happens in `h` and the outputs
//   long rows and       from kPairLength elements on, the reflector
//   columns             applications take two rows (from the right: contiguous
//                       in storage) or two columns (from the left) together,
//                       as pairs of doubles (the vector extension of GCC and
//                       Clang, lowered to plain code on targets without a
//                       vector unit)
//   short windows       inlined into one function (shortSweep), pairs from
//                       two elements on: each loop runs a few times, and
//                       halving its arithmetic saves more than the odd
//                       element costs; the pairs from the right are loaded
//                       in halves, so that they are forwarded from the single
//                       stores of the left application just before. The
//                       compilers' own vectorisers stay out of this file
//                       (CMakeLists.txt): their runtime checks and remainder
//                       loops would cost more than they save there
#include "dense/hessenberg_qr.hpp"

#include <cmath>
#include <cstring>

#include "dense/reflector.hpp"
#include "shared/francis_shifts.hpp"
#include "shared/min_max.hpp"
#include "shared/schur_block.hpp"

namespace zulmthc {

namespace {

constexpr double kUlp = 0x1p-52;
constexpr double kSafeMin = 0x1p-1022;
constexpr long kExceptionalEvery = 10;

// True when h(k, k-1) may be set to zero (the criterion of Ahues and Kressner,
// which looks at the neighbouring 2 x 2 block as well as at the diagonal).
bool negligibleSubdiagonal(SquareMatrix h, Index k, double smallNumber) {
    const double sub = std::fabs(h(k, k - 1));
    if (sub <= smallNumber) {
        return true;
    }
    double tst = std::fabs(h(k - 1, k - 1)) + std::fabs(h(k, k));
    if (tst == 0.0) {
        if (k - 2 >= 0) {
            tst += std::fabs(h(k - 1, k - 2));
        }
        if (k + 1 < h.n) {
            tst += std::fabs(h(k + 1, k));
        }
    }
    if (!(sub <= kUlp * tst)) {
        return false;
    }
    const double ab = larger(sub, std::fabs(h(k - 1, k)));
    const double ba = smaller(sub, std::fabs(h(k - 1, k)));
    const double diff = std::fabs(h(k - 1, k - 1) - h(k, k));
    const double aa = larger(std::fabs(h(k, k)), diff);
    const double bb = smaller(std::fabs(h(k, k)), diff);
    const double s = aa + ab;
    return ba * (ab / s) <= larger(smallNumber, kUlp * (bb * (aa / s)));
}

// The top row of the unreduced window that ends at row i. Most subdiagonal
// elements are far from negligible; those are passed over by the first test
// of negligibleSubdiagonal, repeated here so that the scan stays cheap.
// Inlined into the iteration, which runs it after every sweep: the call and
// its arguments cost about as much as the scan of a small window.
[[gnu::always_inline]] inline Index windowTop(SquareMatrix h, Index l, Index i,
                                              double smallNumber) {
    Index k = i;
    while (k > l) {
        const double sub = std::fabs(h(k, k - 1));
        const double tst = std::fabs(h(k - 1, k - 1)) + std::fabs(h(k, k));
        const bool clearlyNot = sub > smallNumber && tst != 0.0 && !(sub <= kUlp * tst);
        if (!clearlyNot && negligibleSubdiagonal(h, k, smallNumber)) {
            break;
        }
        --k;
    }
    return k;
}

// The shifts for the next sweep on window [l, i], `stale` sweeps after the
// last deflation.
Shifts shiftsFor(SquareMatrix h, Index l, Index i, long stale) {
    if (stale % (2 * kExceptionalEvery) == 0) {
        const double s = std::fabs(h(i, i - 1)) + std::fabs(h(i - 1, i - 2));
        const double h11 = kExceptionalDiagonal * s + h(i, i);
        return shiftsOf(h11, kExceptionalOffDiagonal * s, s, h11);
    }
    if (stale % kExceptionalEvery == 0) {
        const double s = std::fabs(h(l + 1, l)) + std::fabs(h(l + 2, l + 1));
        const double h11 = kExceptionalDiagonal * s + h(l, l);
        return shiftsOf(h11, kExceptionalOffDiagonal * s, s, h11);
    }
    return shiftsOf(h(i - 1, i - 1), h(i - 1, i), h(i, i - 1), h(i, i));
}

// The first column of (H - s1)(H - s2) restricted to rows m..m+2, divided
// by a scale s (> 0: h(m+1, m) is not zero in an unreduced window) so that
// nothing overflows; the direction is what matters.
struct Start {
    double v0, v1, v2;
};

Start startColumn(SquareMatrix h, Index m, const Shifts& sh) {
    const double s = std::fabs(h(m, m) - sh.re2) + std::fabs(sh.im2) + std::fabs(h(m + 1, m));
    const double h21s = h(m + 1, m) / s;
    return Start{h21s * h(m, m + 1) + (h(m, m) - sh.re1) * ((h(m, m) - sh.re2) / s) -
                     sh.im1 * (sh.im2 / s),
                 h21s * (h(m, m) + h(m + 1, m + 1) - sh.re1 - sh.re2), h21s * h(m + 2, m + 1)};
}

// Whether the bulge may start at row m > l: whether h(m, m-1) is negligible
// beside the start column there.
bool startsBelowCoupling(SquareMatrix h, Index m, const Start& v) {
    const double h00 = std::fabs(h(m, m - 1)) * (std::fabs(v.v1) + std::fabs(v.v2));
    const double h01 = kUlp * std::fabs(v.v0) *
                       (std::fabs(h(m - 1, m - 1)) + std::fabs(h(m, m)) +
                        std::fabs(h(m + 1, m + 1)));
    return h00 <= h01;
}

// Whether startsBelowCoupling(h, m, startColumn(h, m, sh)) is false for
// certain, decided without startColumn's divisions: both sides of that test
// are multiplied by the scale s > 0 (the left one then needs no division,
// the right one is bounded from above term by term, so a cancellation in v0
// cannot hide). The margin of 2 covers every rounding of either form many
// times over; below kCouplingFloor, where underflow could blur the bound,
// the full test decides. A sweep usually starts at the top of its window,
// and this spares the rows on the way there three divisions each.
constexpr double kCouplingFloor = 0x1p-900;

bool surelyCoupled(SquareMatrix h, Index m, const Shifts& sh) {
    const double hmm = h(m, m);
    const double h21 = h(m + 1, m);
    const double hnn = h(m + 1, m + 1);
    const double left = std::fabs(h(m, m - 1)) * std::fabs(h21) *
                        (std::fabs(hmm + hnn - sh.re1 - sh.re2) + std::fabs(h(m + 2, m + 1)));
    const double terms = std::fabs(h21 * h(m, m + 1)) +
                         std::fabs(hmm - sh.re1) * std::fabs(hmm - sh.re2) +
                         std::fabs(sh.im1 * sh.im2);
    const double right =
        kUlp * terms * (std::fabs(h(m - 1, m - 1)) + std::fabs(hmm) + std::fabs(hnn));
    return right >= kCouplingFloor && left > 2.0 * right;
}

// The row m in [l, i-2] at which the sweep starts: the lowest one where two
// consecutive small subdiagonal elements let the bulge begin without
// disturbing the rows above. Leaves the start vector in v.
Index sweepStart(SquareMatrix h, Index l, Index i, const Shifts& sh, double v[3]) {
    Index m = i - 2;
    Start start{};
    for (;;) {
        while (m > l && surelyCoupled(h, m, sh)) {
            --m;
        }
        start = startColumn(h, m, sh);
        if (m == l || startsBelowCoupling(h, m, start)) {
            break;
        }
        --m;
    }
    // Normalised to a 1-norm of 1.
    const double r = std::fabs(start.v0) + std::fabs(start.v1) + std::fabs(start.v2);
    v[0] = start.v0 / r;
    v[1] = start.v1 / r;
    v[2] = start.v2 / r;
    return m;
}

// Reflector applications, the innermost loops. Every element is updated as
// sum = x0 + v2 * x1 + v3 * x2, then xq = xq - sum * tq with t2 = t1 * v2,
// t3 = t1 * v3, whether alone or as one lane of a pair: the arithmetic is
// element-wise, so pairs round exactly as single elements do. Pairs from
// kFrom elements on.

typedef double Pair __attribute__((vector_size(16)));

constexpr Index kPairLength = 8;

// The steps of a block of the sweep whose left applications to the columns
// far right are deferred (sweep).
constexpr Index kBlock = 32;

Pair load(const double* p) {
    Pair x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

void store(double* p, Pair x) { std::memcpy(p, &x, sizeof x); }

Pair both(double x) { return Pair{x, x}; }

// Element (q, j) of the rows from the left is r[q + j * ld].
template <Index kFrom = kPairLength>
void fromTheLeft3(double* r, Index ld, Index columns, double t1, double v2, double v3,
                  double t2, double t3) {
    Index j = 0;
    if (columns >= kFrom) {
        const Pair pv2 = both(v2), pv3 = both(v3), pt1 = both(t1), pt2 = both(t2), pt3 = both(t3);
        for (; j + 1 < columns; j += 2, r += 2 * ld) {
            double* s = r + ld;
            Pair x0 = {r[0], s[0]};
            Pair x1 = {r[1], s[1]};
            Pair x2 = {r[2], s[2]};
            const Pair sum = x0 + pv2 * x1 + pv3 * x2;
            x0 = x0 - sum * pt1;
            x1 = x1 - sum * pt2;
            x2 = x2 - sum * pt3;
            r[0] = x0[0];
            r[1] = x1[0];
            r[2] = x2[0];
            s[0] = x0[1];
            s[1] = x1[1];
            s[2] = x2[1];
        }
    }
    for (; j < columns; ++j, r += ld) {
        const double sum = r[0] + v2 * r[1] + v3 * r[2];
        r[0] = r[0] - sum * t1;
        r[1] = r[1] - sum * t2;
        r[2] = r[2] - sum * t3;
    }
}

template <Index kFrom = kPairLength>
void fromTheLeft2(double* r, Index ld, Index columns, double t1, double v2, double t2) {
    Index j = 0;
    if (columns >= kFrom) {
        const Pair pv2 = both(v2), pt1 = both(t1), pt2 = both(t2);
        for (; j + 1 < columns; j += 2, r += 2 * ld) {
            double* s = r + ld;
            Pair x0 = {r[0], s[0]};
            Pair x1 = {r[1], s[1]};
            const Pair sum = x0 + pv2 * x1;
            x0 = x0 - sum * pt1;
            x1 = x1 - sum * pt2;
            r[0] = x0[0];
            r[1] = x1[0];
            s[0] = x0[1];
            s[1] = x1[1];
        }
    }
    for (; j < columns; ++j, r += ld) {
        const double sum = r[0] + v2 * r[1];
        r[0] = r[0] - sum * t1;
        r[1] = r[1] - sum * t2;
    }
}

// A pair of consecutive doubles, in one piece or, with kHalves, as two
// doubles: the short sweep's left application has just written its rows one
// double at a time, and a pair loaded in one piece from two single stores
// still on their way to the cache is not forwarded from them: it waits, on
// the path to the next step's reflector. Loaded in halves, each double is
// forwarded from its own store.
template <bool kHalves>
Pair loadPair(const double* p) {
    if constexpr (kHalves) {
        return Pair{p[0], p[1]};
    } else {
        return load(p);
    }
}

// Rows [first, last] of the columns c0, c1, c2; pairs from kFrom rows on.
template <Index kFrom = kPairLength, bool kHalves = false>
void fromTheRight3(double* c0, double* c1, double* c2, Index first, Index last, double t1,
                   double v2, double v3, double t2, double t3) {
    Index j = first;
    if (last - first + 1 >= kFrom) {
        const Pair pv2 = both(v2), pv3 = both(v3), pt1 = both(t1), pt2 = both(t2), pt3 = both(t3);
        for (; j < last; j += 2) {
            const Pair x0 = loadPair<kHalves>(c0 + j);
            const Pair x1 = loadPair<kHalves>(c1 + j);
            const Pair x2 = loadPair<kHalves>(c2 + j);
            const Pair sum = x0 + pv2 * x1 + pv3 * x2;
            store(c0 + j, x0 - sum * pt1);
            store(c1 + j, x1 - sum * pt2);
            store(c2 + j, x2 - sum * pt3);
        }
    }
    for (; j <= last; ++j) {
        const double sum = c0[j] + v2 * c1[j] + v3 * c2[j];
        c0[j] = c0[j] - sum * t1;
        c1[j] = c1[j] - sum * t2;
        c2[j] = c2[j] - sum * t3;
    }
}

template <Index kFrom = kPairLength, bool kHalves = false>
void fromTheRight2(double* c0, double* c1, Index first, Index last, double t1, double v2,
                   double t2) {
    Index j = first;
    if (last - first + 1 >= kFrom) {
        const Pair pv2 = both(v2), pt1 = both(t1), pt2 = both(t2);
        for (; j < last; j += 2) {
            const Pair x0 = loadPair<kHalves>(c0 + j);
            const Pair x1 = loadPair<kHalves>(c1 + j);
            const Pair sum = x0 + pv2 * x1;
            store(c0 + j, x0 - sum * pt1);
            store(c1 + j, x1 - sum * pt2);
        }
    }
    for (; j <= last; ++j) {
        const double sum = c0[j] + v2 * c1[j];
        c0[j] = c0[j] - sum * t1;
        c1[j] = c1[j] - sum * t2;
    }
}

// H = I - t1 * v v^T with v = (1, v2, v3) applied from the left to rows
// k..k+2 of columns k..lastColumn, then from the right to columns k..k+2 of
// rows firstRow..lastRow. Not inlined: the sweep keeps its own values in
// registers across the call, and the call keeps the sweep small.
[[gnu::noinline]] void applyReflector3(SquareMatrix h, Index k, Index lastColumn,
                                       Index firstRow, Index lastRow, double t1, double v2,
                                       double v3) {
    const double t2 = t1 * v2;
    const double t3 = t1 * v3;
    fromTheLeft3(h.column(k) + k, h.ld, lastColumn - k + 1, t1, v2, v3, t2, t3);
    double* c0 = h.column(k);
    fromTheRight3(c0, c0 + h.ld, c0 + 2 * h.ld, firstRow, lastRow, t1, v2, v3, t2, t3);
}

// The same with v = (1, v2) on rows and columns k, k+1.
[[gnu::noinline]] void applyReflector2(SquareMatrix h, Index k, Index lastColumn,
                                       Index firstRow, Index lastRow, double t1, double v2) {
    const double t2 = t1 * v2;
    fromTheLeft2(h.column(k) + k, h.ld, lastColumn - k + 1, t1, v2, t2);
    double* c0 = h.column(k);
    fromTheRight2(c0, c0 + h.ld, firstRow, lastRow, t1, v2, t2);
}

// A reflector of order 3 of the sweep, kept for the deferred columns, its
// coefficients twice over for pairs of columns.
struct Reflector {
    Pair t1, v2, v3, t2, t3;
};

// The left applications of the `count` reflectors of steps first,
// first + 1, ... (all of order 3) to columns from..to, which no step of them
// reads or writes otherwise: column by column, each reflector in the order
// of the steps, so every element goes through the same operations, in the
// same order, as when each step is applied to the whole row range at once.
// Three consecutive elements of a column are in play at a time, kept in
// registers; columns go in groups of four (two pairs), whose chains of
// dependent operations overlap.
[[gnu::noinline]] void applyDeferred(SquareMatrix h, Index first, const Reflector* r,
                                     Index count, Index from, Index to) {
    Index j = from;
    for (; j + 3 <= to; j += 4) {
        double* c[4];
        for (int q = 0; q < 4; ++q) {
            c[q] = h.column(j + q) + first;
        }
        Pair a0 = {c[0][0], c[1][0]};
        Pair a1 = {c[0][1], c[1][1]};
        Pair b0 = {c[2][0], c[3][0]};
        Pair b1 = {c[2][1], c[3][1]};
        for (Index q = 0; q < count; ++q) {
            const Reflector& f = r[q];
            const Pair a2 = {c[0][q + 2], c[1][q + 2]};
            const Pair b2 = {c[2][q + 2], c[3][q + 2]};
            const Pair sa = a0 + f.v2 * a1 + f.v3 * a2;
            const Pair sb = b0 + f.v2 * b1 + f.v3 * b2;
            const Pair ya = a0 - sa * f.t1;
            const Pair yb = b0 - sb * f.t1;
            c[0][q] = ya[0];
            c[1][q] = ya[1];
            c[2][q] = yb[0];
            c[3][q] = yb[1];
            a0 = a1 - sa * f.t2;
            b0 = b1 - sb * f.t2;
            a1 = a2 - sa * f.t3;
            b1 = b2 - sb * f.t3;
        }
        c[0][count] = a0[0];
        c[1][count] = a0[1];
        c[2][count] = b0[0];
        c[3][count] = b0[1];
        c[0][count + 1] = a1[0];
        c[1][count + 1] = a1[1];
        c[2][count + 1] = b1[0];
        c[3][count + 1] = b1[1];
    }
    for (; j <= to; ++j) {
        double* c = h.column(j) + first;
        double x0 = c[0];
        double x1 = c[1];
        for (Index q = 0; q < count; ++q) {
            const Reflector& f = r[q];
            const double x2 = c[q + 2];
            const double sum = x0 + f.v2[0] * x1 + f.v3[0] * x2;
            c[q] = x0 - sum * f.t1[0];
            x0 = x1 - sum * f.t2[0];
            x1 = x2 - sum * f.t3[0];
        }
        c[count] = x0;
        c[count + 1] = x1;
    }
}

// Step k of a sweep on the window [l, i] that starts at row m with the start
// vector v: the reflector that creates the bulge (k == m) or moves it one row
// down, its tail left in x, its tau returned, and column k-1 written as the
// reflector leaves it. x[1] is 0 for the last step, whose reflector has order
// 2.
inline double stepReflector(SquareMatrix h, Index l, Index m, Index i, Index k,
                            const double v[3], double x[2]) {
    const bool three = k + 1 < i;
    double alpha = v[0];
    x[0] = v[1];
    x[1] = three ? v[2] : 0.0;
    if (k > m) {
        alpha = h(k, k - 1);
        x[0] = h(k + 1, k - 1);
        x[1] = three ? h(k + 2, k - 1) : 0.0;
    }
    const double t1 = makeReflector(three ? 3 : 2, alpha, x);
    if (k > m) {
        h(k, k - 1) = alpha;
        h(k + 1, k - 1) = 0.0;
        if (three) {
            h(k + 2, k - 1) = 0.0;
        }
    } else if (m > l) {
        // Rather than negating h(k, k-1): correct also when v2 and v3
        // underflowed.
        h(k, k - 1) = h(k, k - 1) * (1.0 - t1);
    }
    return t1;
}

// One double-shift sweep on the window [l, i], starting at row m with the
// start vector v: the bulge is created at m and chased down to i.
//
// In windows of deferFrom rows or more, the steps go in blocks of kBlock:
// the columns right of those the block's steps read or write (its first
// step + kBlock + 2 on) get the block's left applications only at the end of
// the block, all at once (applyDeferred). On large matrices each of those
// columns lies on pages of its own; touching each once per block instead of
// once per step is what keeps the chase from waiting on address translation.
void sweep(SquareMatrix h, Index l, Index m, Index i, const double v[3], Index deferFrom) {
    const bool deferring = i - l + 1 >= deferFrom;
    Reflector block[kBlock];
    Index blockFirst = m;
    Index count = 0;
    for (Index k = m; k <= i - 1; ++k) {
        const bool three = k + 1 < i;
        double x[2];
        const double t1 = stepReflector(h, l, m, i, k, v, x);
        // The last column that the steps of this block read or write.
        const Index blockEnd = blockFirst + kBlock + 1;
        const Index nearEnd = deferring && blockEnd < i ? blockEnd : i;
        if (three) {
            applyReflector3(h, k, nearEnd, l, k + 3 < i ? k + 3 : i, t1, x[0], x[1]);
        } else {
            applyReflector2(h, k, nearEnd, l, i, t1, x[0]);
        }
        if (nearEnd < i) {
            block[count++] =
                Reflector{both(t1), both(x[0]), both(x[1]), both(t1 * x[0]), both(t1 * x[1])};
            if (count == kBlock) {
                applyDeferred(h, blockFirst, block, count, nearEnd + 1, i);
                blockFirst = k + 1;
                count = 0;
            }
        }
    }
}

// Windows shorter than this get shortSweep.
constexpr Index kShortWindow = 16;

// The sweep of a window shorter than kShortWindow rows: the same operations
// on every element, in the same order, as sweep (and so the same results to
// the bit), with the loops inlined into one function and taking pairs from
// two elements on (from the right loaded in halves: loadPair). In
// such windows each loop runs a few times only, and the calls and the
// bookkeeping of the deferred columns cost more than the arithmetic itself.
void shortSweep(SquareMatrix h, Index l, Index m, Index i, const double v[3]) {
    for (Index k = m; k <= i - 1; ++k) {
        double x[2];
        const double t1 = stepReflector(h, l, m, i, k, v, x);
        const double t2 = t1 * x[0];
        double* c0 = h.column(k);
        if (k + 1 < i) {
            const double t3 = t1 * x[1];
            fromTheLeft3<2>(c0 + k, h.ld, i - k + 1, t1, x[0], x[1], t2, t3);
            fromTheRight3<2, true>(c0, c0 + h.ld, c0 + 2 * h.ld, l, k + 3 < i ? k + 3 : i, t1,
                                   x[0], x[1], t2, t3);
        } else {
            fromTheLeft2<2>(c0 + k, h.ld, i - k + 1, t1, x[0], t2);
            fromTheRight2<2, true>(c0, c0 + h.ld, l, i, t1, x[0], t2);
        }
    }
}

// Stores the eigenvalue(s) of the block [l, i] that has split off (one row
// or two).
void storeConverged(SquareMatrix h, Index l, Index i, double* re, double* im) {
    if (l == i) {
        re[i] = h(i, i);
        im[i] = 0.0;
        return;
    }
    const EigenPair e = blockEigenvalues(h(i - 1, i - 1), h(i - 1, i), h(i, i - 1), h(i, i));
    re[i - 1] = e.re1;
    im[i - 1] = e.im1;
    re[i] = e.re2;
    im[i] = e.im2;
}

}  // namespace

Index qrSweepLimit(Index n) { return 30 * (n > 10 ? n : 10); }

bool hessenbergEigenvalues(SquareMatrix h, Index maxSweeps, double* re, double* im,
                           Index deferFrom) {
    const Index n = h.n;
    for (Index j = 0; j + 2 < n; ++j) {
        double* col = h.column(j);
        for (Index r = j + 2; r < n; ++r) {
            col[r] = 0.0;
        }
    }
    const double smallNumber = kSafeMin * (static_cast<double>(n) / kUlp);
    Index sweeps = 0;
    long stale = 0;
    Index i = n - 1;
    while (i >= 0) {
        Index l = windowTop(h, 0, i, smallNumber);
        while (l < i - 1) {
            if (l > 0) {
                h(l, l - 1) = 0.0;
            }
            if (sweeps == maxSweeps) {
                return false;
            }
            ++sweeps;
            ++stale;
            const Shifts sh = shiftsFor(h, l, i, stale);
            double v[3];
            const Index m = sweepStart(h, l, i, sh, v);
            if (i - l + 1 < kShortWindow) {
                shortSweep(h, l, m, i, v);
            } else {
                sweep(h, l, m, i, v, deferFrom);
            }
            l = windowTop(h, l, i, smallNumber);
        }
        if (l > 0) {
            h(l, l - 1) = 0.0;
        }
        storeConverged(h, l, i, re, im);
        stale = 0;
        i = l - 1;
    }
    return true;
}

}  // namespace zulmthc
