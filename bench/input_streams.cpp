// Generation of the benchmark inputs from random roots.
//
// Each stream has its own fixed seed, so runs and machines see the same
// inputs. Coefficients are expanded from the roots; where a stream needs a
// repeated root to stay exactly repeated after rounding, the roots lie on a
// grid of 1/8 and the leading coefficients are powers of two, which keeps every
// product exact.
#include "input_streams.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>

namespace zulbench {

namespace {

using Engine = std::mt19937_64;

// The distribution is made anew for each draw, so no state lives outside the engine and a stream
// depends only on its seed and the order of its draws. Reordering draws changes every later input.
double uniform(Engine& engine, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(engine);
}

double root(Engine& engine) { return uniform(engine, -4.0, 4.0); }

// A complex root with a clearly nonzero imaginary part.
std::complex<double> complexRoot(Engine& engine) {
    // The factor (x - z)(x - conj z) never falls below the squared imaginary part, so at least
    // 0.01 here: it stays clear of a real double root. Braces fix the order of the two draws, real
    // part first.
    return {uniform(engine, -4.0, 4.0), uniform(engine, 0.1, 4.0)};
}

// A root on the grid of 1/8 in [-4, 4].
double gridRoot(Engine& engine) {
    // Both ends are included, which gives 65 values. Dividing by 8 is exact in binary: 13 becomes
    // 1.625.
    return static_cast<double>(std::uniform_int_distribution<int>(-32, 32)(engine)) / 8.0;
}

// Draws again until the value differs. Exact comparison is right because grid values carry no
// rounding, and 64 of 65 draws succeed, so the loop rarely repeats.
double gridRootOtherThan(Engine& engine, double other) {
    double value = gridRoot(engine);
    while (value == other) {
        value = gridRoot(engine);
    }
    return value;
}

// A leading coefficient of either sign, magnitude in [0.5, 2].
double lead(Engine& engine) {
    const double magnitude = uniform(engine, 0.5, 2.0);
    return std::bernoulli_distribution(0.5)(engine) ? magnitude : -magnitude;
}

// A power of two of either sign, 0.5, 1 or 2.
double powerOfTwoLead(Engine& engine) {
    // Scaling by a power of two changes only the exponent, so coefficients that are exact before
    // the scaling stay exact after it.
    static constexpr std::array<double, 6> kValues{0.5, 1.0, 2.0, -0.5, -1.0, -2.0};
    return kValues[std::uniform_int_distribution<std::size_t>(0, kValues.size() - 1)(engine)];
}

// The distribution includes its upper end, hence choices - 1; choices must be at least 1.
int pick(Engine& engine, int choices) {
    return std::uniform_int_distribution<int>(0, choices - 1)(engine);
}

// Ascending coefficients of the monic polynomial with the given real roots and
// complex pairs (each pair given by its root with positive imaginary part).
std::vector<double> monicFromRoots(const std::vector<double>& real,
                                   const std::vector<std::complex<double>>& pairs) {
    // Starts as the constant 1, so with no roots at all the result is {1}.
    std::vector<double> poly{1.0};
    // Multiplies the polynomial so far by one factor, adding each product into the slot of its
    // combined power. {-1, 1} times {-2, 1} gives {2, -3, 1}, that is x^2 - 3x + 2.
    auto multiply = [&poly](const std::vector<double>& factor) {
        std::vector<double> product(poly.size() + factor.size() - 1, 0.0);
        for (std::size_t i = 0; i < poly.size(); ++i) {
            for (std::size_t j = 0; j < factor.size(); ++j) {
                product[i + j] += poly[i] * factor[j];
            }
        }
        poly = product;
    };
    for (double r : real) {
        multiply({-r, 1.0});
    }
    for (const std::complex<double>& z : pairs) {
        // A root and its conjugate multiply to a real quadratic. std::norm is the squared
        // magnitude, so z = 1 + 2i gives {5, -2, 1}.
        multiply({std::norm(z), -2.0 * z.real(), 1.0});
    }
    return poly;
}

// --- quadratic -------------------------------------------------------------

QuadraticCoefficients quadraticOf(QuadraticMix mix, Engine& engine) {
    switch (mix) {
        case QuadraticMix::TwoRoots: {
            const double a = lead(engine);
            const double r1 = root(engine);
            const double r2 = root(engine);
            // Expands a(x - r1)(x - r2): a = 2 with roots 1 and 3 gives 2, -8, 6.
            return {a, -a * (r1 + r2), a * (r1 * r2)};
        }
        case QuadraticMix::NoRoot: {
            const double a = lead(engine);
            const std::complex<double> z = complexRoot(engine);
            // The discriminant works out to -4 a^2 Im(z)^2. With |a| at least 0.5 and the
            // imaginary part at least 0.1 it is at most about -0.01, clearly negative even after
            // rounding.
            return {a, -2.0 * a * z.real(), a * std::norm(z)};
        }
        case QuadraticMix::DoubleRoot: {
            const double a = powerOfTwoLead(engine);
            const double r = gridRoot(engine);
            // With a = 2 and r = 1.625 this gives 2, -6.5, 5.28125, and b^2 and 4ac are both
            // exactly 42.25. The discriminant is therefore a true zero, which an arbitrary a or r
            // would not ensure.
            return {a, -2.0 * a * r, a * (r * r)};
        }
        case QuadraticMix::Mixed:
            break;
    }
    // Chooses a concrete case for each input, so a mixed stream interleaves them. This relies on
    // the enumerators 0 to 2 being the concrete cases: were Mixed among them, the call could
    // recurse more than once.
    return quadraticOf(static_cast<QuadraticMix>(pick(engine, 3)), engine);
}

// --- cubic -----------------------------------------------------------------

CubicCoefficients cubicFromRoots(const std::vector<double>& real,
                                 const std::vector<std::complex<double>>& pairs) {
    // The result is in ascending order, while the struct takes the coefficients of x^2, x and 1.
    // The leading p[3] is 1 and is left out.
    const std::vector<double> p = monicFromRoots(real, pairs);
    return {p[2], p[1], p[0]};
}

CubicCoefficients cubicOf(CubicMix mix, Engine& engine) {
    switch (mix) {
        case CubicMix::ThreeRoots:
            return cubicFromRoots({root(engine), root(engine), root(engine)}, {});
        case CubicMix::OneRoot:
            return cubicFromRoots({root(engine)}, {complexRoot(engine)});
        case CubicMix::Repeated: {
            const double twice = gridRoot(engine);
            // The third root must differ, or the case would become a triple root. On the grid the
            // expansion is exact: 0.5 twice and -1 give 0, -0.75, 0.25.
            return cubicFromRoots({twice, twice, gridRootOtherThan(engine, twice)}, {});
        }
        case CubicMix::Mixed:
            break;
    }
    return cubicOf(static_cast<CubicMix>(pick(engine, 3)), engine);
}

// --- quartic ---------------------------------------------------------------

QuarticCoefficients quarticFromRoots(Engine& engine, const std::vector<double>& real,
                                     const std::vector<std::complex<double>>& pairs) {
    // Fills both forms from one set of roots: a to d are the monic coefficients, and general holds
    // the same polynomial times l, leading coefficient first. The roots are arguments, so they are
    // drawn before l.
    const std::vector<double> p = monicFromRoots(real, pairs);
    const double l = lead(engine);
    return {p[3], p[2], p[1], p[0], {l, l * p[3], l * p[2], l * p[1], l * p[0]}};
}

QuarticCoefficients quarticOf(QuarticMix mix, Engine& engine) {
    switch (mix) {
        case QuarticMix::FourRoots:
            return quarticFromRoots(engine, {root(engine), root(engine), root(engine), root(engine)},
                                    {});
        case QuarticMix::TwoRoots:
            return quarticFromRoots(engine, {root(engine), root(engine)}, {complexRoot(engine)});
        case QuarticMix::NoRoot:
            return quarticFromRoots(engine, {}, {complexRoot(engine), complexRoot(engine)});
        case QuarticMix::Repeated: {
            const double twice = gridRoot(engine);
            const double other = gridRootOtherThan(engine, twice);
            // Half of the inputs get two double roots, the other half one double root and two
            // further ones. Those two are each kept away from the double root but not from each
            // other, so they too can coincide now and then.
            if (std::bernoulli_distribution(0.5)(engine)) {
                return quarticFromRoots(engine, {twice, twice, other, other}, {});
            }
            return quarticFromRoots(engine, {twice, twice, other, gridRootOtherThan(engine, twice)},
                                    {});
        }
        case QuarticMix::Mixed:
            break;
    }
    // The same scheme as for the quadratic, with four concrete cases, so the enumerators 0 to 3
    // must not include Mixed.
    return quarticOf(static_cast<QuarticMix>(pick(engine, 4)), engine);
}

// --- k*x^3 + x - c ---------------------------------------------------------

// k from `low` to `high` (both of one sign), spread evenly in log scale.
double logUniform(Engine& engine, double low, double high) {
    const double sign = low < 0.0 ? -1.0 : 1.0;
    return sign * std::exp(uniform(engine, std::log(sign * low), std::log(sign * high)));
}

// The root x is drawn first and c follows from it, so every case has its
// root in [-4, 4].
LinearTermCubicCoefficients linearTermCubicOf(LinearTermCubicMix mix, Engine& engine) {
    switch (mix) {
        case LinearTermCubicMix::Cardano: {
            const double k = logUniform(engine, 0.01, 2.0);
            const double x = root(engine);
            // For positive k the derivative 3k x^2 + 1 is positive everywhere, so the drawn x is
            // the only real root. k = 2 and x = 1 give c = 3. The struct takes c before k.
            return {(k * x) * (x * x) + x, k};
        }
        case LinearTermCubicMix::Trigonometric: {
            // The middle root of three lies within 1/sqrt(3|k|) of zero.
            const double k = logUniform(engine, -2.0, -0.01);
            // The turning points lie at 1/sqrt(3|k|) on either side of zero; the factor 0.95 keeps
            // x between them and away from a double root. For k = -2 the bound is about 0.39,
            // while for k = -0.01 it would be about 5.5 and is cut to 4.
            const double bound = std::min(4.0, 0.95 / std::sqrt(-3.0 * k));
            const double x = uniform(engine, -bound, bound);
            return {(k * x) * (x * x) + x, k};
        }
        case LinearTermCubicMix::CubicSolver: {
            // A single real root lies beyond 2/sqrt(3|k|).
            const double k = logUniform(engine, -2.0, -0.2);
            // The factor 1.05 keeps x beyond the point where the other two roots merge. The
            // magnitude starts at about 0.86 for k = -2 and 2.71 for k = -0.2. With k much nearer
            // zero the start would pass 4 and leave no range, which is why k stops at -0.2 here.
            const double magnitude = uniform(engine, 1.05 * 2.0 / std::sqrt(-3.0 * k), 4.0);
            const double x = std::bernoulli_distribution(0.5)(engine) ? magnitude : -magnitude;
            return {(k * x) * (x * x) + x, k};
        }
        case LinearTermCubicMix::Mixed:
            break;
    }
    return linearTermCubicOf(static_cast<LinearTermCubicMix>(pick(engine, 3)), engine);
}

// One engine makes the whole stream, and adding the mix to the seed gives each mix its own
// sequence. Coefficients appears only in the return type, so callers have to name it.
template <typename Coefficients, typename Mix, typename Make>
std::vector<Coefficients> generate(Mix mix, std::uint64_t seed, Make make) {
    Engine engine(seed + static_cast<std::uint64_t>(mix));
    std::vector<Coefficients> stream;
    stream.reserve(kStreamLength);
    for (std::size_t i = 0; i < kStreamLength; ++i) {
        stream.push_back(make(mix, engine));
    }
    return stream;
}

// Builds a stream on first use and returns the same vector from then on, so all contenders of a
// mix run on identical inputs. The cache needs one slot per enumerator, Mixed included, since the
// mix is used as the index.
template <typename Coefficients, typename Mix, std::size_t kMixes, typename Make>
const std::vector<Coefficients>& cached(std::array<std::vector<Coefficients>, kMixes>& cache,
                                        Mix mix, std::uint64_t seed, Make make) {
    std::vector<Coefficients>& stream = cache[static_cast<std::size_t>(mix)];
    if (stream.empty()) {
        stream = generate<Coefficients>(mix, seed, make);
    }
    return stream;
}

// --- polynomials of any degree ---------------------------------------------

Polynomial polynomialOf(int degree, Engine& engine) {
    // Splits the degree at random into real roots and conjugate pairs. A pair uses up two, so an
    // odd degree always has at least one real root.
    std::vector<double> real;
    std::vector<std::complex<double>> pairs;
    int left = degree;
    while (left > 0) {
        // With one root left the first test fails, no coin is drawn and the root is real.
        if (left >= 2 && std::bernoulli_distribution(0.5)(engine)) {
            pairs.push_back(complexRoot(engine));
            left -= 2;
        } else {
            real.push_back(root(engine));
            left -= 1;
        }
    }
    Polynomial polynomial;
    polynomial.coefficients = monicFromRoots(real, pairs);
    // The known roots are listed with multiplicity, real ones first and then each pair with its
    // conjugate, so there are exactly as many as the degree.
    for (double r : real) {
        polynomial.roots.emplace_back(r, 0.0);
    }
    for (const std::complex<double>& z : pairs) {
        polynomial.roots.push_back(z);
        polynomial.roots.push_back(std::conj(z));
    }
    return polynomial;
}

}  // namespace

// The text becomes part of the benchmark names, so changing it changes what a name filter matches.
// Mixed leaves the switch and shares the final return.
const char* name(QuadraticMix mix) {
    switch (mix) {
        case QuadraticMix::TwoRoots: return "two_roots";
        case QuadraticMix::NoRoot: return "no_root";
        case QuadraticMix::DoubleRoot: return "double_root";
        case QuadraticMix::Mixed: break;
    }
    return "mixed";
}

const char* name(CubicMix mix) {
    switch (mix) {
        case CubicMix::ThreeRoots: return "three_roots";
        case CubicMix::OneRoot: return "one_root";
        case CubicMix::Repeated: return "repeated";
        case CubicMix::Mixed: break;
    }
    return "mixed";
}

const char* name(QuarticMix mix) {
    switch (mix) {
        case QuarticMix::FourRoots: return "four_roots";
        case QuarticMix::TwoRoots: return "two_roots";
        case QuarticMix::NoRoot: return "no_root";
        case QuarticMix::Repeated: return "repeated";
        case QuarticMix::Mixed: break;
    }
    return "mixed";
}

const char* name(LinearTermCubicMix mix) {
    switch (mix) {
        case LinearTermCubicMix::Cardano: return "cardano";
        case LinearTermCubicMix::Trigonometric: return "trigonometric";
        case LinearTermCubicMix::CubicSolver: return "cubic_solver";
        case LinearTermCubicMix::Mixed: break;
    }
    return "mixed";
}

const std::vector<QuadraticCoefficients>& quadraticStream(QuadraticMix mix) {
    static std::array<std::vector<QuadraticCoefficients>, 4> cache;
    return cached(cache, mix, 0x5eed0200, quadraticOf);
}

const std::vector<CubicCoefficients>& cubicStream(CubicMix mix) {
    static std::array<std::vector<CubicCoefficients>, 4> cache;
    return cached(cache, mix, 0x5eed0300, cubicOf);
}

// Five slots here, because the quartic has four concrete cases besides Mixed.
const std::vector<QuarticCoefficients>& quarticStream(QuarticMix mix) {
    static std::array<std::vector<QuarticCoefficients>, 5> cache;
    return cached(cache, mix, 0x5eed0400, quarticOf);
}

const std::vector<LinearTermCubicCoefficients>& linearTermCubicStream(LinearTermCubicMix mix) {
    static std::array<std::vector<LinearTermCubicCoefficients>, 4> cache;
    return cached(cache, mix, 0x5eed0500, linearTermCubicOf);
}

const std::vector<Polynomial>& polynomialStream(int degree) {
    // A map, since degrees are not a fixed set. Its elements stay in place when others are added,
    // so references handed out earlier remain valid.
    static std::map<int, std::vector<Polynomial>> cache;
    std::vector<Polynomial>& stream = cache[degree];
    if (stream.empty()) {
        Engine engine(0x5eed0600 + static_cast<std::uint64_t>(degree));
        for (std::size_t i = 0; i < kPolynomialsPerDegree; ++i) {
            stream.push_back(polynomialOf(degree, engine));
        }
    }
    return stream;
}

const std::vector<cmath_vect>& fitPoints(std::size_t count) {
    // Keeps each size for the rest of the run, so every variant of a size reads the same points.
    // At 16 bytes a point, 10^7 points hold 160 MB.
    static std::map<std::size_t, std::vector<cmath_vect>> cache;
    std::vector<cmath_vect>& points = cache[count];
    if (points.empty()) {
        // The count is part of the seed, so a smaller set is not simply the beginning of a larger
        // one.
        Engine engine(0x5eed0700 + count);
        points.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const double x = root(engine);
            // Points on 0.5x^3 - x^2 + 2x - 1, in Horner form, with noise of up to 0.1 either way,
            // so the fit has a real residual to minimize. At x = 2 the curve itself gives 3.
            const double y = ((0.5 * x - 1.0) * x + 2.0) * x - 1.0 + uniform(engine, -0.1, 0.1);
            points.push_back(cmath_vect{x, y});
        }
    }
    return points;
}

}  // namespace zulbench
