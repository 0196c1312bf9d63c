/*
 * zulmthc142_x64 -- dense N x M matrices of doubles, with a linear solve and
 * eigenvalues.
 *
 * A cmath_nmmatrix is held by value by its owner, constructed in place by one
 * of the construct functions and released with cmath_nmmatrix_destruct. Its
 * first member is a table of row pointers: element (i, j), counted from 0, is
 * row[i][j]. Callers read and write elements directly through that table; it
 * stays valid until the next resize, solve output or destruct of the matrix.
 *
 * Status convention: every function returns a signed 32-bit status; zero or
 * positive is success, negative is failure. A matrix or vector given as an
 * output is left as it was when a call fails before writing it (see each
 * function). Allocation failure is reported as CMATH_NMMATRIX_E_NOMEM; nothing
 * is thrown and nothing aborts.
 *
 * Thread safety: no state is kept; distinct matrices may be used from any
 * threads at once, and a matrix that only is read (A and B of a solve, the
 * matrix of an eigenvalue call) may be shared by concurrent calls.
 */
#ifndef ZULMTHC142_X64_H
#define ZULMTHC142_X64_H

#include <stdint.h>

#include "zulstdv142_x64.h" /* cstd_vectord */

/* ZULMTHC_STATIC: the static build (BUILD_SHARED_LIBS=OFF), whose CMake
 * targets and .pc file define it; nothing is imported or exported. */
#if defined(ZULMTHC_STATIC)
#  define ZULMTHC_API
#elif defined(_WIN32)
#  if defined(ZULMTHC_BUILDING)
#    define ZULMTHC_API __declspec(dllexport)
#  else
#    define ZULMTHC_API __declspec(dllimport)
#  endif
#elif defined(__GNUC__)
#  define ZULMTHC_API __attribute__((visibility("default")))
#else
#  define ZULMTHC_API
#endif

/* A status constant of the family, an int32_t: a static_cast in C++, so that
 * the status macros raise no old-style-cast warning in C++ code. */
#ifndef ZUL_STATUS_CODE
#  ifdef __cplusplus
#    define ZUL_STATUS_CODE(code) static_cast<int32_t>(code)
#  else
#    define ZUL_STATUS_CODE(code) ((int32_t)(code))
#  endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Statuses. CMATH_E_SINGULAR is the family's code for a degenerate or singular
 * system; the polynomial library compares the solve's status with it. */
#ifndef CMATH_E_SINGULAR
#define CMATH_E_SINGULAR                 ZUL_STATUS_CODE(0x80000582)
#endif
#define CMATH_NMMATRIX_OK                0
#define CMATH_NMMATRIX_E_NOMEM           ZUL_STATUS_CODE(0x80000301) /* allocation failed */
#define CMATH_NMMATRIX_E_INVALID_SIZE    ZUL_STATUS_CODE(0x80000302) /* negative, or too many elements */
#define CMATH_NMMATRIX_E_SHAPE           ZUL_STATUS_CODE(0x80000303) /* shapes that do not fit the operation */
#define CMATH_NMMATRIX_E_NONFINITE       ZUL_STATUS_CODE(0x80000304) /* NaN or infinity in an input */
#define CMATH_NMMATRIX_E_INVALID_OPTION  ZUL_STATUS_CODE(0x80000305) /* unknown option, or a bad bound */
#define CMATH_NMMATRIX_E_NO_CONVERGENCE  ZUL_STATUS_CODE(0x80000306) /* the eigenvalue iteration did not converge */
#define CMATH_NMMATRIX_E_NULL            ZUL_STATUS_CODE(0x80000307) /* a required pointer is null */
#define CMATH_NMMATRIX_E_RANGE           ZUL_STATUS_CODE(0x80000308) /* a result (or, in a solve, a factor) overflows the range of double */
#define CMATH_NMMATRIX_E_ALIAS           ZUL_STATUS_CODE(0x80000309) /* two outputs that must be distinct are the same object */

/* The object. `row` is the table of row pointers; the other members are the
 * matrix's own. */
typedef struct cmath_nmmatrix {
    double** row;
    int32_t rows;
    int32_t cols;
    double* data;
} cmath_nmmatrix;

/* Constructs an empty (0 x 0) matrix in `self`. Error: CMATH_NMMATRIX_E_NULL. */
ZULMTHC_API int32_t cmath_nmmatrix_construct(cmath_nmmatrix* self);

/* Constructs a `rows` x `cols` matrix in `self` whose elements all equal
 * `value`. Either dimension may be 0: a matrix with no rows has a null row
 * table, one with rows but no columns a table of null row pointers. The
 * elements of a matrix are contiguous and row-major in `data`, but functions
 * of this library read and write them only through the row table, so a
 * caller may reorder the rows by swapping row pointers. Errors:
 * CMATH_NMMATRIX_E_INVALID_SIZE (a negative dimension, or more elements than
 * PTRDIFF_MAX / 8, 2^60 - 1 on 64-bit systems), CMATH_NMMATRIX_E_NOMEM (a
 * shape that passes that check but cannot be allocated),
 * CMATH_NMMATRIX_E_NULL. A failed construct leaves an empty matrix that may
 * still be destructed. */
ZULMTHC_API int32_t cmath_nmmatrix_constructRowsColsVal(cmath_nmmatrix* self, int32_t rows,
                                                        int32_t cols, double value);

/* Releases the matrix at `self` (a cmath_nmmatrix*), leaving it empty. Takes
 * void* so that it can serve as the destroy function of a cleanup record.
 * Returns 0, or CMATH_NMMATRIX_E_NULL. */
ZULMTHC_API int32_t cmath_nmmatrix_destruct(void* self);

/* Gives the matrix the shape `rows` x `cols`. Elements whose (row, column)
 * exists in both shapes keep their values; the others are 0.0. The row table
 * is replaced unless the shape stays the same. Errors as
 * cmath_nmmatrix_constructRowsColsVal; on failure the matrix is unchanged
 * (same shape, values and row table). */
ZULMTHC_API int32_t cmath_nmmatrix_resize(cmath_nmmatrix* self, int32_t rows, int32_t cols);

/* Writes the shape to `*rows` and `*cols`. Error: CMATH_NMMATRIX_E_NULL. */
ZULMTHC_API int32_t cmath_nmmatrix_getSize(const cmath_nmmatrix* self, int32_t* rows,
                                           int32_t* cols);

/* Solve options. */
#define CMATH_NMMATRIX_SOLVE_LU             0 /* LU with partial pivoting */
#define CMATH_NMMATRIX_SOLVE_LU_EQUILIBRATED 1 /* the same on the row- and column-equilibrated system */

/* Solves A * X = B for X.
 *
 * A must be square (n x n, n >= 1) and B n x m (m >= 1). On success X (which
 * may be any constructed matrix, also one of A and B) is given the shape n x m
 * and holds the solution.
 *
 * `option` chooses the method (CMATH_NMMATRIX_SOLVE_*). With option 1 the
 * rows and then the columns of A are scaled by powers of two so that the
 * largest magnitude of each is in [0.5, 1), the scaled system is factored by
 * LU with partial pivoting, and the solution is scaled back. The scalings are
 * exact (they only move exponents), so the system solved is the original one;
 * only an element some 300 orders of magnitude below the largest of its row
 * can round into the subnormal range.
 *
 * `*conditionEstimate` receives the estimated 1-norm condition number
 * ||A||_1 * ||A^-1||_1 of the factored matrix (the equilibrated one with
 * option 1), from the factors by Hager's and Higham's estimator: a lower bound
 * of the true value, usually within a factor of a few. It is +infinity when a
 * pivot is exactly zero (and when the estimate overflows). `maxCondition` is
 * the bound: a system whose estimate exceeds it, or that has an exactly zero
 * pivot, is refused with CMATH_E_SINGULAR. A bound of +infinity refuses only
 * zero pivots.
 *
 * With the bound 1e12 and option 1, normal equations of least-squares
 * polynomial fits behave as follows: the 4 x 4 matrix of a cubic fit
 * (entries sum of x^(6-r-c)) is refused when the points have only three
 * distinct x values (estimates 1e17 and more) and solved for x spread over
 * [0, 100] (estimate about 1.4e4 for 4 or 11 such points, 1.8e4 for 101);
 * the 3 x 3 matrix of a parabola fit is refused for two distinct x values and
 * solved for three. Without equilibration the cubic over [0, 100] has an
 * estimate of about 1.7e12 and is refused.
 *
 * Errors, checked in this order: CMATH_NMMATRIX_E_NULL;
 * CMATH_NMMATRIX_E_INVALID_OPTION (unknown option, or a bound that is NaN or
 * below 1); CMATH_NMMATRIX_E_SHAPE; CMATH_NMMATRIX_E_NONFINITE (a NaN or
 * infinity in A or B); CMATH_E_SINGULAR; CMATH_NMMATRIX_E_RANGE (the factors
 * or the solution overflow; the first happens in practice only without
 * equilibration, with elements near the top of the range of double, the
 * second when the solution is beyond that range); CMATH_NMMATRIX_E_NOMEM
 * (at any point after the argument checks). On every failure X is left as it
 * was; `*conditionEstimate` is written once the estimate exists: for
 * CMATH_E_SINGULAR, for an overflowing solution and on success.
 *
 * Results are deterministic: the same inputs give the same bits on every
 * call, with GCC and Clang builds alike. */
ZULMTHC_API int32_t cmath_nmmatrix_solve(const cmath_nmmatrix* a, const cmath_nmmatrix* b,
                                         cmath_nmmatrix* x, int32_t option,
                                         double* conditionEstimate, double maxCondition);

/* Eigenvalue options. */
#define CMATH_NMMATRIX_EIGEN_REAL_SPLIT   0 /* real ones in the first vector, the others in the second */
#define CMATH_NMMATRIX_EIGEN_REAL_IMAG    1 /* all real parts in the first, all imaginary parts in the second */

/* The tolerance of option 0: an eigenvalue z counts as real when
 * |Im z| <= CMATH_NMMATRIX_REAL_TOLERANCE * |z| (an exactly zero imaginary
 * part always counts). */
#define CMATH_NMMATRIX_REAL_TOLERANCE     1e-5

/* The eigenvalues of the square matrix `m` (n x n, n >= 0).
 *
 * Method: `m` is balanced: rows and columns whose off-diagonal elements are
 * exactly zero are permuted out (each isolates its diagonal element as an
 * eigenvalue, exactly: a companion matrix of a polynomial with k zero
 * low-order coefficients yields the root 0 exactly k times), and a diagonal
 * similarity by powers of two evens out the norms of each remaining row and
 * its column, which makes the eigenvalues of matrices with rows of very
 * different sizes, such as companion matrices of polynomials whose
 * coefficients span many orders of magnitude, much less sensitive to
 * rounding. The result is scaled by a power of two to a largest magnitude
 * below 1, reduced to upper Hessenberg form, and the Francis double-shift QR
 * iteration is run on it, transforming only the still unreduced part (no
 * eigenvectors, no Schur form). All scalings are exact. A matrix that already
 * is upper Hessenberg, such as a companion matrix, costs no reduction.
 *
 * Companion matrices: a matrix with exactly 1.0 on the subdiagonal and
 * exactly zero everywhere else but in its last column (-0.0 counts as zero),
 * whose last column has no element of magnitude 2^400 or more, is recognised
 * as such. Its leading exact zeros in the last column give the root 0 exactly
 * (one each, as above). When the rest, the coupled part, has 112 rows or more
 * (the measured crossover of the two methods on one core of an x86-64
 * server), its eigenvalues come from a structured form of the same Francis
 * double-shift iteration: the matrix is held as the product of a unitary
 * matrix and an upper triangular one that is unitary plus rank one, both as
 * sequences of 2 x 2 rotations (3 n of them in all), and each sweep chases
 * its bulge through them by turnovers of three rotations, in O(n) operations
 * instead of O(n^2), with the same deflation (a rotation of negligible sine),
 * 2 x 2 blocks read out as two real eigenvalues or a conjugate pair,
 * exceptional shifts every 10 sweeps without a deflation, and the same sweep
 * bound. No balancing is applied there (it would destroy the structure): a
 * caller with coefficients of widely different sizes changes the variable
 * first, as the polynomial root finder does. Each eigenvalue found then gets
 * one Newton step on the polynomial, kept only when it lowers the
 * eigenvalue's backward error |p(z)| / sum |c_i| |z|^i and moves it by less
 * than 2^-20 of its magnitude. Companion matrices with a smaller coupled
 * part take the method above; when their last column spreads over a ratio
 * of 1e4 or more (largest over smallest nonzero magnitude, coefficients
 * scattered around their trend, which balancing cannot even out), each
 * eigenvalue found then gets the same Newton step, and if one of them still
 * has a backward error above 4 n eps the structured iteration is run as
 * well and the result with the smaller worst backward error is kept (the
 * dense one on a tie, or when the structured one fails or finds no room).
 * Measured through the root finder's scaling with coefficients N(0, 1) *
 * 10^U(-8, 8) at degrees 20 and 100: worst backward error below 1e-13
 * (the dense path alone: 1e-14 to 4e-4); graded coefficients (roots of very
 * different sizes) keep the dense, balanced result. Every other matrix takes
 * the method above, with the same results to the bit as before the
 * structured path existed.
 *
 * Option 0: `first` receives, one double each, the eigenvalues that count as
 * real, and `second` the others as (real part, imaginary part) pairs. An
 * eigenvalue counts as real when its imaginary part is exactly zero or at most
 * CMATH_NMMATRIX_REAL_TOLERANCE (1e-5) times its magnitude; for such an
 * eigenvalue its real part is reported. Both members of a conjugate pair
 * share the verdict, so a real double root of a polynomial, which the
 * iteration returns either as two nearby real values or as a pair with a
 * tiny imaginary part (such as 1 +- 1.2e-8 i), keeps both of its copies in
 * `first`; for (x - 1)^2 (x + 2) that pair is what comes out, and `first`
 * holds 1 twice.
 *
 * Why 1e-5: the iteration splits a double root by about the square root of
 * the rounding error, more when the polynomial's other roots are much larger.
 * Measured over random polynomials of degree 3 to 10 with one double root
 * (2000 each, the double root at least 0.1 from 0): with all roots in
 * [-1, 1] or [-3, 3] relative imaginary parts up to 6e-6, so every double
 * root was kept; with roots in [-10, 10] below 4e-6 in 99 % of cases, above
 * 1e-5 (two copies lost) in 0.5 %. A genuinely complex pair closer to the real
 * axis than 1e-5 would need a relative change of its coefficients of only
 * about 1e-10 to become a real double root, and is reported as one.
 *
 * Higher multiplicities split by about (2.2e-16)^(1/k) and are not kept
 * reliably. A triple root splits by about 1e-5 relative: it comes out either
 * as three real copies or as one real copy and a complex pair (in the same
 * measurement about a third of triple roots gave three real copies). For
 * (x - 1)^3 exactly: all three in `first`, as 1.0000034 twice and 0.9999932.
 * A fourfold root splits by about 2e-4, beyond the tolerance: its copies come
 * out as real ones or complex pairs as the rounding falls (for (x - 1)^4: two
 * pairs, 0.99985 +- 1.5e-4 i and 1.00015 +- 1.5e-4 i, all in `second`). An
 * exactly zero multiple root coming from zero low-order coefficients is
 * exact, see above.
 *
 * Option 1: `first` receives the real parts and `second` the imaginary parts
 * of all n eigenvalues, in the same order.
 *
 * Order: that of the diagonal of the quasi-triangular form the iteration
 * arrives at, not sorted; the two members of a complex pair are neighbours,
 * the one with the positive imaginary part first. On the structured path the
 * exact zeros come first, then the others in the diagonal order of its own
 * iteration, which differs from the dense path's: the same matrix may list
 * its eigenvalues in another order on the two sides of the crossover. Both
 * vectors have their former contents replaced. A 1 x 1 matrix gives its
 * element exactly.
 *
 * Accuracy: a simple eigenvalue has an error of about 1e-16 times the norm of
 * the balanced matrix divided by the eigenvalue's condition; a k-fold one
 * about the k-th root of that. On the structured path the iteration is
 * backward stable in the norm of the coefficients, and the Newton step brings
 * each simple root to within the rounding of the polynomial's evaluation;
 * measured through the polynomial root finder's scaling: the normwise
 * backward error |p(z)| / sum |c_i| |z|^i of every root of N(0, 1)
 * polynomials at most 0.08 n eps from degree 128 to 2000 (the dense path: up
 * to 2 n eps below 128); with coefficients spread by factors 10^U(-8, 8),
 * below 2e-14 from degree 128 to 1000; on the root finder's accuracy set
 * (degrees 3 to 20, known real roots, the structured iteration run on it
 * directly) a median of err / (eps kappa) of 0.12 and a 90th percentile of
 * 0.35, where the dense path has 1.7 and 6.1 (through the finder, with the
 * Newton step for spread columns below the crossover: median 1.0, worst
 * 295, against 1.7 and 444 before); real double roots in [-10, 10]
 * split beyond the real tolerance in 0.1 % of cases (dense path 0.4 %).
 *
 * Cost: O(n^3) time; memory for n^2 + 16 n + 2 doubles in one allocation
 * (none up to 16 x 16), and for a matrix that is not upper Hessenberg about
 * 2 n^2 more for its reduction. Measured for companion matrices on one core
 * of an x86-64 server (release build): degree 10 about 10 microseconds, 50
 * about 0.25 ms, 100 about 1 ms. The iteration is bounded (30 * max(10, n)
 * double-shift sweeps in all, where between n and 2 n are typical), so the
 * call always ends. Companion matrices from the crossover on (the structured
 * path): O(n^2) time (about 1.3 n sweeps of O(n) each) and memory for 3 n +
 * 6 m doubles in one allocation, m the size of the coupled part, besides the
 * matrix itself (the n^2 reading of the matrix to recognise it is the only
 * part of the call that grows faster than n). Measured there, through the
 * root finder with N(0, 1) coefficients: degree 200 about 3.6 ms, 500
 * about 21 ms, 1000 about 78 ms, 2000 about 0.27 s, 4000 about 1.1 s (the
 * dense path took 0.1 s at 500, 0.7 s at 1000, 5 s at 2000; GSL's complex
 * polynomial solver 0.1 s, 0.7 s, 5.5 s and, at 4000, 59 s). Where the
 * structured iteration stalls (a sweep that cannot move anything, 100
 * sweeps without a deflation, or 6 sweeps a row) the dense path takes the
 * matrix (above order 512 simultaneous iterations from the circles of the
 * Newton polygon first): a companion matrix gets
 * CMATH_NMMATRIX_E_NO_CONVERGENCE only when the dense path fails too.
 *
 * Companion matrices (every order from 2) have their result checked: the
 * worst backward error |p(z)| / sum |c_i| |z|^i of the eigenvalues as roots
 * of the characteristic polynomial, evaluated in double, accepted up to
 * 4 n eps. Above it the result is repaired (simultaneous Aberth-Ehrlich
 * iterations from it, the dense path up to order 512, iterations from the
 * circles of the Newton polygon) and the one with the smallest worst
 * backward error is written (a repair within the bound always replaces a
 * result above it; among results above it, one only when it halves the
 * worst error); a result within the bound keeps its bits. Where every
 * result is still above the bound, the iterations from the circles are
 * continued for as many sweeps again, and where that stays above it too,
 * nothing is written and the call fails with
 * CMATH_NMMATRIX_E_NO_CONVERGENCE; this verdict holds where every nonzero
 * last-column magnitude lies in [2^-400, 2^400) (nearer the ends of the
 * range the evaluation meets overflow or the subnormal range and is no
 * measure: the best result is written), and a backward error that cannot
 * be measured (terms below the normal range) never fails the call.
 * With nonzero last-column magnitudes in [2^-200, 2^200], every eigenvalue
 * then has a backward error of at most 8 n eps + 16 eps, evaluated exactly.
 * The check costs one evaluation of p per eigenvalue (a pair once), O(n^2)
 * in all; a repair a few times the iteration.
 *
 * Errors: CMATH_NMMATRIX_E_NULL, CMATH_NMMATRIX_E_ALIAS (`first` and `second`
 * are the same vector), CMATH_NMMATRIX_E_INVALID_OPTION,
 * CMATH_NMMATRIX_E_SHAPE (not square), CMATH_NMMATRIX_E_NONFINITE,
 * CMATH_NMMATRIX_E_NO_CONVERGENCE (the sweep bound was reached, or a
 * companion matrix's every repair failed the check, see above),
 * CMATH_NMMATRIX_E_RANGE (an eigenvalue beyond the range of double, which
 * finite elements near the top of the range can cause),
 * CMATH_NMMATRIX_E_NOMEM, or a failing status of the vector library
 * (cstd_vectord_resize, cstd_vectord_getBegin). On failure the vectors are
 * left as they were, except after a failure of the vector library while they
 * are being written: `first` is written completely before `second` is
 * resized, and a vector whose resize succeeded but whose begin failed keeps
 * its new size.
 *
 * Results are deterministic: the same inputs give the same bits on every
 * call, with GCC and Clang builds alike. */
ZULMTHC_API int32_t cmath_nmmatrix_eigenvalues(const cmath_nmmatrix* m, int32_t option,
                                               cstd_vectord* first, cstd_vectord* second);

#ifdef __cplusplus
}
#endif

#endif /* ZULMTHC142_X64_H */
