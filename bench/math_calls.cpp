// Which math functions the closed-form solvers call, input by input.
//
// Each function below walks the formulas of one solver in their fixed order
// of operations, only as far as needed to decide the case and to form the
// arguments of sqrt, cbrt, pow, acos and cos. The arithmetic between the calls
// is not part of the lower bound: only the recorded calls are replayed.
#include "math_calls.hpp"

#include <algorithm>
#include <cmath>

namespace zulbench {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kThird = 0.3333333333333333;

double sqrtOf(double v, MathCalls& calls) {
    calls.sqrtArgs.push_back(v);
    return std::sqrt(v);
}

double acosOf(double v, MathCalls& calls) {
    calls.acosArgs.push_back(v);
    return std::acos(v);
}

double cosOf(double v, MathCalls& calls) {
    calls.cosArgs.push_back(v);
    return std::cos(v);
}

double cubeRootOf(double v, MathCalls& calls) {
    calls.powArgs.push_back(std::fabs(v));
    return std::pow(std::fabs(v), kThird) * (v < 0.0 ? -1.0 : 1.0);
}

// The cubic's case, its calls, and its real roots in the order of the
// solver's slots; returns the number of values (3 or 1).
int cubicRoots(double a, double b, double c, std::array<double, 3>& roots, CubicCase& which,
               MathCalls& calls) {
    const double q = (a * a - b * 3.0) / 9.0;
    const double q3 = (q * q) * q;
    const double r = ((a + a) * a * a - (a * 9.0) * b + c * 27.0) / 54.0;
    const double r2 = r * r;
    const double d = q3 - r2;
    const double tol = std::fabs(r2 + q3) * 1e-14;
    if (d > tol) {
        const double theta = acosOf(r / sqrtOf(q3, calls), calls);
        const double m = sqrtOf(q, calls) * -2.0;
        roots = {cosOf(theta / 3.0, calls) * m - a / 3.0,
                 cosOf((theta + kTwoPi) / 3.0, calls) * m - a / 3.0,
                 cosOf((theta - kTwoPi) / 3.0, calls) * m - a / 3.0};
        which = CubicCase::ThreeRoots;
        return 3;
    }
    if (d < -tol) {
        const double s = sqrtOf(-d, calls);
        roots[0] = cubeRootOf(-r - s, calls) + cubeRootOf(s - r, calls) - a / 3.0;
        which = CubicCase::OneRoot;
        return 1;
    }
    const double root = cubeRootOf(r, calls);
    roots = {root * -2.0 - a / 3.0, root - a / 3.0, root - a / 3.0};
    which = CubicCase::Repeated;
    return 3;
}

}  // namespace

// Three distinct roots: sqrt(Q3), acos, sqrt(Q), three cos. One root:
// sqrt(-D) and two cube roots by pow. Repeated root: one cube root by pow.
CubicCase cubicCalls(double a, double b, double c, MathCalls& calls) {
    std::array<double, 3> roots{};
    CubicCase which = CubicCase::Repeated;
    cubicRoots(a, b, c, roots, which, calls);
    return which;
}

// One sqrt, and only when the discriminant is not negative.
QuadraticCase quadraticCalls(const QuadraticCoefficients& q, MathCalls& calls) {
    if (q.a == 0.0) {
        return QuadraticCase::Linear;
    }
    const double ac4 = (4.0 * q.a) * q.c;
    const double bb = q.b * q.b;
    const double discriminant = bb - ac4;
    const double magnitude = std::fabs(ac4) > bb ? std::fabs(ac4) : bb;
    const double tolerance = (magnitude * -100.0) * 2.220446049250313e-16;
    if (tolerance > discriminant) {
        return QuadraticCase::NoRoot;
    }
    if (discriminant < 0.0) {
        return QuadraticCase::DoubleRoot;
    }
    return sqrtOf(discriminant, calls) != 0.0 ? QuadraticCase::TwoRoots
                                              : QuadraticCase::DoubleRoot;
}

namespace {

// The real roots of the resolvent cubic, largest first.
int resolventRoots(double a3, double b3, double c3, std::array<double, 3>& ys, MathCalls& calls) {
    CubicCase which = CubicCase::Repeated;
    const int count = cubicRoots(a3, b3, c3, ys, which, calls);
    // Insertion sort, largest first; std::sort on a part of a fixed array
    // trips GCC's bounds analysis.
    for (std::size_t i = 1; i < static_cast<std::size_t>(count); ++i) {
        const double value = ys[i];
        std::size_t j = i;
        for (; j > 0 && ys[j - 1] < value; --j) {
            ys[j] = ys[j - 1];
        }
        ys[j] = value;
    }
    return count;
}

}  // namespace

// The resolvent cubic's calls, then for each resolvent root tried: sqrt(R2)
// when R2 > 0, two sqrt(u) in the vanishing-R case, and one sqrt for each
// accepted quadratic factor; or the two nested sqrt of the biquadratic exit.
int quarticCalls(double a, double b, double c, double d, MathCalls& calls) {
    std::array<double, 3> ys{};
    const int count = resolventRoots(-b, a * c - d * 4.0, (b * 4.0 - a * a) * d - c * c, ys, calls);
    const double q = (a * a) * 0.25 - b;
    const double s0 = ((a * a) * 3.0) * 0.25 - (b + b);
    for (int i = 0; i < count; ++i) {
        const double y = ys[static_cast<std::size_t>(i)];
        const double r2 = y + q;
        const double eps1 = std::fabs(q - y) * 1e-14;
        if (r2 < -eps1) {
            continue;
        }
        const double r = r2 > 0.0 ? sqrtOf(r2, calls) : 0.0;
        const double s = s0 - std::fabs(r2);
        double t = 0.0;
        if (r2 < eps1) {
            const double u = y * y - d * 4.0;
            const double eps2 = std::fabs(d * 4.0 + y * y) * 1e-14;
            if (u < -eps2) {
                continue;
            }
            if (u > 0.0) {
                t = sqrtOf(u, calls) + sqrtOf(u, calls);
            }
        } else if (r == 0.0) {
            const double eps3 = std::fabs(d) * 1e-14;
            if (std::fabs(a) < eps3 && std::fabs(b) < eps3 && std::fabs(c) < eps3 && d < 0.0) {
                sqrtOf(sqrtOf(-d, calls), calls);
                return 2;
            }
        } else {
            t = ((a * 4.0) * b - c * 8.0 - (a * a) * a) / (r * 4.0);
        }
        const double d2 = s + t;
        const double e2 = s - t;
        int roots = 0;
        if (d2 > -std::fabs(e2) * 1e-14) {
            if (d2 >= 0.0) {
                sqrtOf(d2, calls);
            }
            roots += 2;
        }
        if (e2 > -std::fabs(d2) * 1e-14) {
            if (e2 >= 0.0) {
                sqrtOf(e2, calls);
            }
            roots += 2;
        }
        if (roots > 0) {
            return roots;
        }
    }
    return 0;
}

// Cardano form: one sqrt and one cbrt. Trigonometric form: sqrt((t*t)*t),
// acos, cos and sqrt(t). Beyond the trigonometric form: sqrt((t*t)*t) and the
// one-root calls of the cubic solver.
LinearTermCubicCase linearTermCubicCalls(const LinearTermCubicCoefficients& e, MathCalls& calls) {
    const double c = e.c;
    const double k = e.k;
    if (k == 0.0) {
        return LinearTermCubicCase::Zero;
    }
    if (k > 0.0) {
        const double invk = 1.0 / k;
        const double d = ((c * k) * (c * 27.0) + 4.0) * invk;
        const double m = d > 0.0 ? d : 0.0;
        calls.cbrtArgs.push_back((sqrtOf(m, calls) * 20.784609690826528 + c * 108.0) * k * k);
        return LinearTermCubicCase::Cardano;
    }
    const double t = -kThird / k;
    const double r = ((-0.5 / k) * c) / sqrtOf((t * t) * t, calls);
    if (!(r >= -1.000001 && r <= 1.000001)) {
        const double invk = 1.0 / k;
        cubicCalls(0.0, invk, -(invk * c), calls);
        return LinearTermCubicCase::CubicSolver;
    }
    const double rc = std::max(std::min(r, 1.0), -1.0);
    cosOf((acosOf(rc, calls) - kTwoPi) * kThird, calls);
    sqrtOf(t, calls);
    return LinearTermCubicCase::Trigonometric;
}

StreamCalls streamCalls(const std::vector<QuadraticCoefficients>& stream) {
    StreamCalls result;
    for (const QuadraticCoefficients& q : stream) {
        ++result.caseCounts[static_cast<std::size_t>(quadraticCalls(q, result.calls))];
    }
    return result;
}

StreamCalls streamCalls(const std::vector<CubicCoefficients>& stream) {
    StreamCalls result;
    for (const CubicCoefficients& q : stream) {
        ++result.caseCounts[static_cast<std::size_t>(cubicCalls(q.a, q.b, q.c, result.calls))];
    }
    return result;
}

StreamCalls streamCalls(const std::vector<QuarticCoefficients>& stream, bool divided) {
    StreamCalls result;
    for (const QuarticCoefficients& q : stream) {
        const std::array<double, 5>& g = q.general;
        const int roots = divided ? quarticCalls(g[1] / g[0], g[2] / g[0], g[3] / g[0],
                                                 g[4] / g[0], result.calls)
                                  : quarticCalls(q.a, q.b, q.c, q.d, result.calls);
        ++result.caseCounts[static_cast<std::size_t>(roots / 2)];
    }
    return result;
}

StreamCalls streamCalls(const std::vector<LinearTermCubicCoefficients>& stream) {
    StreamCalls result;
    for (const LinearTermCubicCoefficients& e : stream) {
        ++result.caseCounts[static_cast<std::size_t>(linearTermCubicCalls(e, result.calls))];
    }
    return result;
}

}  // namespace zulbench
