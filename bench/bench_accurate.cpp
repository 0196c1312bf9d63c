// The accurate mode (zul::accurate, computed in the header) against the
// published solvers it is measured by: Algorithm 1010's quartic and Flocke's
// cubic and quartic (when ZUL_PEERS_DIR holds them; bench/CMakeLists.txt),
// with Boost.Math and GSL beside them, and the C interface for what the
// accurate mode costs over the library's own closed forms.
//
// The streams: random quartics with four real roots of magnitudes 10^U(-3,3)
// (either sign), two such real roots and a complex pair, two near-double
// pairs split by 1e-6 (one pair in (-1, -0.5), one in (0.5, 1)), the 24
// hard quartics of the published accuracy table, and cubics with three real
// roots of magnitudes 10^U(-3,3). Coefficients are expanded in long double
// from the roots and rounded once. Every solver gets the same coefficients,
// highest power first with the leading one; the C interface's quartic is the
// dispatcher (it divides by the leading coefficient as the others do).
//
// For side-by-side ratios run the variants interleaved and pinned
// (scripts/bench_accurate.sh does, and prints the ratios).
#include <benchmark/benchmark.h>
#include <gsl/gsl_poly.h>

#include <array>
#include <boost/math/tools/cubic_roots.hpp>
#include <boost/math/tools/quartic_roots.hpp>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "../tests/support/quartic_accuracy_cases.hpp"
#include "library_api.hpp"
#include "per_call.hpp"
#include "peers/peer_quartics.hpp"
#include "zulmthv142_x64.hpp"

namespace {

using namespace zulbench;

enum class Family { FourReal, TwoRealAndPair, NearDouble, AccuracyTable, Cubic };

const char* familyName(Family f) {
    switch (f) {
        case Family::FourReal: return "four_real";
        case Family::TwoRealAndPair: return "two_real_pair";
        case Family::NearDouble: return "near_double";
        case Family::AccuracyTable: return "accuracy_table";
        case Family::Cubic: return "cubic_three_real";
    }
    return "";
}

using Coefficients = std::array<double, 5>;  // highest power first; a cubic leaves [4] zero

std::vector<long double> expand(const std::vector<long double>& real,
                                const std::vector<std::pair<long double, long double>>& pairs) {
    std::vector<long double> c{1};
    auto times = [&c](const std::vector<long double>& f) {
        std::vector<long double> out(c.size() + f.size() - 1, 0);
        for (std::size_t i = 0; i < c.size(); ++i)
            for (std::size_t j = 0; j < f.size(); ++j) out[i + j] += c[i] * f[j];
        c = out;
    };
    for (long double r : real) times({1, -r});
    for (const auto& [re, im] : pairs) times({1, -2 * re, re * re + im * im});
    return c;
}

Coefficients rounded(const std::vector<long double>& c) {
    Coefficients out{};
    for (std::size_t i = 0; i < c.size() && i < 5; ++i) out[i] = static_cast<double>(c[i]);
    return out;
}

std::vector<Coefficients> makeStream(Family family) {
    std::mt19937_64 rng(1010u + static_cast<unsigned>(family));
    std::uniform_real_distribution<double> exponent(-3, 3);
    std::uniform_real_distribution<double> unit(-1, 1);
    auto magnitude = [&] { return (unit(rng) < 0 ? -1 : 1) * std::pow(10.0, exponent(rng)); };
    std::vector<Coefficients> stream;
    if (family == Family::AccuracyTable) {
        for (const zul::test::QuarticAccuracyCase& k : zul::test::quartic_accuracy_cases) {
            if (k.by_coefficients) {
                stream.push_back({k.coefficient[0], k.coefficient[1], k.coefficient[2], k.coefficient[3],
                                  k.coefficient[4]});
                continue;
            }
            std::vector<long double> real(k.real, k.real + k.real_count);
            std::vector<std::pair<long double, long double>> pairs;
            for (int i = 0; i < k.pair_count; ++i) pairs.emplace_back(k.pair_re[i], k.pair_im[i]);
            stream.push_back(rounded(expand(real, pairs)));
        }
        // The same 24 in a stream as long as the others, so that each pass
        // times enough calls.
        const std::vector<Coefficients> once = stream;
        while (stream.size() < 4800) stream.insert(stream.end(), once.begin(), once.end());
        return stream;
    }
    for (int i = 0; i < 4096; ++i) {
        switch (family) {
            case Family::FourReal:
                stream.push_back(rounded(expand({magnitude(), magnitude(), magnitude(), magnitude()}, {})));
                break;
            case Family::TwoRealAndPair:
                stream.push_back(
                    rounded(expand({magnitude(), magnitude()}, {{magnitude(), std::fabs(magnitude())}})));
                break;
            case Family::NearDouble: {
                const long double x = -0.5 - 0.5 * std::fabs(unit(rng));
                const long double y = 0.5 + 0.5 * std::fabs(unit(rng));
                stream.push_back(rounded(expand({x, x + 1e-6L, y, y + 1e-6L}, {})));
                break;
            }
            case Family::Cubic:
                stream.push_back(rounded(expand({magnitude(), magnitude(), magnitude()}, {})));
                break;
            case Family::AccuracyTable: break;
        }
    }
    return stream;
}

const std::vector<Coefficients>& stream(Family family) {
    static const std::array<std::vector<Coefficients>, 5> streams = {
        makeStream(Family::FourReal), makeStream(Family::TwoRealAndPair), makeStream(Family::NearDouble),
        makeStream(Family::AccuracyTable), makeStream(Family::Cubic)};
    return streams[static_cast<std::size_t>(family)];
}

// Each variant sums the real roots it found, the same way, so that every one
// reads its results.
template <class Solve>
void run(benchmark::State& state, Family family, Solve solve) {
    const std::vector<Coefficients>& s = stream(family);
    timePasses(state, s.size(), [&s, &solve] {
        double sum = 0;
        for (const Coefficients& c : s) sum += solve(c);
        benchmark::DoNotOptimize(sum);
    });
}

double accurate(const Coefficients& c, bool cubic) {
    const zul::Result<zul::accurate::Roots> r = cubic ? zul::accurate::solve_cubic(c[0], c[1], c[2], c[3])
                                                      : zul::accurate::solve_quartic(c[0], c[1], c[2], c[3], c[4]);
    double sum = 0;
    for (const zul::accurate::Root& x : *r) sum += x.value;
    return sum;
}

double cInterface(const Coefficients& c, bool cubic, cstd_vectord* roots) {
    if (cubic)
        (void)cmath_solveMaxDegreeQuartic(0.0, c[0], c[1], c[2], c[3], roots);
    else
        (void)cmath_solveMaxDegreeQuartic(c[0], c[1], c[2], c[3], c[4], roots);
    const double* begin = nullptr;
    std::int32_t n = 0;
    (void)cstd_vectord_getBeginSizeConst(roots, &begin, &n);
    double sum = 0;
    for (std::int32_t i = 0; i < n; ++i) sum += begin[i];
    return sum;
}

double boostRoots(const Coefficients& c, bool cubic) {
    double sum = 0;
    if (cubic) {
        for (double x : boost::math::tools::cubic_roots(c[0], c[1], c[2], c[3]))
            if (!std::isnan(x)) sum += x;
    } else {
        for (double x : boost::math::tools::quartic_roots(c[0], c[1], c[2], c[3], c[4]))
            if (!std::isnan(x)) sum += x;
    }
    return sum;
}

double gslCubic(const Coefficients& c) {
    double x[3] = {0, 0, 0};
    const int n = gsl_poly_solve_cubic(c[1] / c[0], c[2] / c[0], c[3] / c[0], &x[0], &x[1], &x[2]);
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += x[i];
    return sum;
}

#ifdef ZUL_PEER_ALG1010
// Algorithm 1010 gives four complex roots; the real ones are those it gives
// with a zero imaginary part.
double alg1010(const Coefficients& c) {
    double re[4];
    double im[4];
    const int n = peers::alg1010Quartic(c.data(), re, im);
    double sum = 0;
    for (int i = 0; i < n; ++i)
        if (!(im[i] < 0) && !(im[i] > 0)) sum += re[i];
    return sum;
}
#endif

#ifdef ZUL_PEER_FLOCKE
double flocke(const Coefficients& c, bool cubic) {
    double real[4];
    const int n = cubic ? peers::flockeCubic(c.data(), real) : peers::flockeQuartic(c.data(), real);
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += real[i];
    return sum;
}
#endif

const bool registered = [] {
    const bool haveC = exported(cmath_solveMaxDegreeQuartic, "cmath_solveMaxDegreeQuartic");
#ifndef ZUL_PEER_ALG1010
    std::fprintf(stderr, "bench_accurate: Algorithm 1010 not built (set ZUL_PEERS_DIR): skipped\n");
#endif
#ifndef ZUL_PEER_FLOCKE
    std::fprintf(stderr, "bench_accurate: Flocke's solvers not built (set ZUL_PEERS_DIR): skipped\n");
#endif
    for (Family family : {Family::FourReal, Family::TwoRealAndPair, Family::NearDouble, Family::AccuracyTable,
                          Family::Cubic}) {
        const bool cubic = family == Family::Cubic;
        const std::string prefix = std::string("accurate/") + familyName(family) + "/";
        benchmark::RegisterBenchmark((prefix + "ours_accurate").c_str(), [family, cubic](benchmark::State& s) {
            run(s, family, [cubic](const Coefficients& c) { return accurate(c, cubic); });
        });
        if (haveC) {
            benchmark::RegisterBenchmark((prefix + "ours_c_interface").c_str(), [family, cubic](benchmark::State& s) {
                cstd_vectord roots;
                (void)cstd_vectord_construct(&roots, 4);
                run(s, family, [cubic, &roots](const Coefficients& c) { return cInterface(c, cubic, &roots); });
                (void)cstd_vectord_destruct(&roots);
            });
        }
        benchmark::RegisterBenchmark((prefix + "boost").c_str(), [family, cubic](benchmark::State& s) {
            run(s, family, [cubic](const Coefficients& c) { return boostRoots(c, cubic); });
        });
        if (cubic) {
            benchmark::RegisterBenchmark((prefix + "gsl").c_str(), [family](benchmark::State& s) {
                run(s, family, [](const Coefficients& c) { return gslCubic(c); });
            });
        }
#ifdef ZUL_PEER_ALG1010
        if (!cubic) {
            benchmark::RegisterBenchmark((prefix + "alg1010").c_str(), [family](benchmark::State& s) {
                run(s, family, [](const Coefficients& c) { return alg1010(c); });
            });
        }
#endif
#ifdef ZUL_PEER_FLOCKE
        benchmark::RegisterBenchmark((prefix + "flocke").c_str(), [family, cubic](benchmark::State& s) {
            run(s, family, [cubic](const Coefficients& c) { return flocke(c, cubic); });
        });
#endif
    }
    return true;
}();

}  // namespace
