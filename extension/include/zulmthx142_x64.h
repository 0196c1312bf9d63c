/*
 * zulmthx142_x64.h -- the extension library of the polynomial family: C entry
 * points for what the C++ layer (zulmthv142_x64.hpp) offers beyond the eight
 * functions of zulmthv142_x64, which keeps exactly those eight exports.
 *
 * Status convention as in the rest of the family: every function returns a
 * signed 32-bit status, zero or positive for success, negative for failure.
 * The failures below are the extension's own; the C++ layer reports the same
 * codes for the same causes. A failure of a sibling library called on the
 * way (the matrix library's eigenvalue call, say) is returned unchanged.
 *
 * Conventions of every function here:
 *   - polynomials are arrays of `count` doubles, HIGHEST POWER FIRST (numpy's
 *     order, the order the polynomial is written in): {1, -3, 2} is
 *     x^2 - 3x + 2. count 0 is the zero polynomial;
 *   - results go to buffers of the caller's with their capacity given; a
 *     buffer too small gives ZUL_E_BUFFER_TOO_SMALL, writes nothing to it,
 *     and the needed count is still written to the count out;
 *   - a NaN or infinite coefficient, point or weight gives ZUL_E_NONFINITE
 *     before any work;
 *   - nothing throws across the boundary; an allocation that fails gives
 *     ZUL_E_NOMEM;
 *   - no state is kept: any number of calls may run at once on different
 *     threads, provided no two of them write to the same buffers.
 */
#ifndef ZULMTHX142_X64_H
#define ZULMTHX142_X64_H

#include <stdint.h>

/* ZULMTHX_STATIC: the static build (BUILD_SHARED_LIBS=OFF), whose CMake
 * targets and .pc file define it; nothing is imported or exported. */
#if defined(ZULMTHX_STATIC)
#  define ZULMTHX_API
#elif defined(_WIN32)
#  if defined(ZULMTHX_BUILDING)
#    define ZULMTHX_API __declspec(dllexport)
#  else
#    define ZULMTHX_API __declspec(dllimport)
#  endif
#elif defined(__GNUC__)
#  define ZULMTHX_API __attribute__((visibility("default")))
#else
#  define ZULMTHX_API
#endif

#ifndef ZUL_STATUS_CODE
#  ifdef __cplusplus
#    define ZUL_STATUS_CODE(code) static_cast<int32_t>(code)
#  else
#    define ZUL_STATUS_CODE(code) ((int32_t)(code))
#  endif
#endif

/* A NaN or infinite coefficient or point (0x80000701). */
#define ZUL_E_NONFINITE         ZUL_STATUS_CODE(0x80000701)
/* An argument out of its documented range: an empty polynomial, a degree too
 * high, a negative count, too few points for the degree (0x80000702). */
#define ZUL_E_INVALID_ARGUMENT  ZUL_STATUS_CODE(0x80000702)
/* A required pointer is null (0x80000703). */
#define ZUL_E_NULL              ZUL_STATUS_CODE(0x80000703)
/* An output buffer too small for the result (0x80000704). */
#define ZUL_E_BUFFER_TOO_SMALL  ZUL_STATUS_CODE(0x80000704)
/* The result could not be made to meet its guarantee: the call declines
 * rather than return values it cannot stand behind (0x80000705). */
#define ZUL_E_UNRELIABLE        ZUL_STATUS_CODE(0x80000705)
/* Memory for the work could not be allocated (0x80000706). */
#define ZUL_E_NOMEM             ZUL_STATUS_CODE(0x80000706)

#ifdef __cplusplus
extern "C" {
#endif

/*
 * cmathx_statusName -- the name of a status of this library or of any
 * library of the family.
 *
 *   status   any status
 *   name     out: a static string, never to be freed: "success" for zero or
 *            positive, the macro's name for a known failure
 *            ("ZUL_E_NONFINITE", "CMATH_E_SINGULAR", ...), "unknown failure"
 *            for any other negative value
 *
 * Returns 0, or ZUL_E_NULL for a null `name`.
 */
ZULMTHX_API int32_t cmathx_statusName(int32_t status, const char** name);

/*
 * cmathx_evaluate -- p(x) by Horner's rule, with a bound on its rounding
 * error.
 *
 *   coefficients  count doubles, highest power first (null when count is 0)
 *   count         their number, >= 0 (0: p = 0)
 *   x             the point
 *   value         out: the computed p(x)
 *   errorBound    out: |value - p(x)| <= errorBound for the exact p(x) (to
 *                 first order in the unit roundoff; coefficients and x are
 *                 taken as exact); the value is indistinguishable from zero
 *                 when |value| <= errorBound
 *
 * Errors: ZUL_E_NULL (an output, or the coefficients with count > 0),
 * ZUL_E_INVALID_ARGUMENT (count < 0), ZUL_E_NONFINITE (a coefficient or x).
 * The same bits as zul::evaluate of the C++ header built like the library.
 */
ZULMTHX_API int32_t cmathx_evaluate(const double* coefficients, int32_t count, double x,
                                    double* value, double* errorBound);

/*
 * cmathx_evaluateComplex -- p(z) at z = re + i*im for real coefficients,
 * with a bound on its rounding error, as cmathx_evaluate.
 *
 *   value      out: two doubles, the real and the imaginary part of p(z)
 *   errorBound out: |value - p(z)| <= errorBound
 *
 * At im = 0 the real part has the bits of cmathx_evaluate at re.
 */
ZULMTHX_API int32_t cmathx_evaluateComplex(const double* coefficients, int32_t count,
                                           double re, double im, double* value,
                                           double* errorBound);

/*
 * cmathx_backwardError -- the backward error of z = re + i*im as a root:
 * |p(z)| / sum |c_k| |z|^k, the smallest relative change of the coefficients
 * that makes z an exact root (0 where the denominator is 0). Coefficients as
 * for cmathx_evaluate; errors likewise.
 */
ZULMTHX_API int32_t cmathx_backwardError(const double* coefficients, int32_t count, double re,
                                         double im, double* error);

/*
 * cmathx_complexRoots -- every root, real and complex, of a polynomial of
 * any degree.
 *
 *   coefficients  count doubles, highest power first; zero leading ones
 *                 (either sign) are dropped
 *   count         their number, >= 0
 *   roots         out: 2 * capacity doubles, the roots as (real, imaginary)
 *                 pairs one after the other (the layout of C's double
 *                 _Complex and C++'s std::complex<double> arrays); a complex
 *                 pair comes as neighbours, positive imaginary part first,
 *                 the second the exact conjugate of the first
 *   capacity      the number of roots `roots` has room for (may be 0, with a
 *                 null `roots`, to ask for the count)
 *   rootCount     out: the number of roots, the degree left once the zero
 *                 leading coefficients are dropped; written on success and
 *                 with ZUL_E_BUFFER_TOO_SMALL
 *
 * The method of cmath_solvePolynomialNumerically without its real-or-complex
 * verdict (the eigenvalues of the scaled companion matrix): a root that
 * function reports has its bits here as a real part. Success: the status of
 * the eigenvalue call (0 when none was needed, degree 0 or 1).
 * Errors: ZUL_E_NULL, ZUL_E_INVALID_ARGUMENT (count < 0), ZUL_E_NONFINITE,
 * ZUL_E_BUFFER_TOO_SMALL (capacity < *rootCount), ZUL_E_NOMEM, and any
 * failure of the matrix library (CMATH_NMMATRIX_E_NO_CONVERGENCE, ...)
 * unchanged.
 */
ZULMTHX_API int32_t cmathx_complexRoots(const double* coefficients, int32_t count,
                                        double* roots, int32_t capacity, int32_t* rootCount);

/* What cmathx_polyfit reports beside the coefficients. */
typedef struct cmathx_polyfitSummary {
    int32_t count;     /* degree + 1: the coefficients written (or needed) */
    int32_t rank;      /* numerical rank of the scaled Vandermonde matrix;
                          below count: the fit is not unique, and the
                          coefficients of the dropped columns are 0 */
    double centre;     /* t = (x - centre) / scale maps the points' x range */
    double scale;      /* onto [-1, 1] (scale 1 when all x are equal) */
    double residualSumOfSquares; /* sum of (w_i (y_i - p(x_i)))^2, p in t */
    double condition;  /* estimate of the condition number of the weighted,
                          centred, scaled and column-equilibrated Vandermonde
                          matrix */
} cmathx_polyfitSummary;

/* The highest degree cmathx_polyfit takes. */
#define CMATHX_POLYFIT_MAX_DEGREE 20

/*
 * cmathx_polyfit -- the weighted least-squares polynomial of a given degree
 * through points (x_i, y_i), by a Householder QR with column pivoting of the
 * Vandermonde matrix in the centred and scaled variable t = (x - centre) /
 * scale.
 *
 *   x, y          pointCount doubles each
 *   weights       pointCount doubles >= 0 multiplying each residual (1/sigma
 *                 for Gaussian errors, as numpy's polyfit takes them), or
 *                 null for all 1
 *   pointCount    the number of points, >= degree + 1
 *   degree        0 ... CMATHX_POLYFIT_MAX_DEGREE
 *   coefficients  out: count = degree + 1 doubles, the fit in powers of x,
 *                 highest first
 *   centred       out: count doubles, the fit in powers of t, highest first;
 *                 may be null. Far from x = 0 (x = 1e6 +- 1, say) only this
 *                 form keeps the fit's accuracy: the powers of x cannot
 *                 express it
 *   capacity      the room of each of the two buffers
 *   summary       out: count, rank, centre, scale, residual sum of squares
 *                 and condition; required
 *
 * Rank deficiency (fewer distinct x, or distinct x with positive weight, than
 * degree + 1, or near-coincident x) is no error: summary->rank says it, as
 * numpy warns of it. Errors: ZUL_E_NULL, ZUL_E_INVALID_ARGUMENT (degree out
 * of range, pointCount < degree + 1, a negative weight), ZUL_E_NONFINITE (a
 * point or weight), ZUL_E_BUFFER_TOO_SMALL (capacity < degree + 1; count is
 * written), ZUL_E_NOMEM. The third-order fit of the main library,
 * cmath_fitThirdOrderPolynomial, is another function and unchanged.
 */
ZULMTHX_API int32_t cmathx_polyfit(const double* x, const double* y, const double* weights,
                                   int32_t pointCount, int32_t degree, double* coefficients,
                                   double* centred, int32_t capacity,
                                   cmathx_polyfitSummary* summary);

/*
 * Root refinement -- cmathx_refineRoot, Newton's method against the
 * coefficients -- is declared here, below this comment, with its definition
 * in a source file of its own in extension/src (the library takes every .cpp
 * there) and its tests in extension/tests.
 */

#ifdef __cplusplus
}
#endif

#endif /* ZULMTHX142_X64_H */
