// One method's eigenvalues of a companion matrix as the check sees them,
// and the choices between two of them that the order of the repairs in
// nmmatrix_eigenvalues.cpp makes.
#ifndef ZULMTHC_COMPANION_RESULT_HPP
#define ZULMTHC_COMPANION_RESULT_HPP

#include <cmath>
#include <cstdint>
#include <limits>

#include "zulmthc142_x64.h"

namespace zulmthc {

// The eigenvalues of one method and their worst backward error (infinite
// where it could not be measured); without values, `status` says why.
struct Result {
    double* re = nullptr;
    double* im = nullptr;
    double worst = std::numeric_limits<double>::infinity();
    int32_t status = CMATH_NMMATRIX_OK;
    bool valid = false;
};

inline bool hasValues(const Result& r) { return r.valid; }

// The result with the smaller worst backward error, `kept` on a tie; the
// one with values when the other has none.
inline const Result& better(const Result& kept, const Result& rival) {
    return !hasValues(kept) || (hasValues(rival) && rival.worst < kept.worst) ? rival : kept;
}

// A repair's result in place of `kept`, which fails the bound: a rival
// within the bound always; otherwise only when it is clearly better, at
// most half the worst backward error, and never where that of `kept` could
// not be measured (infinite). Where every method fails (a column whose
// polynomial double can hardly evaluate, elements near the underflow
// threshold) the errors are all about 1 and their order is noise: the
// first method's result then stands, and which repair is refined next does
// not follow that noise.
inline const Result& repaired(const Result& kept, const Result& rival, double bound) {
    if (!hasValues(kept) || !hasValues(rival)) {
        return hasValues(kept) ? kept : rival;
    }
    if (rival.worst <= bound) {
        return rival;
    }
    if (std::isinf(kept.worst)) {
        return kept;
    }
    return rival.worst < 0.5 * kept.worst ? rival : kept;
}

// Whether the check measured `r` and found it wrong: a finite worst
// backward error above the bound, on a column whose elements the check
// can measure (CompanionForm::measured). An infinite or NaN one (terms
// below the normal range, sums beyond the range) is no measure, and such a
// result is written unchecked, as documented.
inline bool measuredWrong(const Result& r, double bound, bool measured) {
    return measured && hasValues(r) && std::isfinite(r.worst) && r.worst > bound;
}

}  // namespace zulmthc

#endif
