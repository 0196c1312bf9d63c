// The least-squares fits of degree 2 and 3 in a centred, scaled variable, by
// QR of its Vandermonde columns: the repair of the fits whose normal
// equations in powers of x lose the fit.
//
// The variable is t = (x - centre) / 2^xExponent, with the centre the
// midpoint of the smallest and largest x and 2^xExponent the power of two
// just above half their range, so that |t| <= 1 and the scaling is exact;
// the y values are scaled by 2^-yExponent, exactly too, so that the largest
// magnitude is in [1, 2). The columns 1, t, t^2, t^3 are then all of size
// one, and the triangular factor R of their QR factorisation, with Q^T y,
// is built one point at a time by Givens rotations: the condition of the
// problem enters once, not squared as in the normal equations, and nothing
// is allocated per point.
//
// The columns come lowest power first, so the leading 3 x 3 block of R and
// the first three entries of Q^T y are the factorisation of the parabola's
// columns: one factorisation serves both degrees.
#ifndef ZULMTHV_FIT_CENTRED_QR_HPP
#define ZULMTHV_FIT_CENTRED_QR_HPP

#include <cstdint>

#include "frame/siblings.hpp"

namespace zulmthv::fit {

// Multiplication by 2^exponent as two multiplications by powers of two of
// half the exponent each: both factors are normal doubles for any exponent
// of the range, the intermediate lies between the value and the result, so
// the product is exact whenever the result is a normal double.
struct PowerOfTwo {
    int exponent = 0;
    double first = 1.0;
    double second = 1.0;

    double times(double value) const noexcept { return (value * first) * second; }
};

PowerOfTwo powerOfTwo(int exponent) noexcept;

struct CentredFrame {
    double centre = 0.0;
    int xExponent = 0;  // t = (x - centre) * 2^-xExponent
    int yExponent = 0;  // the fit is made to y * 2^-yExponent
    PowerOfTwo toT;     // 2^-xExponent
    PowerOfTwo toScaledY;  // 2^-yExponent
    PowerOfTwo toY;     // 2^yExponent
};

struct CentredQr {
    CentredFrame frame;
    // r[i][j], j >= i: the triangular factor; columns 1, t, t^2, t^3.
    double r[4][4] = {};
    double qty[4] = {};  // the first four entries of Q^T y
    // The sum of squares of the rest of Q^T y: the cubic's residual, in the
    // scaled y.
    double residualSquares = 0.0;
    // How many leading columns are numerically independent: the number of
    // distinct x values, up to 4 (0 without a point). A column counts as
    // dependent on those before it when its part orthogonal to them, |r[k][k]|,
    // is at most count * eps times its norm: the relative tolerance of
    // numpy.polyfit's rank test, put to each new column in turn.
    int rank = 0;
};

// Factors the points[0 .. count - 1] in two passes (the range of x and of
// |y|, then the rotations). Returns false, with `qr` unspecified, when a
// coordinate is NaN or infinite; a count of 0 or less reads no point and
// gives rank 0, a single distinct x rank 1 without a factorisation.
bool factorCentred(const cmath_vect* points, std::int32_t count, CentredQr& qr) noexcept;

// The coefficients, lowest power of t first, of the least-squares fit of
// `degree` (2 or 3) to the scaled y values; qr.rank must exceed `degree`.
// Entries above `degree` are set to 0.
void solveCentred(const CentredQr& qr, int degree, double inT[4]) noexcept;

// How far the values of the fit of `degree` may be from the exact
// least-squares values through the rounding of the factorisation itself, in
// y's own units: eps cond(R) times the residual's norm, the term by which a
// least-squares fit's sensitivity exceeds that of a linear system.
double centredUncertainty(const CentredQr& qr, int degree) noexcept;

// The fit's value at x, in y's own units, from the coefficients in t.
double centredValue(const CentredFrame& frame, const double inT[4], double x) noexcept;

}  // namespace zulmthv::fit

#endif
