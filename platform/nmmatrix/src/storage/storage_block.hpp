// The storage of a cmath_nmmatrix: a malloc'd table of row pointers into one
// contiguous, row-major block of doubles. Allocation failure is a status,
// never an exception, so the public functions can return it across the C
// boundary.
#ifndef ZULMTHC_STORAGE_BLOCK_HPP
#define ZULMTHC_STORAGE_BLOCK_HPP

#include <cstdint>

#include "zulmthc142_x64.h"

namespace zulmthc {

// CMATH_NMMATRIX_E_INVALID_SIZE for a negative dimension or for more elements
// than a pointer difference can count in bytes; CMATH_NMMATRIX_OK otherwise.
int32_t checkShape(int32_t rows, int32_t cols);

// Sets `*m` to the empty 0 x 0 matrix without releasing anything.
void makeEmpty(cmath_nmmatrix* m);

// Allocates a `rows` x `cols` matrix into `*out` (whose former contents are
// ignored, not released) with every element equal to `value`. On failure
// `*out` is empty.
int32_t allocateBlock(cmath_nmmatrix* out, int32_t rows, int32_t cols, double value);

// Frees the storage of `*m` and leaves it empty.
void releaseBlock(cmath_nmmatrix* m);

// Releases the storage of `*target` and moves `*fresh` into it; `*fresh` is
// left empty.
void adoptBlock(cmath_nmmatrix* target, cmath_nmmatrix* fresh);

}  // namespace zulmthc

#endif
