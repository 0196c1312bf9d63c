// Vectors of the vector library for the benchmarks of our functions: made
// before the timed loop and released after it, so that neither is timed or
// counted among the calls' allocations.
#ifndef ZUL_BENCH_LIBRARY_VECTORS_HPP
#define ZUL_BENCH_LIBRARY_VECTORS_HPP

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "input_streams.hpp"
#include "per_call.hpp"
#include "zulstdv142_x64.h"

namespace zulbench {

// One empty vector, to be reused for every call of a stream, as a caller
// solving many polynomials would.
class OutputVector {
public:
    OutputVector() { cstd_vectord_construct(&vector_, 0); }
    ~OutputVector() { cstd_vectord_destruct(&vector_); }
    OutputVector(const OutputVector&) = delete;
    OutputVector& operator=(const OutputVector&) = delete;

    cstd_vectord* get() { return &vector_; }

private:
    cstd_vectord vector_;
};

// The coefficient arrays of a stream as vectors, one per array or polynomial.
class CoefficientVectors {
public:
    explicit CoefficientVectors(const std::vector<std::vector<double>>& arrays)
        : vectors_(arrays.size()) {
        for (std::size_t i = 0; i < arrays.size(); ++i) {
            construct(i, arrays[i]);
        }
    }
    explicit CoefficientVectors(const std::vector<Polynomial>& polynomials)
        : vectors_(polynomials.size()) {
        for (std::size_t i = 0; i < polynomials.size(); ++i) {
            construct(i, polynomials[i].coefficients);
        }
    }
    ~CoefficientVectors() {
        for (cstd_vectord& v : vectors_) {
            cstd_vectord_destruct(&v);
        }
    }
    CoefficientVectors(const CoefficientVectors&) = delete;
    CoefficientVectors& operator=(const CoefficientVectors&) = delete;

    cstd_vectord* operator[](std::size_t i) { return &vectors_[i]; }
    std::vector<cstd_vectord>::iterator begin() { return vectors_.begin(); }
    std::vector<cstd_vectord>::iterator end() { return vectors_.end(); }

private:
    void construct(std::size_t i, const std::vector<double>& c) {
        cstd_vectord_constructFromArray(&vectors_[i], c.data(),
                                        static_cast<std::int64_t>(c.size()));
    }

    std::vector<cstd_vectord> vectors_;
};

// The roots' sum, read back from the vector as a C caller does.
inline double readRoots(const cstd_vectord* roots) {
    const double* begin = nullptr;
    std::int32_t n = 0;
    cstd_vectord_getBeginSizeConst(roots, &begin, &n);
    double sum = 0.0;
    for (std::int32_t i = 0; i < n; ++i) sum += begin[i];
    return sum;
}

// Timed passes of `solve(coefficients, vector)` over the stream, one output
// vector reused for the whole stream; with Read, the roots are read back from
// the vector and summed too, as a caller that uses them must.
template <bool Read = false, class Coefficients, class Solve>
void timeIntoReusedVector(benchmark::State& state, const std::vector<Coefficients>& stream,
                          Solve solve) {
    OutputVector roots;
    timePasses(state, stream.size(), [&stream, &roots, &solve] {
        for (const Coefficients& q : stream) {
            std::int32_t status = solve(q, roots.get());
            benchmark::DoNotOptimize(status);
            if constexpr (Read) {
                double sum = readRoots(roots.get());
                benchmark::DoNotOptimize(sum);
            }
        }
    });
}

}  // namespace zulbench

#endif
