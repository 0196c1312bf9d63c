/*
 * zulmthv142_x64 -- real roots of polynomials and least-squares cubic fits.
 *
 * Eight C functions:
 *   cmath_solveQuadratic                  a*x^2 + b*x + c = 0, closed form
 *   cmath_solveCubic                      x^3 + a*x^2 + b*x + c = 0, closed form
 *   cmath_solveQuartic                    x^4 + a*x^3 + b*x^2 + c*x + d = 0, Ferrari
 *   cmath_solveMaxDegreeQuartic           any degree up to four, by its five coefficients
 *   cmath_solveForYEqualsXPlusXXXKMinusC  one real root of k*x^3 + x - c = 0
 *   cmath_solvePolynomialNumerically      any degree, eigenvalues of a scaled companion matrix
 *   cmath_fitThirdOrderPolynomial         least-squares cubic through points (array)
 *   cmath_fitThirdOrderPolynomialVector   the same for a vector of points
 *
 * Status convention
 *   Every function returns a signed 32-bit status: zero or positive is
 *   success, negative is failure. The library makes one failure of its own,
 *   CMATH_E_SINGULAR; every other failure is the status of a call into one of
 *   the sibling libraries (vectors, matrices, cleanup runner), returned
 *   unchanged. Success values are passed on unchanged too: on success a
 *   function returns the status of the last status-returning call it made, or
 *   0 if it made none, so a success is not always 0.
 *
 * Outputs
 *   Root lists are not sorted: roots come in the order in which each solver
 *   produces them, and a repeated root is listed once for each time it is
 *   produced. An output vector has its former contents replaced. A function
 *   does not undo what it wrote before a failure; each function below says
 *   what is written when.
 *
 * Pointers are never tested for null: every pointer argument must point to a
 * valid object. Inputs are only read.
 *
 * Threads: the library keeps no state, starts no threads and takes no locks.
 * Any number of calls may run at once on different threads, provided no two
 * concurrent calls share an output object.
 *
 * Arithmetic is IEEE-754 double throughout, in a fixed order of operations;
 * results are the same to the last bit on every build of the library that
 * uses the same C math library.
 */
#ifndef ZULMTHV142_X64_H
#define ZULMTHV142_X64_H

#include <stdint.h>

#include "zulstdv142_x64.h" /* cstd_vectord */
#include "zulstvm142_x64.h" /* cstd_vector_cmath_vect, cmath_vect */

#if defined(_WIN32)
#  if defined(ZULMTHV_BUILDING)
#    define ZULMTHV_API __declspec(dllexport)
#  else
#    define ZULMTHV_API __declspec(dllimport)
#  endif
#elif defined(__GNUC__)
#  define ZULMTHV_API __attribute__((visibility("default")))
#else
#  define ZULMTHV_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The library's own failure: a degenerate or singular system
 * (0x80000582, -2147482238). */
#ifndef CMATH_E_SINGULAR
#define CMATH_E_SINGULAR ((int32_t)0x80000582)
#endif

/*
 * cmath_solveQuadratic -- real roots of a*x^2 + b*x + c = 0.
 *
 *   a, b, c   the coefficients of x^2, x and the constant term
 *   root1     out: the first root
 *   root2     out: the second root
 *   count     out: the number of distinct real roots, 0, 1 or 2
 *
 * All three outputs are written on every call, failure included.
 *   - a == 0 and b == 0: returns CMATH_E_SINGULAR; roots 0.0, 0.0, count 0.
 *   - a == 0: the linear root -c/b in both roots, count 1.
 *   - two roots: count 2. The first root is (-b + sqrt(D)) / (2a) and the
 *     second (-b - sqrt(D)) / (2a), with D = b*b - 4*a*c, each computed in the
 *     form that avoids cancellation; so with a > 0 the first is the larger.
 *   - D counts as zero when -100 * DBL_EPSILON * max(|4ac|, b*b) <= D <= 0, or
 *     when sqrt(D) is 0: the double root -b / (2a) in both roots, count 1.
 *   - D below that tolerance: no real root; roots 0.0, 0.0, count 0.
 * Returns 0 on every other input.
 */
ZULMTHV_API int32_t cmath_solveQuadratic(double a, double b, double c, double* root1,
                                         double* root2, int32_t* count);

/*
 * cmath_solveCubic -- real roots of the monic cubic x^3 + a*x^2 + b*x + c = 0.
 *
 *   a, b, c   the coefficients of x^2, x and the constant term
 *   roots     out: resized to 3 elements (three distinct real roots, or a
 *             repeated root) or to 1 element (one real root), every element
 *             overwritten
 *
 * With three distinct roots, element 0 is the smallest, element 1 the largest
 * and element 2 the middle one (to rounding). For a repeated root, element 0
 * is the simple root and elements 1 and 2 the double root; a triple root is
 * given three times.
 *
 * Returns the status of the vector's pointer fetch on success, or the
 * negative status of the resize or the pointer fetch, unchanged. After a
 * failed resize no element has been written; after a failed pointer fetch the
 * vector has its new size and none of its elements has been written.
 */
ZULMTHV_API int32_t cmath_solveCubic(double a, double b, double c, cstd_vectord* roots);

/*
 * cmath_solveQuartic -- real roots of the monic quartic
 * x^4 + a*x^3 + b*x^2 + c*x + d = 0, by Ferrari's method.
 *
 *   a, b, c, d  the coefficients of x^3, x^2, x and the constant term
 *   roots       out: emptied first, then receives 0, 2 or 4 roots, appended
 *               in pairs, the roots of each real quadratic factor
 *
 * A quartic without real roots is a success with an empty vector. A fourfold
 * root, such as (x - 2)^4, is given four times.
 *
 * Returns, on success, the status of the last call made: the final size query
 * of the vector, the last append of the biquadratic case (x^4 + d with d < 0),
 * or that of the internal resolvent solve (0) when no root was found. A
 * negative status of a vector call is returned unchanged; the roots appended
 * before it stay in the vector.
 */
ZULMTHV_API int32_t cmath_solveQuartic(double a, double b, double c, double d,
                                       cstd_vectord* roots);

/*
 * cmath_solveMaxDegreeQuartic -- real roots of
 * a*x^4 + b*x^3 + c*x^2 + d*x + e = 0, of degree four or less.
 *
 *   a, b, c, d, e  the coefficients, highest power first
 *   roots          out: replaced by the real roots
 *
 * A leading coefficient counts as negligible when its magnitude does not
 * exceed 1e-12 times the largest magnitude of the five. The first
 * non-negligible one picks the solver: the quartic solver with b/a, c/a, d/a,
 * e/a; the cubic solver with c/b, d/b, e/b; the quadratic solver with c, d, e
 * undivided (its two roots for two roots, the double root twice, nothing when
 * there is no real root); the linear root -e/d; or, when all five are
 * negligible (a constant polynomial), no root.
 *
 * Returns the status of the solver handed over to, or of the last vector
 * call; a negative status is returned unchanged and nothing more is written.
 */
ZULMTHV_API int32_t cmath_solveMaxDegreeQuartic(double a, double b, double c, double d, double e,
                                                cstd_vectord* roots);

/*
 * cmath_solveForYEqualsXPlusXXXKMinusC -- one real root x of k*x^3 + x - c = 0.
 *
 *   c, k   the constant and the cubic coefficient
 *   x      out: the root
 *
 *   - k == 0 (either sign): x = c.
 *   - k > 0: the only real root, by Cardano's formula.
 *   - k < 0, while the cubic's three real roots exist (up to a small margin):
 *     the middle one, the root that tends to c as k tends to 0; beyond that,
 *     the only real root, from cmath_solveCubic.
 * The two closed forms check their root by its residual and give x = c when
 * the residual is larger than that of c itself.
 *
 * Returns 0, except on the path through cmath_solveCubic, which returns the
 * status of its last pointer fetch on success or the failing status of a
 * vector call (x is then not written).
 */
ZULMTHV_API int32_t cmath_solveForYEqualsXPlusXXXKMinusC(double c, double k, double* x);

/*
 * cmath_solvePolynomialNumerically -- roots of a polynomial of any degree, as
 * the eigenvalues of its companion matrix.
 *
 *   coefficients  in: c0 ... cN, element i multiplying x^i (constant first,
 *                 leading coefficient last)
 *   roots         out: emptied first, then the real roots
 *
 * Zero leading coefficients are dropped. A polynomial of degree 1 is solved
 * directly. Otherwise the variable is rescaled, x = s*z, with s taken from a
 * least-squares line through log|c_i| of the non-zero coefficients, and the
 * eigenvalues of the companion matrix of the polynomial in z, multiplied by
 * s, are the roots, in the order in which the eigenvalue call delivers them.
 * Fewer than two coefficients, or only zeros, give no root.
 *
 * Returns the status of the last call made on success; a negative status of a
 * sibling call is returned unchanged.
 */
ZULMTHV_API int32_t cmath_solvePolynomialNumerically(const cstd_vectord* coefficients,
                                                     cstd_vectord* roots);

/*
 * cmath_fitThirdOrderPolynomial -- least-squares cubic
 * y = a3*x^3 + a2*x^2 + a1*x + a0 through `count` points.
 *
 *   points          in: the first of `count` consecutive points
 *   count           the number of points; 0 or less means no point
 *   a3, a2, a1, a0  out: the coefficients, written on success only
 *
 * The 4 x 4 normal equations are solved by the matrix library. When it
 * refuses them as singular (CMATH_E_SINGULAR), a least-squares parabola is
 * fitted to the same points instead and a3 is set to +0.0; the result is then
 * the parabola's status, success or failure, never CMATH_E_SINGULAR from the
 * cubic. Returns the status of the solve that gave the result; any other
 * negative status is returned unchanged and nothing is written.
 */
ZULMTHV_API int32_t cmath_fitThirdOrderPolynomial(const cmath_vect* points, int32_t count,
                                                  double* a3, double* a2, double* a1,
                                                  double* a0);

/*
 * cmath_fitThirdOrderPolynomialVector -- cmath_fitThirdOrderPolynomial for the
 * points of a vector. Returns a failing status of the vector unchanged
 * (nothing written), otherwise what the array form returns.
 */
ZULMTHV_API int32_t cmath_fitThirdOrderPolynomialVector(const cstd_vector_cmath_vect* pointVector,
                                                        double* a3, double* a2, double* a1,
                                                        double* a0);

#ifdef __cplusplus
}
#endif

#endif /* ZULMTHV142_X64_H */
