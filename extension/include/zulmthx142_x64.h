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

/* A success of cmathx_polyfit (positive): the fit is sound in the centred
 * form, but the coefficients in powers of x reproduce its values at the
 * points only to worse than 1e-8 of their largest magnitude, or not at all (a
 * coefficient beyond the range of double: infinite or NaN). Points far from
 * x = 0 next to their spread give it (x = 1e6 +- 1 from degree 2): no
 * doubles in powers of x hold such a fit; evaluate the centred form. */
#define CMATHX_POLYFIT_POWER_FORM_INEXACT 1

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
 * numpy warns of it. Success: 0, or CMATHX_POLYFIT_POWER_FORM_INEXACT (1)
 * when only the centred form holds the fit (above). Errors: ZUL_E_NULL, ZUL_E_INVALID_ARGUMENT (degree out
 * of range, pointCount < degree + 1, a negative weight), ZUL_E_NONFINITE (a
 * point or weight), ZUL_E_BUFFER_TOO_SMALL (capacity < degree + 1; count is
 * written), ZUL_E_NOMEM. The third-order fit of the main library,
 * cmath_fitThirdOrderPolynomial, is another function and unchanged.
 */
ZULMTHX_API int32_t cmathx_polyfit(const double* x, const double* y, const double* weights,
                                   int32_t pointCount, int32_t degree, double* coefficients,
                                   double* centred, int32_t capacity,
                                   cmathx_polyfitSummary* summary);

/* What a root's disc proves about where the root is (cmathx_certifiedRoot's
 * enclosure). */
#define CMATHX_ISOLATED   0  /* its disc holds exactly one root */
#define CMATHX_CLUSTER    1  /* one of a component of m >= 2 discs holding m roots */
#define CMATHX_UNRESOLVED 2  /* nothing is proven */

/* What is proven about whether the root is real (cmathx_certifiedRoot's
 * realness). */
#define CMATHX_UNDECIDED  0
#define CMATHX_REAL       1
#define CMATHX_NON_REAL   2

/* cmathx_certifiedRoots' effort: stop after the double-precision passes, or
 * go on with the compensated evaluation (the default of the C++ layer). */
#define CMATHX_EFFORT_QUICK     0
#define CMATHX_EFFORT_THOROUGH  1

/* One root with its proven disc. */
typedef struct cmathx_certifiedRoot {
    double re, im;           /* the approximation, the centre of its disc */
    double radius;           /* the disc's radius; infinity when unresolved */
    double relativeError;    /* radius / |re + i im| for an isolated root (0 for an
                                exact zero root), infinity otherwise */
    double componentRe, componentIm; /* every root of its component is within */
    double componentRadius;  /* componentRadius of this centre */
    int32_t component;       /* index of its component (-1 when unresolved) */
    int32_t componentRoots;  /* roots its component holds, with multiplicity */
    int32_t enclosure;       /* CMATHX_ISOLATED, CMATHX_CLUSTER, CMATHX_UNRESOLVED */
    int32_t realness;        /* CMATHX_UNDECIDED, CMATHX_REAL, CMATHX_NON_REAL */
    int32_t componentHoldsRealRoot; /* 1: one at least of its component's roots
                                       is real (an odd component closed under
                                       conjugation, or a real root's) */
} cmathx_certifiedRoot;

/*
 * cmathx_certifiedRoots -- every root of a polynomial with a disc that
 * provably holds a root of the polynomial as stored: the union of the discs
 * holds every root, and a connected component of m discs holds exactly m of
 * them, counted with multiplicity (the inclusion theorem for polynomials,
 * its rounding bounded in double). Per root: isolated or in a cluster of m,
 * real by proof, non-real by proof or undecided. What zul::certified_roots
 * of the C++ header gives, with the same discs (see docs/api/cpp.md).
 *
 *   coefficients  count doubles, highest power first; zero leading ones
 *                 (either sign) are dropped
 *   count         their number, >= 1 with a non-zero coefficient
 *   effort        CMATHX_EFFORT_QUICK or CMATHX_EFFORT_THOROUGH
 *   roots         out: capacity records (may be null with capacity 0, to ask
 *                 for the count), in the order of cmathx_complexRoots
 *   capacity      their number
 *   rootCount     out: the number of roots, the degree left; written on
 *                 success and with ZUL_E_BUFFER_TOO_SMALL
 *   proven        out (may be null): 1 when every disc is bounded and the
 *                 claims hold, 0 when nothing is proven (every root then
 *                 CMATHX_UNRESOLVED with an infinite radius)
 *
 * Success: the status of the finder's eigenvalue call (0 when none).
 * Errors: ZUL_E_NULL, ZUL_E_INVALID_ARGUMENT (count < 1, the zero
 * polynomial, an unknown effort), ZUL_E_NONFINITE, ZUL_E_BUFFER_TOO_SMALL,
 * ZUL_E_NOMEM, and any failure of the matrix library unchanged.
 */
ZULMTHX_API int32_t cmathx_certifiedRoots(const double* coefficients, int32_t count,
                                          int32_t effort, cmathx_certifiedRoot* roots,
                                          int32_t capacity, int32_t* rootCount,
                                          int32_t* proven);

/* What cmathx_refineRoot reports. */
typedef struct cmathx_refinement {
    double root;            /* the refined root; the start when no step helped */
    double value;           /* p(root) */
    double errorBound;      /* the running bound on the rounding of value */
    int32_t steps;          /* Newton steps taken */
    int32_t multiplicity;   /* the multiplicity the steps used */
    int32_t converged;      /* 1: |p(root)| (or, for a multiple root,
                               |p^(m-1)(root)|) is within its bound */
} cmathx_refinement;

/*
 * cmathx_refineRoot -- a real root polished by Newton's method that knows
 * multiplicity: x <- x - m p(x)/p'(x), m as given or, for multiplicity 0,
 * estimated; each step taken only when it lowers |p|; for m >= 2 then
 * Newton's method on p^(m-1), whose root is simple. zul::refine_root of the
 * C++ header, the same bits.
 *
 *   coefficients  count doubles, highest power first
 *   count         their number, >= 0
 *   start         the start (a root a solver gave, say)
 *   maxSteps      the most steps of both stages together, >= 0
 *   multiplicity  the root's multiplicity, or 0 to estimate it; >= 0
 *   result        out
 *
 * Errors: ZUL_E_NULL, ZUL_E_INVALID_ARGUMENT (count, maxSteps or
 * multiplicity negative), ZUL_E_NONFINITE (a coefficient or start).
 */
ZULMTHX_API int32_t cmathx_refineRoot(const double* coefficients, int32_t count, double start,
                                      int32_t maxSteps, int32_t multiplicity,
                                      cmathx_refinement* result);

#ifdef __cplusplus
}
#endif

#endif /* ZULMTHX142_X64_H */
