/* Roots of (x - 1)(x - 2)(x - 3)(x - 4) through the degree dispatcher, with
 * the library built as part of this project. Prints them and exits with 0
 * when all four are there. */
#include <stdint.h>
#include <stdio.h>

#include "zulmthv142_x64.h"

int main(void) {
    cstd_vectord roots;
    const double* r = NULL;
    int32_t n = 0;
    int ok = 0;
    if (cstd_vectord_construct(&roots, 0) < 0) return 1;
    if (cmath_solveMaxDegreeQuartic(1.0, -10.0, 35.0, -50.0, 24.0, &roots) >= 0 &&
        cstd_vectord_getBeginSizeConst(&roots, &r, &n) >= 0) {
        printf("x^4 - 10x^3 + 35x^2 - 50x + 24:");
        for (int32_t i = 0; i < n; ++i) printf(" %.17g", r[i]);
        printf("\n");
        ok = n == 4;
    }
    (void)cstd_vectord_destruct(&roots);
    return ok ? 0 : 1;
}
