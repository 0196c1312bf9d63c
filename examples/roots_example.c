/* Roots of (x - 1)(x - 2)(x - 3)(x - 4) = x^4 - 10x^3 + 35x^2 - 50x + 24, and of
 * x^2 - 3x + 2, through the library's C interface. */
#include <stdint.h>
#include <stdio.h>

#include "zulmthv142_x64.h"
#include "zulstdv142_x64.h"

int main(void) {
    double r1 = 0.0, r2 = 0.0;
    int32_t count = 0;
    int32_t status = cmath_solveQuadratic(1.0, -3.0, 2.0, &r1, &r2, &count);
    if (status < 0) {
        fprintf(stderr, "cmath_solveQuadratic failed: %d\n", (int)status);
        return 1;
    }
    printf("x^2 - 3x + 2: %d roots: %.17g %.17g\n", (int)count, r1, r2);
    return 0;
}
