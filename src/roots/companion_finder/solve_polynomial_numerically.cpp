// cmath_solvePolynomialNumerically: roots of c0 + c1*x + ... + cN*x^N as the
// eigenvalues of a scaled companion matrix.
//
// Special cases:
//   fewer than two coefficients  no root; the status of the coefficient fetch
//   zero leading coefficients    0.0 and -0.0 alike: the whole run of them is
//                                dropped at once, by one copy shrunk to the
//                                last non-zero coefficient and one recursive
//                                call on it; when every coefficient above c0
//                                is zero, the copy keeps c0 alone and yields
//                                no root. (0, 0, 0) and (5, 0, 0) are thus
//                                successes without roots, and trailing zeros
//                                in any number cost one copy and one level
//   NaN leading coefficient      not zero, so not dropped (see NaN below)
//   degree 1                     the root (-c0) / c1, appended; no matrix
//   only cN non-zero             no line for the scale, s = 1.0: the matrix
//                                is the nilpotent shift and N roots 0.0 come
//                                back (x^2 gives 0, 0)
//   NaN coefficient              s and so the matrix are NaN; the eigenvalue
//                                call refuses a non-finite matrix: its
//                                status, and the output stays empty
//   infinite coefficient         the same whenever another coefficient is
//                                non-zero (the scale meets inf - inf); an
//                                infinite leading coefficient alone gives a
//                                last column of zeros and N roots 0.0
//   s^(k-N) out of range         where pow's result or the product with
//                                -c[k] overflows, underflows to zero or
//                                below the normal range, the element is
//                                formed again in split exponents
//                                (roots/companion_finder/column.cpp), so that
//                                it is right wherever it is representable:
//                                1e200 + 1e-200 x^N has roots, not N zeros; a
//                                zero c[k] beside an infinite power gives
//                                the zero it gives beside a finite one, not
//                                NaN. Every element formed in range keeps
//                                its bits
//   eigenvalue call fails        the output is emptied (its lists may be
//                                partly written); the call's status
//
// The scale x = s*z (roots/companion_finder/scale.hpp) makes the coefficients
// of the polynomial in z comparable in size before the eigenvalue call; the
// roots z are multiplied by s in place afterwards. The last column is formed
// as (pow(s, k - N) * (-c[k])) / c[N], in that order, which fixes the last
// bits of the roots. Whatever the eigenvalue call reports as roots (it reports
// the real eigenvalues, in its own order) is scaled and kept: no filtering
// here.
//
// Cleanup: the copy of the zero-leading path is record 0; on the main path
// the matrix is record 0 and the eigenvalue call's second vector record 1.
// Both are locals of this call, released by one run of the cleanup list at
// the single way out.
#include <cmath>
#include <cstdint>

#include "frame/cleanup_list.hpp"
#include "frame/siblings.hpp"
#include "frame/status.hpp"
#include "roots/companion_finder/column.hpp"
#include "roots/companion_finder/low_degree_repair.hpp"
#include "roots/companion_finder/scale.hpp"

namespace {

using zulmthv::failed;
using zulmthv::Status;
using Cleanup = zulmthv::CleanupList<2>;

// The number of coefficients that remain once the whole run of zero leading
// coefficients has been dropped from c[0] ... c[count - 1], whose last one is
// zero. c[0] is never dropped, so the result is at least 1; a result of 1
// leaves nothing to solve.
std::int32_t lengthWithoutZeroLead(const double* c, std::int32_t count) noexcept {
    std::int32_t length = count - 1;
    while (length > 1 && c[length - 1] == 0.0) {
        --length;
    }
    return length;
}

Status dropZeroLead(const cstd_vectord* coefficients, const double* c, std::int32_t count,
                    cstd_vectord* roots, Cleanup& cleanup, cstd_vectord& copy) noexcept {
    const std::int32_t length = lengthWithoutZeroLead(c, count);
    Status status = cstd_vectord_constructCopy(&copy, coefficients);
    if (failed(status)) {
        return status;
    }
    cleanup.add(&copy, cstd_vectord_destruct);
    status = cstd_vectord_resize(&copy, length);
    if (failed(status)) {
        return status;
    }
    // The copy's leading coefficient is non-zero now, or it has one element
    // left: the recursion ends at the next level.
    return cmath_solvePolynomialNumerically(&copy, roots);
}

// Ones below the diagonal, the scaled and normalised coefficients in the last
// column; every other element keeps the 0.0 it was constructed with. An
// element whose power or product left the range of double is formed again
// in split exponents (companion::columnElement).
void writeCompanion(const cmath_nmmatrix& matrix, const double* c, std::int32_t degree,
                    double s) noexcept {
    double* const* row = matrix.row;
    for (std::int32_t i = 0; i + 1 < degree; ++i) {
        row[i + 1][i] = 1.0;
    }
    for (std::int32_t k = 0; k < degree; ++k) {
        const double power = std::pow(s, static_cast<double>(k - degree));
        const double product = power * (-c[k]);
        const double element = product / c[degree];
        row[k][degree - 1] = zulmthv::companion::formedInRange(power, product, element, c[k])
                                 ? element
                                 : zulmthv::companion::columnElement(s, k - degree, c[k], c[degree]);
    }
}

// Degree four or less with a root above the bound: the real roots by
// isolation in place of the eigenvalues, where they all meet it and are no
// fewer (roots/companion_finder/low_degree_repair.hpp); the vector resized and
// fetched again, and the status that of the last fetch.
[[gnu::noinline, gnu::cold]] Status isolatedInto(const double* c, std::int32_t degree,
                                                 std::int32_t reported, cstd_vectord* roots,
                                                 Status status) noexcept {
    double isolated[zulmthv::companion::kIsolatedUpToDegree];
    const std::int32_t count = zulmthv::companion::isolatedRealRoots(c, degree, isolated);
    // Fewer roots than reported: a complex pair the eigenvalue call counts
    // as real by its rule (|Im z| <= 1e-5 |z|); those stay as documented.
    if (count < reported) {
        return status;
    }
    status = cstd_vectord_resize(roots, count);
    if (failed(status)) {
        return status;
    }
    double* z = nullptr;
    std::int32_t found = 0;
    status = cstd_vectord_getBeginSize(roots, &z, &found);
    if (failed(status)) {
        return status;
    }
    for (std::int32_t j = 0; j < found && j < count; ++j) {
        z[j] = isolated[j];
    }
    return status;
}

Status solveCompanion(const double* c, std::int32_t degree, cstd_vectord* roots,
                      Cleanup& cleanup, cmath_nmmatrix& matrix, cstd_vectord& second) noexcept {
    double s = 1.0;
    Status status = zulmthv::companion::scale(c, degree, &s);
    if (failed(status)) {
        return status;
    }

    status = cmath_nmmatrix_constructRowsColsVal(&matrix, degree, degree, 0.0);
    if (failed(status)) {
        return status;
    }
    cleanup.add(&matrix, cmath_nmmatrix_destruct);
    writeCompanion(matrix, c, degree, s);

    status = cstd_vectord_construct(&second, 0);
    if (failed(status)) {
        return status;
    }
    cleanup.add(&second, cstd_vectord_destruct);

    status = cmath_nmmatrix_eigenvalues(&matrix, 0, roots, &second);
    if (failed(status)) {
        // The matrix library may have written some of its lists before it
        // failed (a vector that could not grow): eigenvalues not yet scaled
        // are no roots. The output is emptied, as after every other failure
        // before the final fetch; the status stays the eigenvalue call's.
        static_cast<void>(cstd_vectord_resize(roots, 0));
        return status;
    }

    double* z = nullptr;
    std::int32_t found = 0;
    status = cstd_vectord_getBeginSize(roots, &z, &found);
    if (failed(status)) {
        return status;
    }
    for (std::int32_t j = 0; j < found; ++j) {
        z[j] = s * z[j];
    }
    if (degree <= zulmthv::companion::kIsolatedUpToDegree &&
        !zulmthv::companion::allWithinBound(c, degree, z, found)) [[unlikely]] {
        return isolatedInto(c, degree, found, roots, status);
    }
    return status;
}

Status solve(const cstd_vectord* coefficients, cstd_vectord* roots, Cleanup& cleanup,
             cstd_vectord& copy, cmath_nmmatrix& matrix, cstd_vectord& second) noexcept {
    Status status = cstd_vectord_resize(roots, 0);
    if (failed(status)) {
        return status;
    }
    const double* c = nullptr;
    std::int32_t count = 0;
    status = cstd_vectord_getBeginSizeConst(coefficients, &c, &count);
    if (failed(status) || count < 2) {
        return status;
    }
    // -0.0 == 0.0 holds and NaN == 0.0 does not.
    if (c[count - 1] == 0.0) {
        return dropZeroLead(coefficients, c, count, roots, cleanup, copy);
    }
    if (count == 2) {
        const double root = (-c[0]) / c[1];
        return cstd_vectord_pushBack(roots, &root);
    }
    return solveCompanion(c, count - 1, roots, cleanup, matrix, second);
}

}  // namespace

extern "C" std::int32_t cmath_solvePolynomialNumerically(const cstd_vectord* coefficients,
                                                         cstd_vectord* roots) {
    Cleanup cleanup;
    cstd_vectord copy;
    cmath_nmmatrix matrix;
    cstd_vectord second;
    Status status = solve(coefficients, roots, cleanup, copy, matrix, second);
    return cleanup.run(status);
}
