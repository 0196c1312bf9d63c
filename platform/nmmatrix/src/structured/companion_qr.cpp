// The structured double-shift QR iteration for companion matrices.
//
// Representation. With p(z) = z^n + a_{n-1} z^{n-1} + ... + a_0 and its
// companion matrix A (ones below the diagonal, last column -a), A = Q R,
// where Q, the cyclic shift, is the descending product Q_0 Q_1 ... Q_{n-2}
// of rotations (Q_k on rows k, k+1) and R is upper triangular: the identity
// but for its last column. R, bordered by one row and column to size n + 1,
// is unitary plus rank one, and is held as
//     R = C^T (B + e_0 y^T),
// C = C_0 ... C_{n-1} and B = B_0 ... B_{n-1} descending products of n
// rotations each; y is never needed. Every element of R follows from B and
// C alone: the rows 1 to n of C R equal those of B, which gives R(k, k) =
// s(B_k) / s(C_k) and the elements to its right by a short recurrence
// (upperR). The sines of C stay at least 1 / |(a, 1)| in magnitude: C maps
// the fixed last column (.., 1) of the bordered R onto e_0.
//
// A sweep (doubleStep) is Francis's implicit double shift: the first column
// of (A - mu1)(A - mu2) gives two rotations, which are fused into Q at the
// top of the active window and then chased down as a bulge of three
// rotations, each step passing two of them through R (two turnovers each,
// one with B and one with C) and through Q (one turnover each), and one
// turnover of the bulge itself. Each step is O(1), a sweep O(window).
//
// Special cases:
//   deflation           a rotation of Q with |sine| < eps is set to +-1 on
//                       its diagonal; the window splits there. A -1 is made
//                       +1 by the similarity D A D with D = -1 on the rows
//                       below it, which changes only signs of B and C
//                       (deflate), so every boundary of a window is an
//                       identity and windows never interact
//   B equal to C        above the rows the sweeps have reached from the
//                       bottom, R is the identity but for its last column,
//                       and B and C are the same rotations: a rotation
//                       passes R there with one turnover, with B, and C
//                       copies B (throughR); a deflation by pi ends that
//                       part at its row
//   1 x 1 window        its eigenvalue R(k, k)
//   2 x 2 window        the block Q_k R(k:k+1, k:k+1) read out by the
//                       standard Schur form of schur_block.cpp: two real
//                       eigenvalues or a conjugate pair
//   real shifts         both shifts the eigenvalue of the trailing 2 x 2
//                       block that is nearer its last diagonal element
//   zero shift block    both shifts 0
//   stagnation          every 10th sweep without a deflation uses an
//                       exceptional shift from the sizes of the last two
//                       subdiagonal elements
//   sweep limit         false after `maxSweeps` sweeps, never a hang
//   no progress         false at once after a sweep that could not move
//                       anything (doubleStep), and after kStagnantSweeps
//                       sweeps without a deflation: no sweep is repeated
//                       without effect; the caller takes another method
//   range               the caller keeps |lastColumn| below 2^400 so that
//                       no product of two elements of A overflows
//   memory              the 3 n rotations in `scratch`, nothing else
//   polishing           each eigenvalue found gets one Newton step on the
//                       polynomial when that lowers its backward error
//                       (newton_polish.cpp), which makes small roots beside
//                       large ones as accurate as the balanced dense path
//                       makes them
#include "structured/companion_qr.hpp"

#include <algorithm>
#include <cmath>

#include "check/newton_polish.hpp"
#include "shared/francis_shifts.hpp"
#include "shared/schur_block.hpp"

namespace zulmthc {

namespace {

constexpr double kNegligibleSine = 0x1p-52;
constexpr Index kExceptionalEvery = 10;
// Sweeps without a deflation after which the iteration gives up: a window
// that the exceptional shifts have not moved in that many sweeps is stuck
// (its top entry negligible in a way no sine shows), and the caller's dense
// path takes the matrix.
constexpr Index kStagnantSweeps = 10 * kExceptionalEvery;

struct Factors {
    Rotation* q;  // n - 1
    Rotation* b;  // n
    Rotation* c;  // n
    // B_k and C_k are the same rotation, bit for bit, for every k below
    // this: the part of R that is still the identity but for its last
    // column. It starts at n - 1 and only falls, as the sweeps reach up from
    // the bottom and as deflations by pi flip signs.
    Index equalBelow;
};

// R(a + i, a + j), 0 <= i <= j < size <= 3, into r[i][j]: from the rows of
// C R = B + e_0 y^T below the first,
//   R(k, j) = (B(k+1, j) - sum_{t=k+1..j} C(k+1, t) R(t, j)) / C(k+1, k),
// with P(k+1, k) = s_k and P(k+1, j) = c_k c_j prod_{t=k+1..j-1} (-s_t)
// for a descending product P.
void upperR(const Factors& f, Index a, int size, double r[3][3]) {
    for (int i = size - 1; i >= 0; --i) {
        const Index k = a + i;
        const Rotation bk = f.b[k];
        const Rotation ck = f.c[k];
        r[i][i] = bk.s / ck.s;
        double bProduct = 1.0;
        for (int j = i + 1; j < size; ++j) {
            const Index kj = a + j;
            double sum = bk.c * f.b[kj].c * bProduct;
            double cProduct = 1.0;
            for (int t = i + 1; t <= j; ++t) {
                sum -= ck.c * f.c[a + t].c * cProduct * r[t][j];
                cProduct *= -f.c[a + t].s;
            }
            r[i][j] = sum / ck.s;
            bProduct *= -f.b[kj].s;
        }
    }
}

// R g = g' R', g on columns (i, i+1): g passes B (turnover down) and C^T
// (turnover up) and comes out on rows (i, i+1) again.
//
// Where B and C agree on i and i + 1, columns i and i + 1 of R are those of
// the identity, so R g = g R' exactly: g comes out as it went in, and the
// turnover with C^T would only undo the one with B up to rounding, leaving
// C equal to the new B. That turnover is skipped there: g is returned and
// C copies B. The first sweeps spend most of their steps in that part.
ZULMTHC_ROTATION_INLINE Rotation throughR(Factors& f, Rotation g, Index i) {
    const Turned tb = turnover(f.b[i], f.b[i + 1], g);
    f.b[i] = tb.second;
    f.b[i + 1] = tb.third;
    if (i + 1 < f.equalBelow) {
        f.c[i] = tb.second;
        f.c[i + 1] = tb.third;
        return g;
    }
    f.equalBelow = std::min(f.equalBelow, i);
    // C_{i+1}^T C_i^T g' (g' on rows i+1, i+2) by the mirrored turnover.
    const Turned tc = turnover(f.c[i + 1], f.c[i], transposed(tb.first));
    f.c[i + 1] = tc.second;
    f.c[i] = tc.third;
    return transposed(tc.first);
}

// Q_k becomes the identity; a rotation by pi (cosine -1) is absorbed by the
// similarity with D = diag(1, .., 1, -1, .., -1), the first -1 at row k+1:
// Q_k = D_k D_{k+1} (D_j: -1 at row j) turns the matrix into
// Q' D_k R D_{k+1}, and D_k R D_{k+1} flips the signs below.
void deflate(Factors& f, Index k) {
    const bool byPi = f.q[k].c < 0.0;
    f.q[k] = Rotation{1.0, 0.0};
    if (!byPi) {
        return;
    }
    // B_k, C_k and B_{k+1} change apart from their partners (B_{k-1} and
    // C_{k-1} alike).
    f.equalBelow = std::min(f.equalBelow, k);
    if (k > 0) {
        f.c[k - 1].s = -f.c[k - 1].s;
        f.b[k - 1].s = -f.b[k - 1].s;
    }
    f.c[k].s = -f.c[k].s;
    f.b[k].c = -f.b[k].c;
    f.b[k + 1].s = -f.b[k + 1].s;
}

// One double-shift sweep over the window [lo, hi] (hi - lo >= 2); false,
// with nothing changed, when the sweep could not move anything: the first
// column of (A - mu1)(A - mu2) has no entry below its first (A(lo+1, lo)
// underflowed to 0 though no sine of Q is negligible), so the bulge would be
// the identity for every shift.
bool doubleStep(Factors& f, Index lo, Index hi, bool exceptional) {
    double r[3][3];
    // The trailing 2 x 2 block of A = Q R: rows hi-1, hi of Q are
    // (s_a, c_a c_b, -c_a s_b) and (0, s_b, c_b) on columns hi-2 .. hi.
    upperR(f, hi - 2, 3, r);
    const Rotation qa = f.q[hi - 2];
    const Rotation qb = f.q[hi - 1];
    double h11 = qa.s * r[0][1] + qa.c * qb.c * r[1][1];
    double h12 = qa.s * r[0][2] + qa.c * qb.c * r[1][2] - qa.c * qb.s * r[2][2];
    double h21 = qb.s * r[1][1];
    double h22 = qb.s * r[1][2] + qb.c * r[2][2];
    if (exceptional) {
        const double size = std::fabs(h21) + std::fabs(qa.s * r[0][0]);
        h11 = kExceptionalDiagonal * size + h22;
        h12 = kExceptionalOffDiagonal * size;
        h21 = size;
        h22 = h11;
    }
    const Shifts mu = shiftsOf(h11, h12, h21, h22);

    // The first column of (A - mu1)(A - mu2), from the leading 3 x 2 block.
    upperR(f, lo, 2, r);
    const Rotation q0 = f.q[lo];
    const Rotation q1 = f.q[lo + 1];
    const double t11 = r[0][0] * q0.c;
    const double t21 = r[0][0] * q0.s;
    const double t12 = r[0][1] * q0.c - r[1][1] * q0.s * q1.c;
    const double t22 = r[0][1] * q0.s + r[1][1] * q0.c * q1.c;
    const double t32 = r[1][1] * q1.s;
    const double scale = std::fabs(t11 - mu.re2) + std::fabs(mu.im2) + std::fabs(t21);
    double v0 = 0.0;
    double v1 = 0.0;
    double v2 = 0.0;
    if (scale != 0.0) {
        const double s21 = t21 / scale;
        v0 = s21 * t12 + (t11 - mu.re1) * ((t11 - mu.re2) / scale) - mu.im1 * (mu.im2 / scale);
        v1 = s21 * (t11 + t22 - mu.re1 - mu.re2);
        v2 = s21 * t32;
    }
    if (v1 == 0.0 && v2 == 0.0) {
        return false;
    }
    const Generated u1 = generate(v1, v2);
    const Generated u2 = generate(v0, u1.r);
    Rotation b1 = u1.g;  // rows lo+1, lo+2
    Rotation b2 = u2.g;  // rows lo, lo+1

    // U^T Q with U = b1 b2: U^T's two rotations and Q_lo turned over; the
    // lower new one fuses into Q_{lo+1}, the upper one stays on the left.
    const Turned start = turnover(transposed(b2), transposed(b1), f.q[lo]);
    f.q[lo] = start.second;
    f.q[lo + 1] = fused(start.third, f.q[lo + 1]);
    Rotation b3 = start.first;  // rows lo+1, lo+2, on the left of Q

    // The matrix is b3 Q R b1 b2 (b3, b1 on rows k+1, k+2; b2 on k, k+1).
    for (Index k = lo; k + 3 <= hi; ++k) {
        const Turned t1 = turnover(f.q[k + 1], f.q[k + 2], throughR(f, b1, k + 1));
        f.q[k + 1] = t1.second;
        f.q[k + 2] = t1.third;
        const Turned t2 = turnover(f.q[k], f.q[k + 1], throughR(f, b2, k));
        f.q[k] = t2.second;
        f.q[k + 1] = t2.third;
        // b3 t1.first t2.first, turned over; the similarity by the first two
        // moves them to the right of R.
        const Turned bulge = turnover(b3, t1.first, t2.first);
        b1 = bulge.first;
        b2 = bulge.second;
        b3 = bulge.third;
    }

    // The end of the window: b1 fuses into Q_{hi-1}, b2 turns over with
    // Q_{hi-2} Q_{hi-1} and meets b3, and their product goes round once more.
    f.q[hi - 1] = fused(f.q[hi - 1], throughR(f, b1, hi - 1));
    const Turned last = turnover(f.q[hi - 2], f.q[hi - 1], throughR(f, b2, hi - 2));
    f.q[hi - 2] = last.second;
    f.q[hi - 1] = last.third;
    const Rotation rest = fused(b3, last.first);
    f.q[hi - 1] = fused(f.q[hi - 1], throughR(f, rest, hi - 1));
    return true;
}

}  // namespace

std::size_t companionScratchDoubles(Index n) { return static_cast<std::size_t>(6 * n); }

bool companionEigenvalues(const double* lastColumn, Index n, Index maxSweeps, double* re,
                          double* im, double* scratch, double* worst) {
    auto* rotations = reinterpret_cast<Rotation*>(scratch);
    Factors f{rotations, rotations + n, rotations + 2 * n, n - 1};
    // The last column of the bordered R is x = (-a_1, .., -a_{n-1},
    // (-1)^n a_0, 1); C_{n-1}, then C_{n-2}, .. rotate it onto e_0.
    double norm = 1.0;
    for (Index k = n - 1; k >= 0; --k) {
        const double xk =
            k == n - 1 ? (n % 2 == 0 ? -lastColumn[0] : lastColumn[0]) : lastColumn[k + 1];
        const Generated g = generate(xk, norm);
        f.c[k] = transposed(g.g);
        norm = g.r;
    }
    // B = C Z, Z the bordered cyclic shift's part that R leaves: B_k = C_k
    // but for the last, C_{n-1} times the rotation (0, -1).
    for (Index k = 0; k + 1 < n; ++k) {
        f.b[k] = f.c[k];
        f.q[k] = Rotation{0.0, 1.0};
    }
    f.b[n - 1] = Rotation{f.c[n - 1].s, -f.c[n - 1].c};

    Index sweeps = 0;
    Index sinceDeflation = 0;
    Index hi = n - 1;
    while (hi >= 0) {
        Index lo = hi;
        while (lo > 0) {
            if (std::fabs(f.q[lo - 1].s) < kNegligibleSine) {
                deflate(f, lo - 1);
                break;
            }
            --lo;
        }
        if (lo == hi) {
            double r[3][3];
            upperR(f, hi, 1, r);
            re[hi] = r[0][0];
            im[hi] = 0.0;
            hi -= 1;
            sinceDeflation = 0;
            continue;
        }
        if (lo + 1 == hi) {
            double r[3][3];
            upperR(f, lo, 2, r);
            const Rotation g = f.q[lo];
            const EigenPair pair =
                blockEigenvalues(g.c * r[0][0], g.c * r[0][1] - g.s * r[1][1], g.s * r[0][0],
                                 g.s * r[0][1] + g.c * r[1][1]);
            re[lo] = pair.re1;
            im[lo] = pair.im1;
            re[hi] = pair.re2;
            im[hi] = pair.im2;
            hi -= 2;
            sinceDeflation = 0;
            continue;
        }
        if (sweeps >= maxSweeps || sinceDeflation >= kStagnantSweeps) {
            return false;
        }
        ++sweeps;
        ++sinceDeflation;
        if (!doubleStep(f, lo, hi, sinceDeflation % kExceptionalEvery == 0)) {
            return false;
        }
    }
    const double polishedWorst = polishEigenvalues(lastColumn, n, re, im);
    if (worst != nullptr) {
        *worst = polishedWorst;
    }
    return true;
}

}  // namespace zulmthc
