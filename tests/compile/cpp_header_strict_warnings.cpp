// A consumer's translation unit for the C++ header, compiled (not run) with
// -Wconversion, -Wsign-conversion, -Wfloat-equal and more as errors, the
// header's directories given with -I so that nothing of it is a system
// header: every function of the header is used once here, so that each
// template and inline body is compiled in a consumer's terms.
#include <complex>
#include <cstdio>
#include <span>
#include <vector>

#include "zulmthv142_x64.hpp"

// Calls the header's solvers, fits, matrix, root refinement and certification functions on small
// problems with known answers, and adds 0 or 1 to a running total for each result it tests. Sizes
// and counts are added to the same total, so the return value keeps results in use and is not a
// pure count of failures. The values are shared on the way down: c, p and owned describe one
// cubic, and roots, filled midway, is enclosed later. Most optional results are tested before they
// are dereferenced.
int use_every_function() {
    const std::vector<double> c{-6.0, 11.0, -6.0, 1.0};  // constant term first
    const zul::PolynomialView p = zul::lowest_first(c);
    // Written highest power first, this is the same cubic as c, (x - 1)(x - 2)(x - 3), so calls on
    // either have the roots 1, 2 and 3.
    const zul::Polynomial owned{1.0, -6.0, 11.0, -6.0};
    int failures = 0;
    failures += zul::solve_quadratic(1.0, -3.0, 2.0) ? 0 : 1;
    failures += zul::solve_cubic(1.0, -6.0, 11.0, -6.0) ? 0 : 1;
    failures += zul::solve_quartic(1.0, -10.0, 35.0, -50.0, 24.0) ? 0 : 1;
    failures += zul::solve_max_degree_quartic(1.0, -10.0, 35.0, -50.0, 24.0) ? 0 : 1;
    auto workspace = zul::DoubleVector::create();
    if (workspace) {
        // These overloads take a vector from the caller, and the same one serves all three calls
        // in turn.
        failures += zul::solve_cubic(1.0, -6.0, 11.0, -6.0, *workspace) ? 0 : 1;
        failures += zul::solve_quartic(1.0, -10.0, 35.0, -50.0, 24.0, *workspace) ? 0 : 1;
        failures += zul::solve_max_degree_quartic(1.0, -10.0, 35.0, -50.0, 24.0, *workspace) ? 0 : 1;
        failures += workspace->push_back(1.0) ? 0 : 1;
        failures += workspace->resize(2) ? 0 : 1;
        failures += workspace->size().value_or(0);
        failures += workspace->to_vector() ? 0 : 1;
    }
    auto numeric = zul::solve_polynomial_numerically(p);
    failures += zul::solve(owned) ? 0 : 1;
    failures += zul::solve(zul::highest_first(owned.coefficients())) ? 0 : 1;
    failures += numeric ? 0 : 1;
    failures += zul::solve_for_y_equals_x_plus_xxxk_minus_c(2.0, 1.0) ? 0 : 1;

    // Four points with different x determine a cubic exactly, here 2x^3 - x + 1.
    const std::vector<cmath_vect> points{{-1.0, 0.0}, {0.0, 1.0}, {1.0, 2.0}, {2.0, 15.0}};
    failures += zul::fit_third_order_polynomial(points) ? 0 : 1;
    auto point_vector = zul::PointVector::from(points);
    if (point_vector) {
        failures += zul::fit_third_order_polynomial(*point_vector) ? 0 : 1;
        failures += point_vector->push_back({3.0, 4.0}) ? 0 : 1;
        failures += point_vector->size().value_or(0);
        failures += point_vector->to_vector() ? 0 : 1;
    }
    failures += zul::PointVector::create(1) ? 0 : 1;

    auto a = zul::Matrix::create(2, 2, 1.0);
    auto b = zul::Matrix::create(2, 1, 1.0);
    if (a && b) {
        (*a)(0, 1) = 0.0;
        // Filled with ones alone the matrix would be singular. With entry (0, 1) set to zero it
        // has determinant 1, so the system has a solution.
        failures += zul::solve(*a, *b) ? 0 : 1;
        failures += zul::eigenvalues(*a) ? 0 : 1;
        failures += a->shape().value_or(zul::Matrix::Shape{0, 0}) == zul::Matrix::Shape{2, 2} ? 0 : 1;
        failures += a->resize(3, 3) ? 0 : 1;
    }
    failures += zul::Matrix::empty() ? 0 : 1;

    const std::vector<double> fx{0.0, 1.0, 2.0, 3.0};
    const std::vector<double> fy{1.0, 0.0, 3.0, 2.0};
    auto fit = zul::polyfit(fx, fy, 2);
    // A quadratic has three coefficients and the four x values are distinct, so full rank is 3.
    failures += fit && fit->rank == 3 ? 0 : 1;
    failures += zul::polyfit(fx, fy, 1, std::vector<double>{1.0, 2.0, 1.0, 2.0}) ? 0 : 1;

    zul::Roots roots;
    failures += roots.push_back(1.0) && roots == roots ? 0 : 1;
    failures += static_cast<int>(roots.size());

    const zul::Evaluation e = zul::evaluate(p, 4.0).value_or(zul::Evaluation{0.0, 0.0});
    // The start 3.1 is close to the root 3 of the cubic.
    const zul::Refinement r = zul::refine_root(p, 3.1);
    const zul::ComplexRefinement cr = zul::refine_complex_root(p, std::complex<double>(1.0, 1.0));
    failures += cr.steps >= 0 ? 0 : 1;
    auto certified = zul::certified_roots(p);
    failures += certified && certified->proven ? 0 : 1;
    failures += static_cast<int>(certified ? certified->isolated_count() : 0);
    auto enclosure = zul::enclose_real_root(owned, 3.0);
    failures += enclosure ? 0 : 1;
    // The list holds only the 1.0 pushed above, which is an exact root of p.
    const zul::RootEnclosures all_enclosed = zul::enclose_real_roots(p, roots);
    failures += all_enclosed.all_proven() ? 0 : 1;
    const zul::ComplexEvaluation ce = *zul::evaluate(owned, std::complex<double>(1.0, 1.0));
    // The caller provides the storage, so it is sized from the polynomial before the roots are
    // written into it.
    std::vector<std::complex<double>> room(zul::complex_root_count(p));
    failures += zul::complex_roots(p, room) ? 0 : 1;
    auto all = zul::complex_roots(owned);
    failures += all ? 0 : 1;
    // Printing these values uses them, which keeps unused-variable warnings away.
    std::printf("%g %g %g %g %s\n", e.value, r.root, ce.value.real(),
                zul::backward_error(p, std::complex<double>(2.0, 0.0)).value_or(1.0),
                zul::Error{CMATH_E_SINGULAR}.name().data());
    try {
        // With a and b both zero the equation reads 1 = 0 and has no solution, so asking for the
        // value is expected to throw, and the handler checks for a negative status.
        zul::solve_quadratic(0.0, 0.0, 1.0).value();
    } catch (const zul::BadResultAccess& error) {
        failures += error.error().status < 0 ? 0 : 1;
    }
    // The accurate mode.
    failures += zul::accurate::solve_quadratic(1.0, -3.0, 2.0) ? 0 : 1;
    failures += zul::accurate::solve_cubic(1.0, -6.0, 11.0, -6.0) ? 0 : 1;
    const zul::Result<zul::accurate::Roots> accurate = zul::accurate::solve_quartic(1.0, -10.0, 35.0, -50.0, 24.0);
    if (accurate) {
        // The roots are 1, 2, 3 and 4, each simple, so every multiplicity is 1 and both counts are
        // 4. The test of the first value below 1.5 expects the smallest root to come first.
        for (const zul::accurate::Root& root : *accurate) failures += root.multiplicity == 1 ? 0 : 1;
        failures += accurate->count() == 4 && accurate->size() == 4 && !accurate->empty() ? 0 : 1;
        failures += (*accurate)[0].value < 1.5 ? 0 : 1;
    }
    failures += zul::accurate::solve(zul::highest_first(c)) ? 0 : 1;
    return failures;
}
