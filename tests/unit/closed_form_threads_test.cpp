// The closed-form solvers called from many threads at once, each with its own
// outputs, give the same bits as the same calls made one after another.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

#include "unit/root_vector.hpp"
#include "zulmthv142_x64.h"

namespace {

using zul::test::bits;
using zul::test::RootVector;

struct Input {
    double k[5];
};

// One result: the status and the bits of every output.
struct Result {
    std::int32_t status;
    std::vector<std::uint64_t> outputs;
    bool operator==(const Result&) const = default;
};

Result withVector(std::int32_t (*solve)(const Input&, cstd_vectord*), const Input& input) {
    RootVector roots({1, 2, 3});
    const std::int32_t status = solve(input, roots.get());
    return Result{status, bits(roots.values())};
}

std::int32_t cubic(const Input& in, cstd_vectord* roots) {
    return cmath_solveCubic(in.k[0], in.k[1], in.k[2], roots);
}
std::int32_t quartic(const Input& in, cstd_vectord* roots) {
    return cmath_solveQuartic(in.k[0], in.k[1], in.k[2], in.k[3], roots);
}
std::int32_t dispatcher(const Input& in, cstd_vectord* roots) {
    return cmath_solveMaxDegreeQuartic(in.k[0], in.k[1], in.k[2], in.k[3], in.k[4], roots);
}

// Every input goes through all four solvers.
std::vector<Result> solveAll(const Input& input) {
    std::vector<Result> results;
    results.push_back(withVector(cubic, input));
    results.push_back(withVector(quartic, input));
    results.push_back(withVector(dispatcher, input));
    double x = 0.0;
    // c, then k; k < 0 with a large c takes the cubic-solver path.
    const std::int32_t status = cmath_solveForYEqualsXPlusXXXKMinusC(input.k[0] * 10, input.k[1], &x);
    results.push_back(Result{status, {bits(x)}});
    return results;
}

std::vector<Input> inputs() {
    std::mt19937_64 random(4242);
    std::uniform_real_distribution<double> uniform(-10.0, 10.0);
    std::vector<Input> out(1500);
    for (Input& input : out) {
        for (double& k : input.k) k = uniform(random);
    }
    // Exact cases too: repeated and fourfold roots, zero k.
    out.push_back({{0, -3, 2, 0, 0}});
    out.push_back({{-8, 24, -32, 16, 0}});
    out.push_back({{1, 0, 0, 0, -16}});
    return out;
}

constexpr std::size_t kPasses = 4;

TEST(ClosedFormThreads, ConcurrentCallsGiveTheSerialBits) {
    const std::vector<Input> all = inputs();
    std::vector<std::vector<Result>> serial;
    serial.reserve(all.size());
    for (const Input& input : all) serial.push_back(solveAll(input));

    const unsigned threads = std::max(8u, std::thread::hardware_concurrency());
    std::atomic<int> mismatches{0};
    std::atomic<int> compared{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // Each thread walks the inputs from its own starting point, so that
            // different calls overlap.
            for (std::size_t n = 0; n < kPasses * all.size(); ++n) {
                const std::size_t i = (n + t * 97) % all.size();
                if (solveAll(all[i]) != serial[i]) ++mismatches;
                ++compared;
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(compared.load(), static_cast<int>(threads * kPasses * all.size()));
}

}  // namespace
