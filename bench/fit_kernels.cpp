// The reference loops of the fit benchmarks. They are compiled with the
// project's flags (no fast-math, no contraction), like the library, so the
// compiler may not reorder any sum: every split into partial sums is written
// out by hand.
#include "fit_kernels.hpp"

#include <immintrin.h>

namespace zulbench {

namespace {

// Independent partial sums of the read-once loop. Four lanes keep the adders
// busy while each lane's additions wait for the previous one.
constexpr std::size_t kLanes = 4;

// The read-once loop; with Prefetch, each cache line prefetched 128 points
// (2 KiB) ahead as the library's fit does: what reading the points once costs
// when the memory is kept busy ahead of the additions.
template <bool Prefetch>
double sumOfCoordinates(const cmath_vect* points, std::size_t count) {
    constexpr std::size_t kAhead = 128;
    std::array<double, kLanes> sx{};
    std::array<double, kLanes> sy{};
    std::size_t i = 0;
    for (; i + kLanes <= count; i += kLanes) {
        if constexpr (Prefetch) {
            if (i + kAhead < count) {
                __builtin_prefetch(points + i + kAhead);
            }
        }
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            sx[lane] += points[i + lane].x;
            sy[lane] += points[i + lane].y;
        }
    }
    for (; i < count; ++i) {
        sx[0] += points[i].x;
        sy[0] += points[i].y;
    }
    double total = 0.0;
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
        total += sx[lane] + sy[lane];
    }
    return total;
}

}  // namespace

double readOnce(const cmath_vect* points, std::size_t count) {
    return sumOfCoordinates<false>(points, count);
}

double readOncePrefetched(const cmath_vect* points, std::size_t count) {
    return sumOfCoordinates<true>(points, count);
}

FitSums sumsSingle(const cmath_vect* points, std::size_t count) {
    FitSums s{};
    for (std::size_t i = 0; i < count; ++i) {
        const double x = points[i].x;
        const double y = points[i].y;
        const double x2 = x * x;
        const double x3 = x2 * x;
        const double x4 = x3 * x;
        const double x5 = x4 * x;
        const double x6 = x5 * x;
        s[0] += 1.0;
        s[1] += x;
        s[2] += x2;
        s[3] += x3;
        s[4] += x4;
        s[5] += x5;
        s[6] += x6;
        s[7] += y;
        s[8] += x * y;
        s[9] += x2 * y;
        s[10] += x3 * y;
    }
    return s;
}

namespace {

// The eleven sums over the points in lanes of Lanes doubles: lane j sums the
// points i with i % Lanes == j, each addition and product the scalar one, only
// several at once. The remaining points go through lane 0 one by one.
template <std::size_t Lanes>
struct PackOf;
template <>
struct PackOf<2> {
    typedef double Type __attribute__((vector_size(16)));
};
template <>
struct PackOf<4> {
    typedef double Type __attribute__((vector_size(32)));
};

// Always inlined, so that it is compiled for the instruction set of its caller.
template <std::size_t Lanes>
__attribute__((always_inline)) inline FitSums sumsInLanes(const cmath_vect* points,
                                                          std::size_t count) {
    using Pack = typename PackOf<Lanes>::Type;
    std::array<Pack, 11> partial{};
    std::size_t i = 0;
    for (; i + Lanes <= count; i += Lanes) {
        Pack x;
        Pack y;
        for (std::size_t lane = 0; lane < Lanes; ++lane) {
            x[lane] = points[i + lane].x;
            y[lane] = points[i + lane].y;
        }
        const Pack x2 = x * x;
        const Pack x3 = x2 * x;
        const Pack x4 = x3 * x;
        const Pack x5 = x4 * x;
        const Pack x6 = x5 * x;
        partial[1] += x;
        partial[2] += x2;
        partial[3] += x3;
        partial[4] += x4;
        partial[5] += x5;
        partial[6] += x6;
        partial[7] += y;
        partial[8] += x * y;
        partial[9] += x2 * y;
        partial[10] += x3 * y;
    }
    FitSums s{};
    for (; i < count; ++i) {
        const double x = points[i].x;
        const double y = points[i].y;
        const double x2 = x * x;
        const double x3 = x2 * x;
        const double x4 = x3 * x;
        const double x5 = x4 * x;
        partial[1][0] += x;
        partial[2][0] += x2;
        partial[3][0] += x3;
        partial[4][0] += x4;
        partial[5][0] += x5;
        partial[6][0] += x5 * x;
        partial[7][0] += y;
        partial[8][0] += x * y;
        partial[9][0] += x2 * y;
        partial[10][0] += x3 * y;
    }
    for (std::size_t k = 1; k < s.size(); ++k) {
        for (std::size_t lane = 0; lane < Lanes; ++lane) {
            s[k] += partial[k][lane];
        }
    }
    // n counts whole points: a sum of ones is exact, so it is the count.
    s[0] = static_cast<double>(count);
    return s;
}

}  // namespace

// Two lanes fill one SSE2 register, part of the x86-64 baseline.
FitSums sumsPartial(const cmath_vect* points, std::size_t count) {
    return sumsInLanes<2>(points, count);
}

// Four lanes fill one AVX2 register; only for processors that have it. Two
// 32-byte loads bring four points, and two unpacks split them into the x and
// the y of lanes (0, 2, 1, 3): the lanes are only partial sums, so their order
// does not matter.
__attribute__((target("avx2"))) FitSums sumsPartialAvx2(const cmath_vect* points,
                                                         std::size_t count) {
    __m256d partial[11];
    for (__m256d& sum : partial) {
        sum = _mm256_setzero_pd();
    }
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m256d p01 = _mm256_loadu_pd(&points[i].x);
        const __m256d p23 = _mm256_loadu_pd(&points[i + 2].x);
        const __m256d x = _mm256_unpacklo_pd(p01, p23);
        const __m256d y = _mm256_unpackhi_pd(p01, p23);
        const __m256d x2 = _mm256_mul_pd(x, x);
        const __m256d x3 = _mm256_mul_pd(x2, x);
        const __m256d x4 = _mm256_mul_pd(x3, x);
        const __m256d x5 = _mm256_mul_pd(x4, x);
        const __m256d x6 = _mm256_mul_pd(x5, x);
        partial[1] = _mm256_add_pd(partial[1], x);
        partial[2] = _mm256_add_pd(partial[2], x2);
        partial[3] = _mm256_add_pd(partial[3], x3);
        partial[4] = _mm256_add_pd(partial[4], x4);
        partial[5] = _mm256_add_pd(partial[5], x5);
        partial[6] = _mm256_add_pd(partial[6], x6);
        partial[7] = _mm256_add_pd(partial[7], y);
        partial[8] = _mm256_add_pd(partial[8], _mm256_mul_pd(x, y));
        partial[9] = _mm256_add_pd(partial[9], _mm256_mul_pd(x2, y));
        partial[10] = _mm256_add_pd(partial[10], _mm256_mul_pd(x3, y));
    }
    FitSums s{};
    for (std::size_t k = 1; k < s.size(); ++k) {
        alignas(32) double lanes[4];
        _mm256_store_pd(lanes, partial[k]);
        s[k] = (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
    }
    const FitSums tail = sumsSingle(points + i, count - i);
    for (std::size_t k = 1; k < s.size(); ++k) {
        s[k] += tail[k];
    }
    s[0] = static_cast<double>(count);
    return s;
}

bool haveAvx2() { return __builtin_cpu_supports("avx2") != 0; }

}  // namespace zulbench
