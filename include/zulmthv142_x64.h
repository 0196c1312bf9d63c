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

/* ZULMTHV_STATIC: the static build (BUILD_SHARED_LIBS=OFF), whose CMake
 * targets and .pc file define it; nothing is imported or exported. */
#if defined(ZULMTHV_STATIC)
#  define ZULMTHV_API
#elif defined(_WIN32)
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

/* The library's own failure: a degenerate or singular system
 * (0x80000582, -2147482238). */
#ifndef CMATH_E_SINGULAR
#define CMATH_E_SINGULAR ZUL_STATUS_CODE(0x80000582)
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
 *
 * Guarantee: every root reported has backward error at most 1e-10 (it is the
 * exact root of a quadratic whose coefficients differ from a, b, c by at most
 * that, relatively), and count 0 is never given for a quadratic with a real
 * root. Where b*b or 4ac over- or underflows, the formula's result fails its
 * check and is replaced by the same formula on coefficients scaled exactly by
 * powers of two: s*(x^2 + x - 2) gives 1 and -2 at s = 1e-170 and 1e154. A
 * result that passes keeps the formula's bits. The guarantee stops at NaN or
 * infinite coefficients (the formula's values, e.g. NaN roots with count 2)
 * and at roots outside the normal range of double (a root that overflows is
 * +-inf).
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
 * given three times. The discriminant counts as zero within 1e-14 of the size
 * of its two terms, so nearly repeated roots come back as a repeated root.
 * x^3 - 3x + 2 gives exactly -2, 1, 1, (x - 1)^3 exactly 1, 1, 1, and x^3 = 0
 * gives -0.0, 0.0, 0.0. Cube roots are pow(|y|, 0.3333333333333333) with the
 * sign put back, a relative error of about 2e-17 * |ln |y||.
 *
 * Coefficients are never rejected:
 *   - a NaN coefficient, or one that is infinite: 3 elements, NaN or infinite
 *     (all NaN for a NaN, for a = +-inf with b = 0 and for b = +-inf;
 *     -inf, inf, inf for c = +inf and inf, -inf, -inf for c = -inf).
 *   - range: the discriminant's terms grow as the sixth power of the roots
 *     and leave the range of double beyond roots of about 1e+-51; the check
 *     below then repairs the values (c = -1e300 gives 1e100).
 *
 * Guarantee: every root reported has backward error at most 1e-10 (it is the
 * exact root of a cubic whose coefficients differ from 1, a, b, c by at most
 * that, relatively), and no real root whose condition number is below 1e8 is
 * missing. The closed form's values are checked before they are written;
 * those that pass keep their bits (the values of the internal fixed-array
 * form). Those that fail (the trigonometric form's small roots beside a large
 * one, Cardano's cancellation, a false double root, a real pair the one-root
 * verdict missed, overflow or underflow of the discriminant's terms) are
 * replaced by roots found on the cubic scaled exactly by a power of two: the
 * largest sound closed-form value polished by safeguarded Newton steps,
 * divided out, and the other two from the quadratic left, polished on the
 * cubic; in the same conventions (3 or 1 elements, their order, a double root
 * after the simple one). Coefficients too far apart for one scaling
 * (a = 1e305, b = 4, c = -0.9) get the roots beside the large one from the
 * deflated quadratic as it is. The guarantee stops at NaN or infinite
 * coefficients (the values above) and at roots outside the normal range of
 * double (x^3 + 1e308 x + 0.01, whose root -1e-310 is subnormal, gives 0).
 *
 * Returns the status of the vector's last pointer fetch on success, or the
 * negative status of a resize or a pointer fetch, unchanged. After a failed
 * resize no element has been written; after a failed pointer fetch the
 * vector has its new size and none of its elements has been written. A repair
 * that changes the number of roots resizes the vector and fetches its pointer
 * once more.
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
 * The real roots of the resolvent cubic are tried from the largest down; the
 * first that splits the quartic into quadratic factors with any real root
 * ends the search. The first factor's two roots come first, then the
 * second's: (x - 1)(x - 2)(x - 3)(x - 4) gives 4, 3, 1, 2 and x^4 - 5x^2 + 4
 * gives 2, 1, -2, -1. A double root is listed twice. x^4 + d with d < 0 (a,
 * b and c below 1e-14 * |d|) gives (-d)^(1/4) and its negative: x^4 - 16
 * gives exactly 2, -2. A quartic without real roots is a success with an
 * empty vector.
 *
 * The largest real resolvent root y always gives R^2 = y + a^2/4 - b >= 0 in
 * exact arithmetic; when rounding of the resolvent makes it negative beyond
 * the 1e-14 tolerance and no resolvent root gives a root, that y is tried
 * once more with R^2 = 0, so x^4 - 5x^2 - 2 still gives its two real roots.
 *
 * A fourfold root (x + h)^4 is given four times: when the steps above end
 * without a root, and b/h^2, c/h^3 and d/h^4 with h = a/4 are 6, 4 and 1 to
 * within 100 * DBL_EPSILON each (b = c = d = 0 when h = 0), -h is appended
 * four times. (x - 2)^4 gives exactly 2, 2, 2, 2 and x^4 exactly 0.0 four
 * times. The test is free of scale; a quartic that close to a fourth power
 * but without real roots gets -h too, the accuracy a fourfold root has.
 *
 * A quadratic factor with a zero discriminant is a perfect square, and its
 * double root is real, but the factor tests above reject it when the other
 * factor's discriminant is zero or tiny too: x^2 (x - 1)^2 has D2 = E2 = 0
 * exactly. When everything above ends without a root, the first resolvent
 * root that split the quartic (the largest usable one, or the retried one;
 * R not exactly 0) is taken again: each factor whose discriminant is above
 * -1e-14 times the largest of the terms that make it (3a^2/4, 2b, R^2, and
 * 4ab, 8c, a^3 over 4R, or 2 max(|y|, 2 sqrt|d|) where R vanishes) gives its
 * double root twice, in the order above:
 * x^2 (x - 1)^2 gives exactly 1, 1, 0, 0 and x^2 (x + 1)^2 exactly 0, 0, -1,
 * -1. Rounded coefficients, as in (x + 1.2)^2 (x + 0.9)^2 multiplied out in
 * double, leave the discriminants a little below zero: inside the bound
 * that one gives -0.8999999999993004 and -1.2000000000006996, each twice;
 * beyond it (x - 2.7)^2 (x - 3.3)^2 still gives none. A quartic without
 * real roots whose complex pair is that close to a double root, or tiny
 * beside a large one, gets the double root too. A quartic that gives a root
 * without this step is not affected.
 *
 * Guarantee: every root reported has backward error at most 1e-10, that is
 * |p(x)| <= 1e-10 sum |c_i| |x|^i, and no real root with a condition number
 * below 1e8 is missing. Ferrari's method loses digits to cancellation
 * (backward errors up to 1e-2 where the roots differ in size, roots missed
 * or made up), and its resolvent's discriminant over- or underflows for
 * roots beyond about 1e+-25; so its result is checked (the backward error
 * of each root, and the number of roots against the count of real roots
 * from the resolvent's root count and two invariants), and one that fails
 * is replaced by the roots of two quadratic factors refined by Newton's
 * method, the quartic scaled by a power of two: the vector is emptied, the
 * roots appended a factor's pair at a time (a double root twice) and the
 * size queried again. A result that passes keeps its bits.
 * Where the guarantee stops: NaN or infinite coefficients are not checked;
 * roots whose magnitudes differ by more than the double range can scale
 * together are not all found (x^4 - 1e200 x^2 + 1 gives +-1e100 only), and
 * subnormal roots keep only the bits they have.
 *   - NaN or infinite coefficients: no root (an empty vector, success),
 *     except d = -inf: inf, -inf.
 *   - one huge (+-1e300) or tiny (+-1e-300) coefficient, the others 0: the
 *     real roots (x^4 + 1e300 x^3 gives -1e300 and 0 three times; x^4 -
 *     1e-300 gives +-1e-75).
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
 * negligible (a constant polynomial, all zeros included), no root.
 *
 * The choice depends only on the ratios to the largest magnitude, so scaling
 * all five coefficients alike, to 1e-300 or 1e290, picks the same solver;
 * the solvers' own ranges then apply.
 *
 * Guarantee, in the cubic, quadratic and linear branches: every root reported
 * has backward error at most 1e-10 for the polynomial of the degree chosen,
 * and none of its real roots with condition number below 1e8 is missing (the
 * cubic and quadratic solvers check and repair; the quadratic gets the
 * coefficients undivided, the cubic's quotients cannot overflow). It stops at
 * NaN and infinite coefficients, at roots outside the range of double, and at
 * lower coefficients below about 1e-296 of the leading one, whose quotients
 * are subnormal. The quartic branch is the quartic solver's.
 *   - an infinite coefficient: the scale is infinite and nothing exceeds it:
 *     no root.
 *   - a NaN coefficient: the largest magnitude passes over it, and a NaN is
 *     never greater than the scale, so a NaN leading coefficient counts as
 *     negligible and the rest is solved (NaN, NaN, 1, -3, 2 gives 2, 1); all
 *     five NaN: no root. A NaN below the leading coefficient goes to the
 *     solver chosen, with what that solver gives for it.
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
 * the residual is larger than that of c itself, |k * c^3|, or is NaN. So
 * c = 0 gives 0 for every k, and a k too small for the formulas (1e-300)
 * gives c.
 *
 * Guarantee: the root reported has backward error at most 1e-10, that is
 * |k x^3 + x - c| <= 1e-10 (|k| |x|^3 + |x| + |c|), for finite c and k.
 * The closed forms lose about max(c^2 |k|, 1 / (|c| sqrt|k|)) ulps and the
 * path through cmath_solveCubic has that solver's range; a result that
 * fails the check (c = -1e8, k = 1 gave -2, the root being -464.2) is
 * replaced by the root from a safeguarded Newton iteration in the bracket
 * the equation gives (the middle root of three for k < 0 where there are
 * three), exact to rounding; a result that passes keeps its bits. For
 * 1 < |r| <= 1.000001 (k < 0) the trigonometric form's double root is no
 * root and the one real root is given.
 * Where the guarantee stops: NaN or infinite c or k are not checked, and a
 * root below the normal range keeps only the bits it has.
 *   - c or k NaN: x is NaN.
 *   - k = +inf: x = c. k = -inf: x = -0.0.
 *   - subnormal k < 0 (1/k overflows): x = c, like the closed forms' fallback;
 *     so is a tiny k < 0 whose c / k overflows (c = -29.9, k = -3.2e-308),
 *     where the cubic solver would give an infinite root.
 *   - c = +-inf: x = c for k > 0, -c for k < 0.
 *   - huge or tiny magnitudes: the root, wherever it is representable
 *     (c = 1e300, k = 1 gives 1e100; k = 1e300, c = 1 gives 1e-100;
 *     c = 1e300, k = -1 gives -1e100).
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
 *                 leading coefficient last); only read
 *   roots         out: emptied first, then the real roots
 *
 * The variable is rescaled, x = s*z, with s = exp(-m), m being the slope of
 * the least-squares line through the points (i, log|c_i|) of the non-zero
 * coefficients; the eigenvalues of the companion matrix of the monic
 * polynomial in z that the matrix library reports as real are multiplied by s
 * and are the roots, in the order in which it delivers them. A double root
 * may come back as two slightly different values. Complex roots are not
 * reported.
 *
 *   - fewer than two coefficients: no root.
 *   - zero leading coefficients (0.0 or -0.0): all of them are dropped, so
 *     trailing zeros in the vector cost nothing but one copy; when every
 *     coefficient above c0 is zero there is no root (a vector of zeros gives
 *     no root and succeeds).
 *   - degree 1: the root -c0 / c1, without a matrix (NaN, an infinity or a
 *     signed zero when a coefficient is not finite).
 *   - only the leading coefficient non-zero (x^N): N roots 0.0.
 *   - degree 2 or more with a NaN coefficient anywhere (a NaN leading
 *     coefficient is not dropped), or with an infinite one beside another
 *     non-zero coefficient: the matrix is not finite and the matrix library's
 *     refusal of it is returned (its non-finite-input status); roots stays
 *     empty.
 *   - a power s^(k-N) or a product s^(k-N) * c_k out of the double range
 *     while the matrix element it forms is not: that element is formed in
 *     split exponents (1e200 + 1e-200 x^5 has its root -1e80).
 *   - a real root beyond the range of double (only with coefficients far
 *     outside 2^-200 .. 2^200): +-inf, the value it rounds to.
 *   - an eigenvalue counts as real when |Im z| <= 1e-5 |z| and is reported
 *     as its real part: a double root split into a close pair stays two real
 *     roots, and a genuinely complex pair that close to the axis (its
 *     imaginary part below 1e-5 of its magnitude) is reported as two real
 *     roots with backward errors of about |Im z| / |z| as such.
 * Accuracy: every eigenvalue is checked by its backward error
 * |p(z)| / sum |c_i| |z|^i, computed in double, and repaired where that is
 * above 4 N eps; with the nonzero coefficients within 2^-200 .. 2^200 in
 * magnitude each reported root is the exact root of a polynomial whose
 * coefficients differ from c_i by at most 8 N eps relatively (measured
 * worst: 1e-14 .. 2e-13 from degree 128 to 2000 on random, badly scaled,
 * unit-circle and classic polynomials; docs/performance.md). Outside that
 * range a result the check measured and found wrong after every repair is
 * not returned: the call fails with CMATH_NMMATRIX_E_NO_CONVERGENCE and
 * roots empty (the check counts where the scaled matrix's last column lies
 * within 2^-400 .. 2^400 in magnitude; beyond, and where terms of p fall
 * below the normal range, the result is the best found, unchecked).
 * Cost (one core, N(0, 1) coefficients): degree 10 about 8 us, 50 about
 * 0.16 ms, 500 about 19 ms, 1000 about 70 ms, 2000 about 0.24 s; O(N^3) below
 * degree 112, O(N^2) from there on; a polynomial whose result needs a
 * repair a few times more.
 *
 * Returns on success the status of the last call made: that of the final
 * pointer fetch of roots on the matrix path, of the append on degree 1, of
 * the coefficient fetch when there is nothing to solve. A negative status of
 * a sibling call is returned unchanged; roots is then empty (it is emptied
 * after a failed eigenvalue call, which may have written part of its
 * lists), except after a failure of that final pointer fetch, which leaves
 * the eigenvalues unscaled.
 */
ZULMTHV_API int32_t cmath_solvePolynomialNumerically(const cstd_vectord* coefficients,
                                                     cstd_vectord* roots);

/*
 * cmath_fitThirdOrderPolynomial -- least-squares cubic
 * y = a3*x^3 + a2*x^2 + a1*x + a0 through `count` points.
 *
 *   points          in: the first of `count` consecutive points, weight 1
 *                   each; only read
 *   count           the number of points; 0 or less means no point
 *   a3, a2, a1, a0  out: the coefficients, written on success only
 *
 * The 4 x 4 normal equations, built from the power sums of the points with x
 * as given, are solved by the matrix library (equilibrated LU, refusing an
 * estimated condition number above 1e12 as CMATH_E_SINGULAR). The result is
 * checked: a solve with a condition estimate up to 50 and power sums clear of
 * underflow (even sums of x, sums of x^k * y) is returned as it is; otherwise it is compared, in one more pass,
 * with the least-squares fit by QR in the centred variable
 * t = (x - m) / 2^e (m the midpoint of the x values, 2^e just above half
 * their range), and kept only when it fits the points as well as
 * coefficients in powers of x can. Where it does not, where the solve
 * refuses the cubic but the points have four numerically distinct x values
 * (numpy's relative tolerance, count * eps), or where the power sums
 * overflow or underflow, that QR fit, converted to powers of x, is the
 * result. On success the fitted values are as close to the least-squares
 * ones as coefficients in powers of x can be, within a small factor.
 *
 *   - four or more distinct x values: the cubic (through the points when
 *     there are exactly four); points on a parabola give a computed a3 near 0.
 *   - exactly three distinct x values: the least-squares parabola, with
 *     a3 = +0.0. +0.0 in a3 is the only sign that the parabola came back; a
 *     cubic whose computed a3 is exactly +0.0 is the least-squares parabola
 *     too.
 *   - no point, one or two distinct x values: CMATH_E_SINGULAR from the
 *     parabola's solve; nothing is written.
 *   - a NaN or infinite coordinate: the matrix library's non-finite-input
 *     status, with no fallback; nothing is written.
 *   - a fit whose coefficients in powers of x are beyond the range of double
 *     (x near 2^-1074 with y near 1): CMATH_NMMATRIX_E_RANGE; nothing is
 *     written.
 * The outputs are written a0 first and a3 last (on a fallback a0, a1, a2 from
 * the parabola, then a3), so when two pointers share one double the value
 * written last wins.
 *
 * Returns the status of the solve that gave the result on success (0 where
 * the QR fit replaced a refusal). Any other negative status of the matrix
 * library is returned unchanged, without a fallback, and nothing is written.
 */
ZULMTHV_API int32_t cmath_fitThirdOrderPolynomial(const cmath_vect* points, int32_t count,
                                                  double* a3, double* a2, double* a1,
                                                  double* a0);

/*
 * cmath_fitThirdOrderPolynomialVector -- cmath_fitThirdOrderPolynomial for the
 * points of a vector (an empty vector is no point). Returns a failing status
 * of the vector unchanged (nothing written), otherwise exactly what the array
 * form returns and writes for the vector's points. The vector must have been
 * constructed by one of its construct functions: zero-filled storage is not a
 * constructed vector.
 */
ZULMTHV_API int32_t cmath_fitThirdOrderPolynomialVector(const cstd_vector_cmath_vect* pointVector,
                                                        double* a3, double* a2, double* a1,
                                                        double* a0);

#ifdef __cplusplus
}
#endif

#endif /* ZULMTHV142_X64_H */
