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
#include "hessenberg_qr.hpp"

#include <algorithm>
#include <cmath>

#include "reflector.hpp"
#include "schur_block.hpp"

namespace zulmthc {

namespace {

using Eigen::Index;
using Eigen::MatrixXd;

constexpr double kUlp = 0x1p-52;
constexpr double kSafeMin = 0x1p-1022;
constexpr double kExceptionalDiagonal = 0.75;
constexpr double kExceptionalOffDiagonal = -0.4375;
constexpr long kExceptionalEvery = 10;

struct Shifts {
    double re1, im1, re2, im2;
};

// True when h(k, k-1) may be set to zero (the criterion of Ahues and Kressner,
// which looks at the neighbouring 2 x 2 block as well as at the diagonal).
bool negligibleSubdiagonal(const MatrixXd& h, Index k, double smallNumber) {
    const double sub = std::fabs(h(k, k - 1));
    if (sub <= smallNumber) {
        return true;
    }
    double tst = std::fabs(h(k - 1, k - 1)) + std::fabs(h(k, k));
    if (tst == 0.0) {
        if (k - 2 >= 0) {
            tst += std::fabs(h(k - 1, k - 2));
        }
        if (k + 1 < h.rows()) {
            tst += std::fabs(h(k + 1, k));
        }
    }
    if (!(sub <= kUlp * tst)) {
        return false;
    }
    const double ab = std::fmax(sub, std::fabs(h(k - 1, k)));
    const double ba = std::fmin(sub, std::fabs(h(k - 1, k)));
    const double diff = std::fabs(h(k - 1, k - 1) - h(k, k));
    const double aa = std::fmax(std::fabs(h(k, k)), diff);
    const double bb = std::fmin(std::fabs(h(k, k)), diff);
    const double s = aa + ab;
    return ba * (ab / s) <= std::fmax(smallNumber, kUlp * (bb * (aa / s)));
}

// The top row of the unreduced window that ends at row i.
Index windowTop(const MatrixXd& h, Index l, Index i, double smallNumber) {
    Index k = i;
    while (k > l && !negligibleSubdiagonal(h, k, smallNumber)) {
        --k;
    }
    return k;
}

// The eigenvalues of the 2 x 2 block [h11 h12; h21 h22], scaled, as shifts;
// of two real ones the one nearer h22 is used twice.
Shifts shiftsOf(double h11, double h12, double h21, double h22) {
    const double s = std::fabs(h11) + std::fabs(h12) + std::fabs(h21) + std::fabs(h22);
    if (s == 0.0) {
        return Shifts{0.0, 0.0, 0.0, 0.0};
    }
    h11 /= s;
    h21 /= s;
    h12 /= s;
    h22 /= s;
    const double tr = (h11 + h22) / 2.0;
    const double det = (h11 - tr) * (h22 - tr) - h12 * h21;
    const double rtdisc = std::sqrt(std::fabs(det));
    if (det >= 0.0) {
        const double re = tr * s;
        const double im = rtdisc * s;
        return Shifts{re, im, re, -im};
    }
    const double rt1 = tr + rtdisc;
    const double rt2 = tr - rtdisc;
    const double re = std::fabs(rt1 - h22) <= std::fabs(rt2 - h22) ? rt1 * s : rt2 * s;
    return Shifts{re, 0.0, re, 0.0};
}

// The shifts for the next sweep on window [l, i], `stale` sweeps after the
// last deflation.
Shifts shiftsFor(const MatrixXd& h, Index l, Index i, long stale) {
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

// The first column of (H - s1)(H - s2) restricted to rows m..m+2, scaled.
void startVector(const MatrixXd& h, Index m, const Shifts& sh, double v[3]) {
    double s = std::fabs(h(m, m) - sh.re2) + std::fabs(sh.im2) + std::fabs(h(m + 1, m));
    const double h21s = h(m + 1, m) / s;
    v[0] = h21s * h(m, m + 1) + (h(m, m) - sh.re1) * ((h(m, m) - sh.re2) / s) -
           sh.im1 * (sh.im2 / s);
    v[1] = h21s * (h(m, m) + h(m + 1, m + 1) - sh.re1 - sh.re2);
    v[2] = h21s * h(m + 2, m + 1);
    s = std::fabs(v[0]) + std::fabs(v[1]) + std::fabs(v[2]);
    v[0] /= s;
    v[1] /= s;
    v[2] /= s;
}

// The row m in [l, i-2] at which the sweep starts: the lowest one where two
// consecutive small subdiagonal elements let the bulge begin without
// disturbing the rows above. Leaves the start vector in v.
Index sweepStart(const MatrixXd& h, Index l, Index i, const Shifts& sh, double v[3]) {
    for (Index m = i - 2;; --m) {
        startVector(h, m, sh, v);
        if (m == l) {
            return m;
        }
        const double h00 = std::fabs(h(m, m - 1)) * (std::fabs(v[1]) + std::fabs(v[2]));
        const double h01 = kUlp * std::fabs(v[0]) *
                           (std::fabs(h(m - 1, m - 1)) + std::fabs(h(m, m)) +
                            std::fabs(h(m + 1, m + 1)));
        if (h00 <= h01) {
            return m;
        }
    }
}

// Applies I - t * v v^T (v = (1, v2, v3)) from the left to rows k..k+2,
// columns k..last, and from the right to columns k..k+2, rows first..lastRow.
void reflect3(MatrixXd& h, Index k, Index first, Index last, Index lastRow, double t1,
              double v2, double v3) {
    const double t2 = t1 * v2;
    const double t3 = t1 * v3;
    for (Index j = k; j <= last; ++j) {
        const double sum = h(k, j) + v2 * h(k + 1, j) + v3 * h(k + 2, j);
        h(k, j) = h(k, j) - sum * t1;
        h(k + 1, j) = h(k + 1, j) - sum * t2;
        h(k + 2, j) = h(k + 2, j) - sum * t3;
    }
    for (Index j = first; j <= lastRow; ++j) {
        const double sum = h(j, k) + v2 * h(j, k + 1) + v3 * h(j, k + 2);
        h(j, k) = h(j, k) - sum * t1;
        h(j, k + 1) = h(j, k + 1) - sum * t2;
        h(j, k + 2) = h(j, k + 2) - sum * t3;
    }
}

// The same with v = (1, v2) on rows / columns k, k+1.
void reflect2(MatrixXd& h, Index k, Index first, Index last, double t1, double v2) {
    const double t2 = t1 * v2;
    for (Index j = k; j <= last; ++j) {
        const double sum = h(k, j) + v2 * h(k + 1, j);
        h(k, j) = h(k, j) - sum * t1;
        h(k + 1, j) = h(k + 1, j) - sum * t2;
    }
    for (Index j = first; j <= last; ++j) {
        const double sum = h(j, k) + v2 * h(j, k + 1);
        h(j, k) = h(j, k) - sum * t1;
        h(j, k + 1) = h(j, k + 1) - sum * t2;
    }
}

// One double-shift sweep on the window [l, i], starting at row m with the
// start vector v: the bulge is created at m and chased down to i.
void sweep(MatrixXd& h, Index l, Index m, Index i, double v[3]) {
    for (Index k = m; k <= i - 1; ++k) {
        const int order = static_cast<int>(std::min<Index>(3, i - k + 1));
        if (k > m) {
            for (int q = 0; q < order; ++q) {
                v[q] = h(k + q, k - 1);
            }
        }
        const double t1 = makeReflector(order, v[0], v + 1);
        if (k > m) {
            h(k, k - 1) = v[0];
            h(k + 1, k - 1) = 0.0;
            if (k < i - 1) {
                h(k + 2, k - 1) = 0.0;
            }
        } else if (m > l) {
            // Rather than negating h(k, k-1): correct also when v2 and v3
            // underflowed.
            h(k, k - 1) = h(k, k - 1) * (1.0 - t1);
        }
        if (order == 3) {
            reflect3(h, k, l, i, std::min(k + 3, i), t1, v[1], v[2]);
        } else {
            reflect2(h, k, l, i, t1, v[1]);
        }
    }
}

// Stores the eigenvalue(s) of the block [l, i] that has split off (one row
// or two).
void storeConverged(const MatrixXd& h, Index l, Index i, Eigen::VectorXd& re,
                    Eigen::VectorXd& im) {
    if (l == i) {
        re(i) = h(i, i);
        im(i) = 0.0;
        return;
    }
    const EigenPair e = blockEigenvalues(h(i - 1, i - 1), h(i - 1, i), h(i, i - 1), h(i, i));
    re(i - 1) = e.re1;
    im(i - 1) = e.im1;
    re(i) = e.re2;
    im(i) = e.im2;
}

}  // namespace

Index qrSweepLimit(Index n) { return 30 * std::max<Index>(10, n); }

bool hessenbergEigenvalues(MatrixXd& h, Index maxSweeps, Eigen::VectorXd& re,
                           Eigen::VectorXd& im) {
    const Index n = h.rows();
    re.resize(n);
    im.resize(n);
    for (Index j = 0; j + 2 < n; ++j) {
        for (Index r = j + 2; r < n; ++r) {
            h(r, j) = 0.0;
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
            sweep(h, l, m, i, v);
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
