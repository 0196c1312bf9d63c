// cmath_matrix: 2 x 2 matrices and the mapping of 2-D points.
//
// initInverse, checked in this order, the output untouched on every refusal:
//   a NaN or infinite element          E_NONFINITE
//   det not finite (overflow, inf-inf) E_NONFINITE
//   det == 0 (either sign)             E_SINGULAR; a determinant that underflows
//                                      to zero counts as zero
//   a quotient not finite              E_NONFINITE (a subnormal determinant)
//   self == source                     the source is copied first
// mapPoint: out may alias point (the point is copied first); non-finite values
// simply propagate, as in the formula.
#include <cmath>

#include "zulmath142_x64.h"

extern "C" {

int32_t cmath_matrix_initIdentity(cmath_matrix* self) {
    if (self == nullptr) {
        return CMATH_MATRIX_E_NULL;
    }
    *self = cmath_matrix{1.0, 0.0, 0.0, 1.0};
    return CMATH_MATRIX_OK;
}

int32_t cmath_matrix_initInverse(cmath_matrix* self, const cmath_matrix* source) {
    if (self == nullptr || source == nullptr) {
        return CMATH_MATRIX_E_NULL;
    }
    const cmath_matrix s = *source;  // self may alias source
    if (!std::isfinite(s.m11) || !std::isfinite(s.m12) || !std::isfinite(s.m21) ||
        !std::isfinite(s.m22)) {
        return CMATH_MATRIX_E_NONFINITE;
    }
    const double det = s.m11 * s.m22 - s.m12 * s.m21;
    if (!std::isfinite(det)) {
        return CMATH_MATRIX_E_NONFINITE;
    }
    if (det == 0.0) {
        return CMATH_MATRIX_E_SINGULAR;
    }
    const cmath_matrix inverse{s.m22 / det, -(s.m12) / det, -(s.m21) / det, s.m11 / det};
    // A determinant in the subnormal range can overflow the quotients.
    if (!std::isfinite(inverse.m11) || !std::isfinite(inverse.m12) ||
        !std::isfinite(inverse.m21) || !std::isfinite(inverse.m22)) {
        return CMATH_MATRIX_E_NONFINITE;
    }
    *self = inverse;
    return CMATH_MATRIX_OK;
}

int32_t cmath_matrix_mapPoint(const cmath_matrix* self, const cmath_vect* point, cmath_vect* out) {
    if (self == nullptr || point == nullptr || out == nullptr) {
        return CMATH_MATRIX_E_NULL;
    }
    const cmath_vect p = *point;  // out may alias point
    const double x = self->m11 * p.x + self->m12 * p.y;
    const double y = self->m21 * p.x + self->m22 * p.y;
    out->x = x;
    out->y = y;
    return CMATH_MATRIX_OK;
}

}  // extern "C"
