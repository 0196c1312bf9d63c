// Recognising the companion matrices that the structured QR iteration
// (companion_qr.cpp) takes, and the degree from which it does.
#ifndef ZULMTHC_COMPANION_DETECTION_HPP
#define ZULMTHC_COMPANION_DETECTION_HPP

#include "shared/square_matrix.hpp"
#include "zulmthc142_x64.h"

namespace zulmthc {

// The size of the coupled part (the matrix without the exactly zero roots)
// from which companion matrices take the structured iteration; below it
// they keep the dense path, to the bit. Measured through the whole root
// finder call, check and repairs included, on one core of the shared x86-64
// server (release build, 32 polynomials with N(0, 1) coefficients a degree,
// a build with each path taken at every degree, the two run interleaved,
// 21 to 31 rounds, medians; at 108 the ratio of the fastest rounds):
// structured / dense time 1.22 at degree 64, 1.21 at 80, 1.09 at 96, 1.06
// at 100, 1.01 at 104, 1.00 at 108, 0.98 at 112, 0.96 at 116, 0.94 at 120,
// 0.82 at 128, 0.74 at 160. The iterations alone (eigen_path in
// bench/bench_companion_degrees.cpp) leave out the dense path's check and,
// above 4 n eps, its repairs, which the call pays. From 128 on the dense
// iteration also regroups its work for large windows (hessenberg_qr.hpp),
// which costs it more there.
inline constexpr Index kStructuredFrom = 112;

// Below kStructuredFrom, a companion matrix whose coupled part has at least
// kPolishFromOrder rows and whose last column spreads over kSpreadFrom or
// more (largest over smallest nonzero magnitude) has the dense path's
// eigenvalues polished by a Newton step each (newton_polish.hpp); when one of
// them still has a normwise backward error |p(z)| / sum |c_i| |z|^i above
// acceptedBackwardError(n), the structured iteration, backward stable in that
// norm, is taken instead. Balancing keeps graded coefficients (roots of very
// different sizes) accurate root by root, and those keep the dense result;
// it cannot even out coefficients scattered around their trend, where the
// dense path's backward error grows with the scatter. Measured through the
// root finder's scaling, coefficients N(0, 1) * 10^U(-a, a), a = 1 to 8,
// 300 polynomials each at degrees 10, 20, 50, 100 and 127, binned by the
// spread: the dense path's worst backward error is below 1e-13 up to a
// spread of 1e3 (at most 6e-13 from 1e3 to 1e4), 1e-12 to 7e-12 from 1e4,
// up to 1e-1 beyond 1e14; after one Newton step below 7e-15 up to a spread
// of 1e12, where a few percent of polynomials keep a root the step cannot
// reach (it is limited to 2^-20 of the root); the structured iteration stays
// below 5e-15 throughout. With N(0, 1) coefficients the spread reaches 1e4
// in 0.1 % (degree 10) to 2.7 % (degree 127) of polynomials, so their time
// hardly moves.
inline constexpr double kSpreadFrom = 1e4;
inline constexpr Index kPolishFromOrder = 3;

// The check of every result for a companion matrix: the worst backward
// error |p(z)| / sum |c_i| |z|^i of its eigenvalues (newton_polish.hpp),
// accepted up to 4 n eps, the bound the structured path keeps on N(0, 1)
// coefficients at every degree measured. Above it the result is repaired
// (nmmatrix_eigenvalues.cpp): a polished dense result gives way to the
// structured iteration when that is better; a result still above it is
// refined by simultaneous iterations (simultaneous_refinement.hpp); from
// kStructuredFrom rows on, a structured result still above it after that
// is measured against the dense path's up to kDenseRescueUpTo rows (and at
// every order when the structured iteration fails). The smallest worst
// backward error wins.
inline double acceptedBackwardError(Index n) { return 4.0 * static_cast<double>(n) * 0x1p-52; }
inline constexpr Index kDenseRescueUpTo = 512;

// The structured iteration's sweep limit per row of the coupled part; the
// dense path's is 30. Random coefficients need 1.3 to 1.5 sweeps a row; a
// matrix that needs more than this goes to the dense path, which from there
// on is the faster of the two.
inline constexpr Index kStructuredSweepsPerRow = 6;

// Coefficients beyond 2^400 in magnitude stay on the dense path, whose
// scaling keeps its arithmetic in range; the structured iteration multiplies
// pairs of elements unscaled.
inline constexpr double kStructuredLargest = 0x1p400;

// A result the check finds above acceptedBackwardError after every repair
// fails the call only where every nonzero element of the last column lies
// in [kMeasuredSmallest, kStructuredLargest): nearer the ends of the range
// the evaluation of p meets overflow or the subnormal range, the backward
// errors of right roots come out near 1 and the check is no measure (the
// root finder's column for -6 - 4.5e307 x + 198.8 x^2 + 0.0226 x^3 has its
// three roots right and a worst backward error above the bound).
inline constexpr double kMeasuredSmallest = 0x1p-400;

// What the structured path needs to know of a square matrix.
struct CompanionForm {
    bool companion = false;  // ones exactly on the subdiagonal, zeros elsewhere
                             // but in the last column
    Index zeroRoots = 0;     // leading exact zeros of the last column
    bool inRange = false;    // every element of the last column below
                             // kStructuredLargest in magnitude
    bool spread = false;     // its nonzero magnitudes span a ratio of
                             // kSpreadFrom or more
    bool measured = false;   // inRange, and no nonzero magnitude below
                             // kMeasuredSmallest
};

// Reads `m` (n x n) through its row table; stops at the first element that
// rules the companion form out. A NaN or an infinity off the last column
// rules it out; one in the last column leaves inRange false.
CompanionForm companionForm(const cmath_nmmatrix& m);

// True when `form`, of an n x n matrix, takes the structured iteration.
bool takesStructuredPath(const CompanionForm& form, Index n);

// True when `form`, of an n x n matrix, has its dense eigenvalues polished
// before the check (kSpreadFrom above).
bool polishesDenseResult(const CompanionForm& form, Index n);

// True when the eigenvalues of `form`, an n x n matrix, are checked: a
// companion matrix with a coupled part.
bool isChecked(const CompanionForm& form, Index n);

}  // namespace zulmthc

#endif
