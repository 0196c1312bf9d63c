// What the proofs cost beside the calls they prove:
//   finder/N       zul::complex_roots on eight polynomials of degree N with
//                  N(0, 1) coefficients
//   discs/N        zul::certified_roots given those roots: the discs, their
//                  components and the realness decisions (finder excluded)
//   finder_known/N, discs_known/N
//                  the same on the degree-N stream built from known roots
//                  (the companion benchmarks' stream; up to degree 100, where
//                  its coefficients stay finite)
//   quadratic / quadratic_enclosed, cubic / cubic_enclosed,
//   quartic / quartic_enclosed
//                  the closed form's C++ call, and the same call followed by
//                  zul::enclose_real_roots on its roots (mixed streams: a
//                  third of the quadratics have a double root, which is
//                  refused, and a quarter of the cubics and quartics repeated
//                  roots)
//   accurate_quadratic, accurate_cubic, accurate_quartic (and *_enclosed)
//                  the same with zul::accurate's solvers, whose results give
//                  each root once with its multiplicity (an even one is not
//                  searched)
//   quadratic_fused, cubic_fused, quartic_fused, accurate_*_fused
//                  the solver with its enclosures in one call
//                  (zul::solve_quadratic_enclosed and the others, written to
//                  a RootEnclosures of the loop's), which does not try the
//                  roots the solver gives as double
// Read discs/N against finder/N, and *_enclosed and *_fused against the plain
// call, from one run (the rounds interleave them).
#include <benchmark/benchmark.h>

#include <complex>
#include <cstddef>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "input_streams.hpp"
#include "zulmthv142_x64.hpp"

namespace {

using namespace zulbench;

// Eight polynomials of the degree, coefficients N(0, 1), constant first.
const std::vector<Polynomial>& normalStream(int degree) {
    static std::map<int, std::vector<Polynomial>> cache;
    std::vector<Polynomial>& stream = cache[degree];
    if (stream.empty()) {
        std::mt19937_64 engine(0xd15c0000u + static_cast<std::uint64_t>(degree));
        std::normal_distribution<double> normal(0.0, 1.0);
        for (int k = 0; k < 8; ++k) {
            Polynomial p;
            for (int i = 0; i <= degree; ++i) p.coefficients.push_back(normal(engine));
            stream.push_back(p);
        }
    }
    return stream;
}

template <bool Known>
const std::vector<Polynomial>& streamOf(int degree) {
    return Known ? polynomialStream(degree) : normalStream(degree);
}

template <bool Known>
void finder(benchmark::State& state) {
    const auto& stream = streamOf<Known>(static_cast<int>(state.range(0)));
    std::size_t k = 0;
    for (auto _ : state) {
        auto roots = zul::complex_roots(zul::lowest_first(stream[k].coefficients));
        benchmark::DoNotOptimize(roots);
        k = (k + 1) % stream.size();
    }
}

template <bool Known>
void discs(benchmark::State& state) {
    const auto& stream = streamOf<Known>(static_cast<int>(state.range(0)));
    std::vector<std::vector<std::complex<double>>> found;
    for (const Polynomial& p : stream) {
        found.push_back(zul::complex_roots(zul::lowest_first(p.coefficients)).value());
    }
    std::size_t k = 0;
    std::size_t isolated = 0;
    for (auto _ : state) {
        auto c = zul::certified_roots(zul::lowest_first(stream[k].coefficients), found[k]);
        isolated += c ? c->isolated_count() : 0;
        benchmark::DoNotOptimize(c);
        k = (k + 1) % stream.size();
    }
    benchmark::DoNotOptimize(isolated);
}

template <bool Enclose>
void quadratic(benchmark::State& state) {
    const auto& stream = quadraticStream(QuadraticMix::Mixed);
    std::size_t k = 0;
    std::size_t proven = 0;
    for (auto _ : state) {
        const QuadraticCoefficients& c = stream[k];
        auto roots = zul::solve_quadratic(c.a, c.b, c.c);
        if constexpr (Enclose) {
            if (roots) {
                const double p[] = {c.a, c.b, c.c};
                proven += zul::enclose_real_roots(zul::highest_first(p), *roots).all_proven();
            }
        }
        benchmark::DoNotOptimize(roots);
        k = (k + 1) % stream.size();
    }
    benchmark::DoNotOptimize(proven);
}

template <bool Enclose>
void cubic(benchmark::State& state) {
    const auto& stream = cubicStream(CubicMix::Mixed);
    std::size_t k = 0;
    std::size_t proven = 0;
    for (auto _ : state) {
        const CubicCoefficients& c = stream[k];
        auto roots = zul::solve_cubic(1.0, c.a, c.b, c.c);
        if constexpr (Enclose) {
            if (roots) {
                const double p[] = {1.0, c.a, c.b, c.c};
                proven += zul::enclose_real_roots(zul::highest_first(p), *roots).all_proven();
            }
        }
        benchmark::DoNotOptimize(roots);
        k = (k + 1) % stream.size();
    }
    benchmark::DoNotOptimize(proven);
}

template <bool Enclose>
void quartic(benchmark::State& state) {
    const auto& stream = quarticStream(QuarticMix::Mixed);
    std::size_t k = 0;
    std::size_t proven = 0;
    for (auto _ : state) {
        const QuarticCoefficients& c = stream[k];
        auto roots = zul::solve_quartic(1.0, c.a, c.b, c.c, c.d);
        if constexpr (Enclose) {
            if (roots) {
                const double p[] = {1.0, c.a, c.b, c.c, c.d};
                proven += zul::enclose_real_roots(zul::highest_first(p), *roots).all_proven();
            }
        }
        benchmark::DoNotOptimize(roots);
        k = (k + 1) % stream.size();
    }
    benchmark::DoNotOptimize(proven);
}

// The solve-and-enclose entries on the same streams.
void quadratic_fused(benchmark::State& state) {
    const auto& stream = quadraticStream(QuadraticMix::Mixed);
    std::size_t k = 0;
    std::size_t proven = 0;
    for (auto _ : state) {
        const QuadraticCoefficients& c = stream[k];
        zul::RootEnclosures e;
        auto r = zul::solve_quadratic_enclosed(c.a, c.b, c.c, e);
        proven += e.all_proven();
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(e);
        k = (k + 1) % stream.size();
    }
    benchmark::DoNotOptimize(proven);
}

void cubic_fused(benchmark::State& state) {
    const auto& stream = cubicStream(CubicMix::Mixed);
    std::size_t k = 0;
    std::size_t proven = 0;
    for (auto _ : state) {
        const CubicCoefficients& c = stream[k];
        zul::RootEnclosures e;
        auto r = zul::solve_cubic_enclosed(1.0, c.a, c.b, c.c, e);
        proven += e.all_proven();
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(e);
        k = (k + 1) % stream.size();
    }
    benchmark::DoNotOptimize(proven);
}

void quartic_fused(benchmark::State& state) {
    const auto& stream = quarticStream(QuarticMix::Mixed);
    std::size_t k = 0;
    std::size_t proven = 0;
    for (auto _ : state) {
        const QuarticCoefficients& c = stream[k];
        zul::RootEnclosures e;
        auto r = zul::solve_quartic_enclosed(1.0, c.a, c.b, c.c, c.d, e);
        proven += e.all_proven();
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(e);
        k = (k + 1) % stream.size();
    }
    benchmark::DoNotOptimize(proven);
}

// The mixed stream of the degree as coefficient lists, highest power first.
template <int Degree>
std::vector<std::vector<double>> mixedPolynomials() {
    std::vector<std::vector<double>> stream;
    if constexpr (Degree == 2) {
        for (const QuadraticCoefficients& c : quadraticStream(QuadraticMix::Mixed)) stream.push_back({c.a, c.b, c.c});
    } else if constexpr (Degree == 3) {
        for (const CubicCoefficients& c : cubicStream(CubicMix::Mixed)) stream.push_back({1.0, c.a, c.b, c.c});
    } else {
        for (const QuarticCoefficients& c : quarticStream(QuarticMix::Mixed)) {
            stream.push_back({1.0, c.a, c.b, c.c, c.d});
        }
    }
    return stream;
}

// The accurate mode's solver of the degree on the same mixed streams.
template <int Degree, bool Enclose>
void accurate(benchmark::State& state) {
    const std::vector<std::vector<double>> stream = mixedPolynomials<Degree>();
    std::size_t k = 0;
    std::size_t proven = 0;
    for (auto _ : state) {
        const std::vector<double>& p = stream[k];
        auto roots = zul::accurate::solve(zul::highest_first(p));
        if constexpr (Enclose) {
            if (roots) proven += zul::enclose_real_roots(zul::highest_first(p), *roots).all_proven();
        }
        benchmark::DoNotOptimize(roots);
        k = (k + 1) % stream.size();
    }
    benchmark::DoNotOptimize(proven);
}

template <int Degree>
void accurate_fused(benchmark::State& state) {
    const std::vector<std::vector<double>> stream = mixedPolynomials<Degree>();
    std::size_t k = 0;
    std::size_t proven = 0;
    for (auto _ : state) {
        const std::vector<double>& p = stream[k];
        if constexpr (Degree == 2) {
            zul::RootEnclosures e;
            auto r = zul::accurate::solve_quadratic_enclosed(p[0], p[1], p[2], e);
            proven += e.all_proven();
            benchmark::DoNotOptimize(r);
            benchmark::DoNotOptimize(e);
        } else if constexpr (Degree == 3) {
            zul::RootEnclosures e;
            auto r = zul::accurate::solve_cubic_enclosed(p[0], p[1], p[2], p[3], e);
            proven += e.all_proven();
            benchmark::DoNotOptimize(r);
            benchmark::DoNotOptimize(e);
        } else {
            zul::RootEnclosures e;
            auto r = zul::accurate::solve_quartic_enclosed(p[0], p[1], p[2], p[3], p[4], e);
            proven += e.all_proven();
            benchmark::DoNotOptimize(r);
            benchmark::DoNotOptimize(e);
        }
        k = (k + 1) % stream.size();
    }
    benchmark::DoNotOptimize(proven);
}

void degrees(benchmark::internal::Benchmark* b) {
    for (int n : {10, 20, 100, 1000}) b->Arg(n);
}

void known_degrees(benchmark::internal::Benchmark* b) {
    for (int n : {10, 20, 100}) b->Arg(n);
}

}  // namespace

BENCHMARK(finder<false>)->Name("certified/finder")->Apply(degrees);
BENCHMARK(discs<false>)->Name("certified/discs")->Apply(degrees);
BENCHMARK(finder<true>)->Name("certified/finder_known")->Apply(known_degrees);
BENCHMARK(discs<true>)->Name("certified/discs_known")->Apply(known_degrees);
BENCHMARK(quadratic<false>)->Name("certified/quadratic");
BENCHMARK(quadratic<true>)->Name("certified/quadratic_enclosed");
BENCHMARK(quadratic_fused)->Name("certified/quadratic_fused");
BENCHMARK(cubic<false>)->Name("certified/cubic");
BENCHMARK(cubic<true>)->Name("certified/cubic_enclosed");
BENCHMARK(cubic_fused)->Name("certified/cubic_fused");
BENCHMARK(quartic<false>)->Name("certified/quartic");
BENCHMARK(quartic<true>)->Name("certified/quartic_enclosed");
BENCHMARK(quartic_fused)->Name("certified/quartic_fused");
BENCHMARK(accurate<2, false>)->Name("certified/accurate_quadratic");
BENCHMARK(accurate<2, true>)->Name("certified/accurate_quadratic_enclosed");
BENCHMARK(accurate_fused<2>)->Name("certified/accurate_quadratic_fused");
BENCHMARK(accurate<3, false>)->Name("certified/accurate_cubic");
BENCHMARK(accurate<3, true>)->Name("certified/accurate_cubic_enclosed");
BENCHMARK(accurate_fused<3>)->Name("certified/accurate_cubic_fused");
BENCHMARK(accurate<4, false>)->Name("certified/accurate_quartic");
BENCHMARK(accurate<4, true>)->Name("certified/accurate_quartic_enclosed");
BENCHMARK(accurate_fused<4>)->Name("certified/accurate_quartic_fused");
