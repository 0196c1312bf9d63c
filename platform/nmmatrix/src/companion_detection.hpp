// Recognising the companion matrices that the structured QR iteration
// (companion_qr.cpp) takes, and the degree from which it does.
#ifndef ZULMTHC_COMPANION_DETECTION_HPP
#define ZULMTHC_COMPANION_DETECTION_HPP

#include "square_matrix.hpp"
#include "zulmthc142_x64.h"

namespace zulmthc {

// The size of the coupled part (the matrix without the exactly zero roots)
// from which companion matrices take the structured iteration; below it
// they keep the dense path, to the bit. Measured on one core of the x86-64
// server of the benchmarks (release build, companion matrices of monic
// polynomials with N(0, 1) coefficients, the two paths side by side in one
// run, medians of 5; bench/bench_companion_degrees.cpp, eigen_path, the
// structured side with its recognition and Newton step): structured / dense
// time 2.09 at order 16, 1.51 at 64, 1.22 at 96, 1.15 at 112, 1.05 at 120,
// 1.03 at 124, 0.97 at 128, 0.96 at 136, 0.82 at 160, 0.46 at 256. From 128
// on the dense iteration also regroups its work for large windows
// (hessenberg_qr.hpp), which costs it more there.
inline constexpr Index kStructuredFrom = 128;

// Coefficients beyond 2^400 in magnitude stay on the dense path, whose
// scaling keeps its arithmetic in range; the structured iteration multiplies
// pairs of elements unscaled.
inline constexpr double kStructuredLargest = 0x1p400;

// What the structured path needs to know of a square matrix.
struct CompanionForm {
    bool companion = false;  // ones exactly on the subdiagonal, zeros elsewhere
                             // but in the last column
    Index zeroRoots = 0;     // leading exact zeros of the last column
    bool inRange = false;    // every element of the last column below
                             // kStructuredLargest in magnitude
};

// Reads `m` (n x n, finite elements) through its row table; stops at the
// first element that rules the companion form out.
CompanionForm companionForm(const cmath_nmmatrix& m);

// True when `form`, of an n x n matrix, takes the structured iteration.
bool takesStructuredPath(const CompanionForm& form, Index n);

}  // namespace zulmthc

#endif
