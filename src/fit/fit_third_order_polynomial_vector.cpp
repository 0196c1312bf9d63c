// cmath_fitThirdOrderPolynomialVector: the third-order fit for the points of a
// vector.
//
// Special cases:
//   failing vector fetch   its status, unchanged; nothing written
//   empty vector           no point: what the array form gives for count 0
//
// The array form is given the vector's own storage, so the two forms return
// the same status and the same bits for the same points; the fetch's success
// status is replaced by the array form's.
#include <cstdint>

#include "frame/siblings.hpp"
#include "frame/status.hpp"

extern "C" std::int32_t cmath_fitThirdOrderPolynomialVector(
    const cstd_vector_cmath_vect* pointVector, double* a3, double* a2, double* a1, double* a0) {
    const cmath_vect* points = nullptr;
    std::int32_t count = 0;
    const zulmthv::Status status =
        cstd_vector_cmath_vect_getBeginSizeConst(pointVector, &points, &count);
    if (zulmthv::failed(status)) {
        return status;
    }
    return cmath_fitThirdOrderPolynomial(points, count, a3, a2, a1, a0);
}
