/* A user's program built from the command line with pkg-config alone:
 *
 *   cc -std=c11 $(pkg-config --cflags zulmthv142_x64) pkg_config_consumer.c \
 *      $(pkg-config --libs zulmthv142_x64) -o pkg_config_consumer
 *
 * zulmthv142_x64.pc brings the vector library whose type the program uses.
 * Solves x^3 - 6x^2 + 11x - 6 = (x - 1)(x - 2)(x - 3) and exits with 1 unless
 * the three roots come back. */
#include <math.h>
#include <stdint.h>
#include <stdio.h>

#include "zulmthv142_x64.h"

int main(void) {
    cstd_vectord roots;
    const double* r = NULL;
    int32_t n = 0;
    int32_t status = cstd_vectord_construct(&roots, 0);
    if (status >= 0) status = cmath_solveCubic(-6.0, 11.0, -6.0, &roots);
    if (status >= 0) status = cstd_vectord_getBeginSizeConst(&roots, &r, &n);
    if (status < 0) {
        fprintf(stderr, "failed with status %ld\n", (long)status);
        cstd_vectord_destruct(&roots);
        return 1;
    }
    printf("x^3 - 6x^2 + 11x - 6:");
    double sum = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        printf(" %.17g", r[i]);
        sum += r[i];
    }
    printf("\n");
    cstd_vectord_destruct(&roots);
    return n == 3 && fabs(sum - 6.0) < 1e-12 ? 0 : 1;
}
