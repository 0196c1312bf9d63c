/* A user's program: a few calls of the polynomial library and of each sibling
 * library, through the installed headers and libraries only. Prints what it
 * finds and exits with 1 when a result is not what it should be. */
#include <math.h>
#include <stdint.h>
#include <stdio.h>

#include "zulmath142_x64.h"
#include "zulmthc142_x64.h"
#include "zulmthl142_x64.h"
#include "zulmthv142_x64.h"
#include "zulstdv142_x64.h"
#include "zulstvm142_x64.h"
#include "zulsys142_x64.h"

/* Four independent groups of checks run in sequence from main, each building its own inputs and
   comparing the library's answers with values known by hand. The groups share only this counter: a
   failed expectation prints to stderr and adds one, and the run carries on, so one run can show
   several failures. main turns the final count into the exit code. */
static int failures = 0;

/* The tolerance is 1e-9 * (|want| + 1), so it stays usable at zero: want 0 allows 1e-9, want 24
   allows 2.5e-8. The comparison is negated so that a NaN, for which <= is false, counts as a
   failure. */
static void expect_near(const char* what, double got, double want) {
    if (!(fabs(got - want) <= 1e-9 * (fabs(want) + 1.0))) {
        fprintf(stderr, "%s: got %.17g, want %.17g\n", what, got, want);
        ++failures;
    }
}

/* Only negative statuses count as failures; zero and positive values pass. */
static void expect_status(const char* what, int32_t status) {
    if (status < 0) {
        fprintf(stderr, "%s failed with status %ld\n", what, (long)status);
        ++failures;
    }
}

/* x^2 - 3x + 2 = (x - 1)(x - 2). */
static void quadratic(void) {
    double r1 = 0.0, r2 = 0.0;
    int32_t count = 0;
    expect_status("cmath_solveQuadratic", cmath_solveQuadratic(1.0, -3.0, 2.0, &r1, &r2, &count));
    printf("x^2 - 3x + 2: %ld roots: %.17g %.17g\n", (long)count, r1, r2);
    /* The order matters here: the larger root is expected in r1 and the smaller in r2. */
    expect_near("quadratic first root", r1, 2.0);
    expect_near("quadratic second root", r2, 1.0);
    /* With a = b = 0 the equation reads 1 = 0. This exact status is required, so any other error
       code also counts as a failure. */
    if (cmath_solveQuadratic(0.0, 0.0, 1.0, &r1, &r2, &count) != CMATH_E_SINGULAR) {
        fprintf(stderr, "0x^2 + 0x + 1 is not reported as CMATH_E_SINGULAR\n");
        ++failures;
    }
}

/* (x - 1)(x - 2)(x - 3)(x - 4) through the degree dispatcher. */
static void quartic(void) {
    cstd_vectord roots;
    const double* r = NULL;
    int32_t n = 0;
    expect_status("cstd_vectord_construct", cstd_vectord_construct(&roots, 0));
    /* Coefficients go from x^4 down to the constant term. */
    expect_status("cmath_solveMaxDegreeQuartic",
                  cmath_solveMaxDegreeQuartic(1.0, -10.0, 35.0, -50.0, 24.0, &roots));
    expect_status("cstd_vectord_getBeginSizeConst", cstd_vectord_getBeginSizeConst(&roots, &r, &n));
    printf("(x-1)(x-2)(x-3)(x-4):");
    for (int32_t i = 0; i < n; ++i) printf(" %.17g", r[i]);
    printf("\n");
    /* Sum and product do not depend on the order of the roots: 1 + 2 + 3 + 4 = 10 and 1 * 2 * 3 *
       4 = 24, matching -(-10) and 24 in the coefficients. */
    if (n == 4) {
        double sum = 0.0, product = 1.0;
        for (int32_t i = 0; i < n; ++i) {
            sum += r[i];
            product *= r[i];
        }
        expect_near("sum of the quartic's roots", sum, 10.0);
        expect_near("product of the quartic's roots", product, 24.0);
    } else {
        fprintf(stderr, "the quartic gave %ld roots, not 4\n", (long)n);
        ++failures;
    }
    cstd_vectord_destruct(&roots);
}

/* Points on y = 2x^3 - x + 1, from a vector of points. */
static void fit(void) {
    cstd_vector_cmath_vect points;
    double a3 = 0.0, a2 = 0.0, a1 = 0.0, a0 = 0.0;
    expect_status("cstd_vector_cmath_vect_construct", cstd_vector_cmath_vect_construct(&points, 0));
    /* Seven distinct x values, more than the four that determine a cubic, all exactly on the
       curve, so the fit should return its coefficients up to rounding. For x = -3, y = -54 + 3 + 1
       = -50. */
    for (int i = -3; i <= 3; ++i) {
        cmath_vect p;
        p.x = (double)i;
        p.y = 2.0 * p.x * p.x * p.x - p.x + 1.0;
        expect_status("cstd_vector_cmath_vect_pushBack", cstd_vector_cmath_vect_pushBack(&points, &p));
    }
    expect_status("cmath_fitThirdOrderPolynomialVector",
                  cmath_fitThirdOrderPolynomialVector(&points, &a3, &a2, &a1, &a0));
    printf("fit: %.17g x^3 + %.17g x^2 + %.17g x + %.17g\n", a3, a2, a1, a0);
    expect_near("a3", a3, 2.0);
    expect_near("a2", a2, 0.0);
    expect_near("a1", a1, -1.0);
    expect_near("a0", a0, 1.0);
    cstd_vector_cmath_vect_destruct(&points);
}

/* The siblings on their own: a 2 x 2 system solved both ways, a maximum, and a
 * cleanup list that releases a matrix. */
static void siblings(void) {
    cmath_nmmatrix a, b, x;
    cmath_matrix m = {4.0, 1.0, 2.0, 3.0};
    cmath_matrix inverse;
    cmath_vect rhs = {1.0, 2.0};
    cmath_vect solution;
    double condition = 0.0;
    csys_cleanupRecord records[3];
    int32_t count = 0;
    int32_t status = 0;

    expect_status("cmath_nmmatrix_constructRowsColsVal", cmath_nmmatrix_constructRowsColsVal(&a, 2, 2, 0.0));
    /* count is both the next free slot and the record's index, so it is raised only after the
       record is filled; records has room for three. */
    records[count].index = count;
    records[count].tag = CSYS_CLEANUP_TAG;
    records[count].object = &a;
    records[count].destroy = cmath_nmmatrix_destruct;
    ++count;
    expect_status("cmath_nmmatrix_constructRowsColsVal", cmath_nmmatrix_constructRowsColsVal(&b, 2, 1, 0.0));
    records[count].index = count;
    records[count].tag = CSYS_CLEANUP_TAG;
    records[count].object = &b;
    records[count].destroy = cmath_nmmatrix_destruct;
    ++count;
    expect_status("cmath_nmmatrix_construct", cmath_nmmatrix_construct(&x));
    records[count].index = count;
    records[count].tag = CSYS_CLEANUP_TAG;
    records[count].object = &x;
    records[count].destroy = cmath_nmmatrix_destruct;
    ++count;

    /* The determinant is 4 * 3 - 1 * 2 = 10, so x = (3 - 2) / 10 = 0.1 and y = (8 - 2) / 10 = 0.6.
       m and rhs hold the same system for the 2 x 2 route below. */
    a.row[0][0] = 4.0; a.row[0][1] = 1.0;
    a.row[1][0] = 2.0; a.row[1][1] = 3.0;
    b.row[0][0] = 1.0; b.row[1][0] = 2.0;
    status = cmath_nmmatrix_solve(&a, &b, &x, CMATH_NMMATRIX_SOLVE_LU_EQUILIBRATED, &condition, 1e12);
    expect_status("cmath_nmmatrix_solve", status);
    /* The elements of x are read only after a successful solve. */
    if (status >= 0) {
        printf("4x + y = 1, 2x + 3y = 2: x = %.17g, y = %.17g\n", x.row[0][0], x.row[1][0]);
        expect_near("nmmatrix x", x.row[0][0], 0.1);
        expect_near("nmmatrix y", x.row[1][0], 0.6);
    }

    /* The inverse must be filled before it maps rhs, which gives the solution. */
    expect_status("cmath_matrix_initInverse", cmath_matrix_initInverse(&inverse, &m));
    expect_status("cmath_matrix_mapPoint", cmath_matrix_mapPoint(&inverse, &rhs, &solution));
    expect_near("matrix2x2 x", solution.x, 0.1);
    expect_near("matrix2x2 y", solution.y, 0.6);

    expect_near("cmath_double_max", cmath_double_max(-1.0, 2.5), 2.5);
    /* The two zeros differ in their sign bit but compare equal in IEEE arithmetic. */
    if (!cmath_double_equal(0.0, -0.0)) {
        fprintf(stderr, "cmath_double_equal(0.0, -0.0) is 0\n");
        ++failures;
    }

    /* Cleared so that the solve's status, already checked above, is not carried into the cleanup. */
    status = 0;
    /* The records point at locals of this function, so the list has to run before it returns. */
    csys_cleanupExecute_(records, &count, &status, CSYS_CLEANUP_ALL);
    expect_status("csys_cleanupExecute_", status);
}

int main(void) {
    quadratic();
    quartic();
    fit();
    siblings();
    if (failures != 0) {
        fprintf(stderr, "%d failures\n", failures);
        return 1;
    }
    printf("all results as expected\n");
    return 0;
}
