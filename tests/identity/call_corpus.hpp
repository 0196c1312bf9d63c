// A fixed, seeded corpus of calls to the eight exported functions, and what
// each call gives as exact bit patterns.
//
// The compiler-identity tool writes these patterns for every call, so that
// builds made with other compilers and optimisation levels can be compared
// bit for bit; the thread stress test runs the same calls on many threads at
// once and compares them with a serial run. The values are drawn with a bias
// toward what breaks numeric code (NaN, infinities, signed zeros, subnormals,
// huge and tiny magnitudes) and toward polynomials with small whole roots,
// whose exact cancellations reach the repeated-root and tolerance paths.
#ifndef ZUL_TESTS_IDENTITY_CALL_CORPUS_HPP
#define ZUL_TESTS_IDENTITY_CALL_CORPUS_HPP

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

#include "support/splitmix64.hpp"
#include "zulmthv142_x64.h"

namespace zul::corpus {

enum class Function : int {
    Quadratic,
    Cubic,
    Quartic,
    MaxDegreeQuartic,
    CubicWithLinearTerm,
    Numerical,
    Fit,
    FitVector,
    Count
};

struct Call {
    Function function;
    std::vector<double> in;  // coefficients in the order of the parameters, or x, y pairs
    std::int32_t count;      // the fit's point count (may be 0 or negative)
};

// Draws from the splitmix64 sequence.
class Sequence : public zul::test::SplitMix64 {
public:
    using SplitMix64::SplitMix64;

    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

    double wholeNumber(int magnitude) {
        return static_cast<double>(below(2 * magnitude + 1) - magnitude);
    }

    // Exactly representable: a 52-bit mantissa and a drawn exponent.
    double scaled(int lowExponent, int highExponent) {
        const double mantissa =
            1.0 + static_cast<double>(next() >> 12) / 4503599627370496.0;  // [1, 2)
        const double value = std::ldexp(mantissa, lowExponent + below(highExponent - lowExponent + 1));
        return (next() & 1U) ? -value : value;
    }

    double hostile() {
        switch (below(10)) {
            case 0: return std::numeric_limits<double>::quiet_NaN();
            case 1: return std::numeric_limits<double>::infinity();
            case 2: return -std::numeric_limits<double>::infinity();
            case 3: return 0.0;
            case 4: return -0.0;
            case 5: return std::bit_cast<double>(next() & 0x800fffffffffffffULL);  // subnormal or 0
            case 6: return scaled(-1022, -1000);
            case 7: return scaled(1000, 1023);
            case 8: return scaled(-300, -100);
            default: return scaled(100, 300);
        }
    }

    double value() {
        const int kind = below(20);
        if (kind < 7) return wholeNumber(6);
        if (kind < 15) return scaled(-8, 8);
        if (kind < 17) return scaled(-60, 60);
        return hostile();
    }

    // Finite and of moderate size.
    double tameValue() { return below(2) == 0 ? wholeNumber(6) : scaled(-8, 8); }
};

// Coefficients, highest power first and the leading one included, of the
// monic polynomial with these roots.
inline std::vector<double> fromRoots(const std::vector<double>& roots) {
    std::vector<double> c{1.0};
    for (double r : roots) {
        std::vector<double> next(c.size() + 1, 0.0);
        for (std::size_t i = 0; i < c.size(); ++i) {
            next[i] += c[i];
            next[i + 1] -= c[i] * r;
        }
        c = next;
    }
    return c;
}

// `degree` coefficients after the leading 1: from small whole roots (often
// repeated) one time in three, drawn values otherwise.
inline std::vector<double> monicCoefficients(Sequence& s, int degree) {
    std::vector<double> out;
    if (s.below(3) == 0) {
        std::vector<double> roots;
        for (int i = 0; i < degree; ++i) {
            roots.push_back(i > 0 && s.below(3) == 0 ? roots.back() : s.wholeNumber(4));
        }
        const std::vector<double> c = fromRoots(roots);
        out.assign(c.begin() + 1, c.end());
    } else {
        for (int i = 0; i < degree; ++i) out.push_back(s.value());
    }
    return out;
}

inline Call makeCall(Sequence& s, Function function) {
    Call call{function, {}, 0};
    switch (function) {
        case Function::Quadratic:
            call.in = {s.value(), s.value(), s.value()};
            if (s.below(4) == 0) call.in[static_cast<std::size_t>(s.below(2))] = 0.0;
            break;
        case Function::Cubic: call.in = monicCoefficients(s, 3); break;
        case Function::Quartic: call.in = monicCoefficients(s, 4); break;
        case Function::MaxDegreeQuartic: {
            const std::vector<double> c = monicCoefficients(s, 4);
            const double lead = s.below(3) == 0 ? s.value() : 1.0;
            call.in = {lead, c[0], c[1], c[2], c[3]};
            // Negligible or zero leading coefficients pick the lower degrees.
            for (int i = 0; i < s.below(5); ++i) {
                call.in[static_cast<std::size_t>(i)] = s.below(2) ? 0.0 : call.in[4] * 1e-13;
            }
            break;
        }
        case Function::CubicWithLinearTerm: {
            const double c = s.value();
            double k = s.value();
            if (s.below(3) == 0) k = std::ldexp(k, -s.below(40));  // small k: c is nearly the root
            call.in = {c, k};
            break;
        }
        case Function::Numerical: {
            const int degree = s.below(11);
            std::vector<double> c;
            if (s.below(3) == 0 && degree > 0) {
                std::vector<double> roots;
                for (int i = 0; i < degree; ++i) roots.push_back(s.wholeNumber(5));
                const std::vector<double> high = fromRoots(roots);
                c.assign(high.rbegin(), high.rend());  // ascending powers
            } else {
                for (int i = 0; i <= degree; ++i) c.push_back(s.below(4) == 0 ? 0.0 : s.value());
            }
            for (int i = 0; i < s.below(3); ++i) c.push_back(0.0);  // zero leading coefficients
            call.in = c;
            break;
        }
        case Function::Fit:
        case Function::FitVector: {
            const int points = s.below(13);
            const int distinct = s.below(6);  // 0: every x drawn
            // One fit in four may meet hostile coordinates; the others reach
            // the solve and its fallback.
            const bool hostile = s.below(4) == 0;
            auto coordinate = [&s, hostile] { return hostile ? s.value() : s.tameValue(); };
            std::vector<double> xs;
            for (int i = 0; i < distinct; ++i) xs.push_back(coordinate());
            for (int i = 0; i < points; ++i) {
                call.in.push_back(distinct == 0 ? coordinate() : xs[static_cast<std::size_t>(i % distinct)]);
                call.in.push_back(coordinate());
            }
            call.count = function == Function::Fit && s.below(10) == 0 ? -s.below(3) : points;
            break;
        }
        case Function::Count: break;
    }
    return call;
}

// Root finder calls of high degree, where the matrix library takes its
// structured iteration for companion matrices (from a coupled part of 128
// rows on): random coefficients, zero low-order coefficients (exact zero
// roots beside the iteration), zero leading coefficients, and one huge
// coefficient, which the scaling brings back into range.
inline std::vector<Call> highDegreeCalls(Sequence& s) {
    std::vector<Call> calls;
    for (int degree : {128, 150, 300, 700}) {
        Call call{Function::Numerical, {}, 0};
        for (int i = 0; i <= degree; ++i) call.in.push_back(s.tameValue());
        calls.push_back(call);
    }
    Call zeros{Function::Numerical, std::vector<double>(40, 0.0), 0};
    for (int i = 0; i <= 160; ++i) zeros.in.push_back(s.tameValue());
    zeros.in.push_back(0.0);
    calls.push_back(zeros);
    Call huge{Function::Numerical, {}, 0};
    for (int i = 0; i <= 200; ++i) huge.in.push_back(s.tameValue());
    huge.in[100] = 1e250;
    calls.push_back(huge);
    return calls;
}

// The corpus: calls cycle through the eight functions, then the calls of
// highDegreeCalls (a sequence of their own, so that the first `calls` stay
// what they were before those were added).
inline std::vector<Call> makeCorpus(std::uint64_t seed, int calls) {
    Sequence s(seed);
    std::vector<Call> corpus;
    corpus.reserve(static_cast<std::size_t>(calls));
    for (int i = 0; i < calls; ++i) {
        corpus.push_back(makeCall(s, static_cast<Function>(i % static_cast<int>(Function::Count))));
    }
    Sequence high(seed ^ 0x68696768ULL);
    for (Call& call : highDegreeCalls(high)) corpus.push_back(std::move(call));
    return corpus;
}

// A vector of double owned by one call.
class Vector {
public:
    Vector() { (void)cstd_vectord_construct(&v_, 0); }
    explicit Vector(const std::vector<double>& values) {
        (void)cstd_vectord_constructFromArray(&v_, values.data(),
                                              static_cast<std::int64_t>(values.size()));
    }
    ~Vector() { (void)cstd_vectord_destruct(&v_); }
    Vector(const Vector&) = delete;
    Vector& operator=(const Vector&) = delete;
    cstd_vectord* get() { return &v_; }
    void appendTo(std::vector<std::uint64_t>& out) const {
        const double* begin = nullptr;
        std::int32_t size = 0;
        (void)cstd_vectord_getBeginSizeConst(&v_, &begin, &size);
        out.push_back(static_cast<std::uint32_t>(size));
        for (std::int32_t i = 0; i < size; ++i) out.push_back(std::bit_cast<std::uint64_t>(begin[i]));
    }

private:
    cstd_vectord v_{};
};

inline std::uint64_t statusBits(std::int32_t status) {
    return static_cast<std::uint32_t>(status);
}

inline void appendBits(std::vector<std::uint64_t>& out, std::initializer_list<double> values) {
    for (double v : values) out.push_back(std::bit_cast<std::uint64_t>(v));
}

// Runs one call with fresh outputs and returns its status and outputs as bit
// patterns: the status first, then counts and values.
inline std::vector<std::uint64_t> run(const Call& call) {
    std::vector<std::uint64_t> out;
    const std::vector<double>& in = call.in;
    switch (call.function) {
        case Function::Quadratic: {
            double x1 = 1.5, x2 = 2.5;
            std::int32_t count = -1;
            out.push_back(statusBits(cmath_solveQuadratic(in[0], in[1], in[2], &x1, &x2, &count)));
            out.push_back(static_cast<std::uint32_t>(count));
            appendBits(out, {x1, x2});
            break;
        }
        case Function::Cubic: {
            Vector roots;
            out.push_back(statusBits(cmath_solveCubic(in[0], in[1], in[2], roots.get())));
            roots.appendTo(out);
            break;
        }
        case Function::Quartic: {
            Vector roots;
            out.push_back(statusBits(cmath_solveQuartic(in[0], in[1], in[2], in[3], roots.get())));
            roots.appendTo(out);
            break;
        }
        case Function::MaxDegreeQuartic: {
            Vector roots;
            out.push_back(statusBits(
                cmath_solveMaxDegreeQuartic(in[0], in[1], in[2], in[3], in[4], roots.get())));
            roots.appendTo(out);
            break;
        }
        case Function::CubicWithLinearTerm: {
            double x = 3.5;
            out.push_back(statusBits(cmath_solveForYEqualsXPlusXXXKMinusC(in[0], in[1], &x)));
            appendBits(out, {x});
            break;
        }
        case Function::Numerical: {
            Vector coefficients(in);
            Vector roots;
            out.push_back(
                statusBits(cmath_solvePolynomialNumerically(coefficients.get(), roots.get())));
            roots.appendTo(out);
            break;
        }
        case Function::Fit:
        case Function::FitVector: {
            std::vector<cmath_vect> points;
            for (std::size_t i = 0; i + 1 < in.size(); i += 2) points.push_back(cmath_vect{in[i], in[i + 1]});
            double a3 = 4.5, a2 = 5.5, a1 = 6.5, a0 = 7.5;
            std::int32_t status = 0;
            if (call.function == Function::Fit) {
                status = cmath_fitThirdOrderPolynomial(points.empty() ? nullptr : points.data(),
                                                       call.count, &a3, &a2, &a1, &a0);
            } else {
                cstd_vector_cmath_vect vector{};
                (void)cstd_vector_cmath_vect_constructFromArray(
                    &vector, points.data(), static_cast<std::int64_t>(points.size()));
                status = cmath_fitThirdOrderPolynomialVector(&vector, &a3, &a2, &a1, &a0);
                (void)cstd_vector_cmath_vect_destruct(&vector);
            }
            out.push_back(statusBits(status));
            appendBits(out, {a3, a2, a1, a0});
            break;
        }
        case Function::Count: break;
    }
    return out;
}

}  // namespace zul::corpus

#endif
