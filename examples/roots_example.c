/* Roots of (x - 1)(x - 2)(x - 3)(x - 4) = x^4 - 10x^3 + 35x^2 - 50x + 24, through
 * the degree dispatcher, and of x^2 - 3x + 2, through the library's C
 * interface. Every status is checked: negative is failure. */
#include <stdint.h>
#include <stdio.h>

#include "zulmthv142_x64.h"
#include "zulstdv142_x64.h"

static int fail(const char* what, int32_t status) {
    fprintf(stderr, "%s failed: %d\n", what, (int)status);
    return 1;
}

/* Prints the roots in the order the solver produced them. */
static int printRoots(const char* label, const cstd_vectord* roots) {
    const double* begin = NULL;
    int32_t size = 0;
    int32_t status = cstd_vectord_getBeginSizeConst(roots, &begin, &size);
    if (status < 0) {
        return fail("cstd_vectord_getBeginSizeConst", status);
    }
    printf("%s:", label);
    for (int32_t i = 0; i < size; ++i) {
        printf(" %.17g", begin[i]);
    }
    printf("\n");
    return 0;
}

static int quartic(void) {
    cstd_vectord roots;
    int32_t status = cstd_vectord_construct(&roots, 0);
    if (status < 0) {
        return fail("cstd_vectord_construct", status);
    }
    int result = 0;
    status = cmath_solveMaxDegreeQuartic(1.0, -10.0, 35.0, -50.0, 24.0, &roots);
    if (status < 0) {
        result = fail("cmath_solveMaxDegreeQuartic", status);
    } else {
        result = printRoots("x^4 - 10x^3 + 35x^2 - 50x + 24", &roots);
    }
    status = cstd_vectord_destruct(&roots);
    if (status < 0 && result == 0) {
        result = fail("cstd_vectord_destruct", status);
    }
    return result;
}

static int quadratic(void) {
    double r1 = 0.0, r2 = 0.0;
    int32_t count = 0;
    int32_t status = cmath_solveQuadratic(1.0, -3.0, 2.0, &r1, &r2, &count);
    if (status < 0) {
        return fail("cmath_solveQuadratic", status);
    }
    printf("x^2 - 3x + 2: %d roots: %.17g %.17g\n", (int)count, r1, r2);
    return 0;
}

int main(void) {
    if (quartic() != 0) {
        return 1;
    }
    return quadratic();
}
