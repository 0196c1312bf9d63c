// Companion recognition: exact comparisons only, so a matrix that merely is
// close to companion form keeps the dense path.
//
// Special cases:
//   n < 2              not taken (nothing to iterate)
//   -0.0               counts as zero, as it does for the dense path's
//                      isolation of eigenvalues
//   all of the last    every eigenvalue 0; the coupled part is empty, so the
//   column zero        dense path (which knows that case) keeps it
//   cost               n^2 comparisons at most, only for n from
//                      kStructuredFrom on; a general matrix usually fails
//                      in its first row
#include "companion_detection.hpp"

#include <cmath>
#include <cstdint>

namespace zulmthc {

CompanionForm companionForm(const cmath_nmmatrix& m) {
    CompanionForm form;
    const int32_t n = m.rows;
    if (n < 2 || m.cols != n) {
        return form;
    }
    for (int32_t i = 0; i < n; ++i) {
        const double* row = m.row[i];
        for (int32_t j = 0; j + 1 < n; ++j) {
            if (row[j] != (j + 1 == i ? 1.0 : 0.0)) {
                return form;
            }
        }
    }
    form.companion = true;
    while (form.zeroRoots < n && m.row[form.zeroRoots][n - 1] == 0.0) {
        ++form.zeroRoots;
    }
    form.inRange = true;
    for (int32_t i = 0; i < n; ++i) {
        if (!(std::fabs(m.row[i][n - 1]) < kStructuredLargest)) {
            form.inRange = false;
        }
    }
    return form;
}

bool takesStructuredPath(const CompanionForm& form, Index n) {
    return form.companion && form.inRange && n - form.zeroRoots >= kStructuredFrom;
}

}  // namespace zulmthc
