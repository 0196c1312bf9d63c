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

#if defined(_WIN32)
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

#ifdef __cplusplus
extern "C" {
#endif

/* Statuses. CMATH_E_SINGULAR is the family's code for a degenerate or singular
 * system; the polynomial library compares the solve's status with it. */
#ifndef CMATH_E_SINGULAR
#define CMATH_E_SINGULAR                 ((int32_t)0x80000582)
#endif
#define CMATH_NMMATRIX_OK                0
#define CMATH_NMMATRIX_E_NOMEM           ((int32_t)0x80000301) /* allocation failed */
#define CMATH_NMMATRIX_E_INVALID_SIZE    ((int32_t)0x80000302) /* negative, or too many elements */
#define CMATH_NMMATRIX_E_SHAPE           ((int32_t)0x80000303) /* shapes that do not fit the operation */
#define CMATH_NMMATRIX_E_NONFINITE       ((int32_t)0x80000304) /* NaN or infinity in an input */
#define CMATH_NMMATRIX_E_INVALID_OPTION  ((int32_t)0x80000305) /* unknown option, or a bad bound */
#define CMATH_NMMATRIX_E_NO_CONVERGENCE  ((int32_t)0x80000306) /* the eigenvalue iteration did not converge */
#define CMATH_NMMATRIX_E_NULL            ((int32_t)0x80000307) /* a required pointer is null */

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
 * `value`. Errors: CMATH_NMMATRIX_E_INVALID_SIZE (a negative dimension, or more
 * elements than fit in memory's addressing), CMATH_NMMATRIX_E_NOMEM,
 * CMATH_NMMATRIX_E_NULL. A failed construct leaves an empty matrix that may
 * still be destructed. */
ZULMTHC_API int32_t cmath_nmmatrix_constructRowsColsVal(cmath_nmmatrix* self, int32_t rows,
                                                        int32_t cols, double value);

/* Releases the matrix at `self` (a cmath_nmmatrix*), leaving it empty. Takes
 * void* so that it can serve as the destroy function of a cleanup record.
 * Returns 0, or CMATH_NMMATRIX_E_NULL. */
ZULMTHC_API int32_t cmath_nmmatrix_destruct(void* self);

/* Gives the matrix the shape `rows` x `cols`. Elements whose (row, column)
 * exists in both shapes keep their values; the others are 0.0. Errors as
 * cmath_nmmatrix_constructRowsColsVal; on failure the matrix is unchanged. */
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
 * LU with partial pivoting, and the solution is scaled back.
 *
 * `*conditionEstimate` receives the estimated 1-norm condition number of the
 * factored matrix (the equilibrated one with option 1): +infinity when a pivot
 * is exactly zero. `maxCondition` is the bound: a system whose estimate
 * exceeds it, or that has an exactly zero pivot, is refused with
 * CMATH_E_SINGULAR. A bound of +infinity refuses only zero pivots.
 *
 * Errors, checked in this order: CMATH_NMMATRIX_E_NULL;
 * CMATH_NMMATRIX_E_INVALID_OPTION (unknown option, or a bound that is NaN or
 * below 1); CMATH_NMMATRIX_E_SHAPE; CMATH_NMMATRIX_E_NONFINITE (a NaN or
 * infinity in A or B); CMATH_E_SINGULAR; CMATH_NMMATRIX_E_NOMEM. On every
 * failure X is left as it was; `*conditionEstimate` is written once the
 * factorisation has run (that is, for CMATH_E_SINGULAR and on success). */
ZULMTHC_API int32_t cmath_nmmatrix_solve(const cmath_nmmatrix* a, const cmath_nmmatrix* b,
                                         cmath_nmmatrix* x, int32_t option,
                                         double* conditionEstimate, double maxCondition);

/* Eigenvalue options. */
#define CMATH_NMMATRIX_EIGEN_REAL_SPLIT   0 /* real ones in the first vector, the others in the second */
#define CMATH_NMMATRIX_EIGEN_REAL_IMAG    1 /* all real parts in the first, all imaginary parts in the second */

/* The eigenvalues of the square matrix `m` (n x n, n >= 0), computed by
 * balancing `m`, reducing it to Hessenberg form and running the Francis
 * double-shift QR iteration (no eigenvectors).
 *
 * Option 0: `first` receives, one double each, the eigenvalues that count as
 * real, and `second` the others as (real part, imaginary part) pairs. An
 * eigenvalue counts as real when its imaginary part is exactly zero or small
 * next to its magnitude (see the documentation of this library for the
 * tolerance); for such an eigenvalue its real part is reported. Both members
 * of a conjugate pair are reported, so a real double root of a polynomial,
 * which the iteration may return as a pair with a tiny imaginary part, keeps
 * both of its copies in `first`.
 *
 * Option 1: `first` receives the real parts and `second` the imaginary parts
 * of all n eigenvalues, in the same order.
 *
 * The order is that in which the iteration delivers the eigenvalues. Both
 * vectors have their former contents replaced.
 *
 * Errors: CMATH_NMMATRIX_E_NULL, CMATH_NMMATRIX_E_INVALID_OPTION,
 * CMATH_NMMATRIX_E_SHAPE (not square), CMATH_NMMATRIX_E_NONFINITE,
 * CMATH_NMMATRIX_E_NO_CONVERGENCE (after a bounded number of iterations; the
 * call never hangs), CMATH_NMMATRIX_E_NOMEM, or a failing status of the
 * vector library. On failure the vectors are left as they were, except after a
 * failure of the vector library while they are being written. */
ZULMTHC_API int32_t cmath_nmmatrix_eigenvalues(const cmath_nmmatrix* m, int32_t option,
                                               cstd_vectord* first, cstd_vectord* second);

#ifdef __cplusplus
}
#endif

#endif /* ZULMTHC142_X64_H */
