/* Every root, real and complex, of a polynomial, in C: the companion matrix
 * built by hand and the matrix library's eigenvalues with option 1 (all real
 * parts, all imaginary parts), beside what cmath_solvePolynomialNumerically
 * reports (the real roots only, by the real-or-complex rule |Im z| <= 1e-5 |z|).
 *
 * The variable is changed as the solver changes it, x = s*z with s = exp(-m),
 * m the least-squares slope of log|c_i| over the non-zero c_i, so that the
 * coefficients of the polynomial in z are of comparable size; the
 * eigenvalues are multiplied by s at the end. Every status is checked:
 * negative is failure. */
#include <math.h>
#include <stdint.h>
#include <stdio.h>

#include "zulmthc142_x64.h"
#include "zulmthv142_x64.h"
#include "zulstdv142_x64.h"

static int fail(const char* what, int32_t status) {
    fprintf(stderr, "%s failed: %d\n", what, (int)status);
    return 1;
}

/* s = exp(-m): the slope m of the least-squares line through (i, log|c_i|)
 * for the non-zero c_i of c_0 ... c_n; 1 with fewer than two of them. */
static double scaleOf(const double* c, int32_t n) {
    double points = 0.0, sx = 0.0, sxx = 0.0, sy = 0.0, sxy = 0.0;
    for (int32_t i = 0; i <= n; ++i) {
        if (c[i] != 0.0) {
            const double l = log(fabs(c[i]));
            points += 1.0;
            sx += i;
            sxx += (double)i * i;
            sy += l;
            sxy += l * i;
        }
    }
    if (points < 2.0) {
        return 1.0;
    }
    return exp(-(points * sxy - sx * sy) / (points * sxx - sx * sx));
}

/* Prints the n roots of c_0 + c_1 x + ... + c_n x^n, c_n != 0, n >= 1, as
 * "re+imi". */
static int printAllRoots(const double* c, int32_t n) {
    const double s = scaleOf(c, n);
    cmath_nmmatrix companion;
    cstd_vectord re, im;
    int result = 0;
    int32_t status = cmath_nmmatrix_constructRowsColsVal(&companion, n, n, 0.0);
    if (status < 0) {
        return fail("cmath_nmmatrix_constructRowsColsVal", status);
    }
    /* Ones below the diagonal; the last column the monic polynomial in z:
     * z^n + sum (c_k / c_n) s^(k - n) z^k. */
    for (int32_t i = 0; i + 1 < n; ++i) {
        companion.row[i + 1][i] = 1.0;
    }
    for (int32_t k = 0; k < n; ++k) {
        companion.row[k][n - 1] = (pow(s, (double)(k - n)) * (-c[k])) / c[n];
    }
    if ((status = cstd_vectord_construct(&re, 0)) < 0) {
        result = fail("cstd_vectord_construct", status);
    } else {
        if ((status = cstd_vectord_construct(&im, 0)) < 0) {
            result = fail("cstd_vectord_construct", status);
        } else {
            status = cmath_nmmatrix_eigenvalues(&companion, CMATH_NMMATRIX_EIGEN_REAL_IMAG, &re, &im);
            const double* x = NULL;
            const double* y = NULL;
            int32_t count = 0;
            if (status < 0) {
                result = fail("cmath_nmmatrix_eigenvalues", status);
            } else if ((status = cstd_vectord_getBeginSizeConst(&re, &x, &count)) < 0 ||
                       (status = cstd_vectord_getBeginSizeConst(&im, &y, &count)) < 0) {
                result = fail("cstd_vectord_getBeginSizeConst", status);
            } else {
                /* A pair comes as neighbours, the positive imaginary part first. */
                for (int32_t j = 0; j < count; ++j) {
                    printf(" %.4g%+.4gi", s * x[j], s * y[j]);
                }
            }
            (void)cstd_vectord_destruct(&im);
        }
        (void)cstd_vectord_destruct(&re);
    }
    (void)cmath_nmmatrix_destruct(&companion);
    return result;
}

/* What the solver reports: the real roots. */
static int printRealRoots(const double* c, int32_t count) {
    cstd_vectord coefficients, roots;
    int result = 0;
    int32_t status = cstd_vectord_constructFromArray(&coefficients, c, count);
    if (status < 0) {
        return fail("cstd_vectord_constructFromArray", status);
    }
    if ((status = cstd_vectord_construct(&roots, 0)) < 0) {
        result = fail("cstd_vectord_construct", status);
    } else {
        const double* x = NULL;
        int32_t found = 0;
        if ((status = cmath_solvePolynomialNumerically(&coefficients, &roots)) < 0) {
            result = fail("cmath_solvePolynomialNumerically", status);
        } else if ((status = cstd_vectord_getBeginSizeConst(&roots, &x, &found)) < 0) {
            result = fail("cstd_vectord_getBeginSizeConst", status);
        } else {
            for (int32_t j = 0; j < found; ++j) {
                printf(" %.4g", x[j]);
            }
        }
        (void)cstd_vectord_destruct(&roots);
    }
    (void)cstd_vectord_destruct(&coefficients);
    return result;
}

static int show(const char* label, const double* c, int32_t count) {
    printf("%s: real roots", label);
    if (printRealRoots(c, count) != 0) {
        return 1;
    }
    printf(", all roots");
    if (printAllRoots(c, count - 1) != 0) {
        return 1;
    }
    printf("\n");
    return 0;
}

int main(void) {
    /* Constant term first. A pair 1e-6 off the real axis counts as the real
     * double root 1 for the solver; the eigenvalues show the pair. */
    const double closePair[] = {1.0 + 1e-12, -2.0, 1.0};
    /* (x - 1)(x^2 + 2x + 5) = x^3 + x^2 + 3x - 5: 1 and -1 +- 2i. */
    const double onePair[] = {-5.0, 3.0, 1.0, 1.0};
    if (show("x^2 - 2x + 1 + 1e-12", closePair, 3) != 0) {
        return 1;
    }
    return show("x^3 + x^2 + 3x - 5", onePair, 4);
}
