// Companion recognition: exact comparisons only, so a matrix that merely is
// close to companion form keeps the dense path.
//
// Special cases:
//   n < 2              not taken (nothing to iterate)
//   -0.0               counts as zero, as it does for the dense path's
//                      isolation of eigenvalues
//   all of the last    every eigenvalue 0; the coupled part is empty, so the
//   column zero        dense path (which knows that case) keeps it
//   cost               n^2 comparisons at most, for every n from
//                      kPolishFromOrder on (every companion matrix has its
//                      result checked); a general matrix usually fails in
//                      its first row
//   spread             over the nonzero elements of the last column only
//                      (the zero roots at its top are exact)
#include "recognition/companion_detection.hpp"

#include <cmath>
#include <cstdint>

#include "shared/min_max.hpp"

namespace zulmthc {

namespace {

// Largest and smallest nonzero magnitude of the last column below
// kStructuredLargest; false when an element reaches it.
bool lastColumnRange(const cmath_nmmatrix& m, double* largest, double* smallest) {
    const int32_t n = m.rows;
    bool inRange = true;
    *largest = 0.0;
    *smallest = kStructuredLargest;
    for (int32_t i = 0; i < n; ++i) {
        const double magnitude = std::fabs(m.row[i][n - 1]);
        if (!(magnitude < kStructuredLargest)) {
            inRange = false;
        } else if (magnitude != 0.0) {
            // Not NaN here (the comparison above failed for it), so the
            // plain maximum and minimum, without the library calls.
            *largest = larger(*largest, magnitude);
            *smallest = smaller(*smallest, magnitude);
        }
    }
    return inRange;
}

// No overflow: smallest < 2^400.
bool spreads(double largest, double smallest) {
    return largest > 0.0 && largest >= smallest * kSpreadFrom;
}

}  // namespace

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
    double largest = 0.0;
    double smallest = 0.0;
    form.inRange = lastColumnRange(m, &largest, &smallest);
    form.spread = spreads(largest, smallest);
    form.measured = form.inRange && smallest >= kMeasuredSmallest;
    return form;
}

bool takesStructuredPath(const CompanionForm& form, Index n) {
    return form.companion && form.inRange && n - form.zeroRoots >= kStructuredFrom;
}

bool isChecked(const CompanionForm& form, Index n) {
    return form.companion && n - form.zeroRoots >= 1;
}

bool polishesDenseResult(const CompanionForm& form, Index n) {
    return form.companion && form.inRange && form.spread &&
           n - form.zeroRoots >= kPolishFromOrder && n - form.zeroRoots < kStructuredFrom;
}

}  // namespace zulmthc
