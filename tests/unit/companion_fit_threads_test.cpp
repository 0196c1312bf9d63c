// The companion-matrix root finder and the fits from many threads at once:
// each call, with its own outputs, gives the bits of the same call made
// alone. The inputs are shared and only read.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

#include "zulmthv142_x64.h"
#include "zulstdv142_x64.h"
#include "zulstvm142_x64.h"

namespace {

constexpr int kThreads = 16;
constexpr int kRounds = 200;
constexpr int kHighDegreeEvery = 20;  // rounds
constexpr std::size_t kHighDegree = 2;  // the last polynomials

struct Outcome {
    std::int32_t status = 0;
    std::vector<std::uint64_t> bits;

    bool operator==(const Outcome&) const = default;
};

void addBits(Outcome& out, double value) { out.bits.push_back(std::bit_cast<std::uint64_t>(value)); }

Outcome solveRoots(const cstd_vectord* coefficients) {
    cstd_vectord roots;
    Outcome out;
    if (cstd_vectord_construct(&roots, 0) < 0) {
        out.status = -1;
        return out;
    }
    out.status = cmath_solvePolynomialNumerically(coefficients, &roots);
    const double* begin = nullptr;
    std::int32_t size = 0;
    (void)cstd_vectord_getBeginSizeConst(&roots, &begin, &size);
    for (std::int32_t i = 0; i < size; ++i) addBits(out, begin[i]);
    (void)cstd_vectord_destruct(&roots);
    return out;
}

Outcome fitPoints(const std::vector<cmath_vect>& points, const cstd_vector_cmath_vect* vector) {
    Outcome out;
    double a3 = 0, a2 = 0, a1 = 0, a0 = 0;
    out.status = cmath_fitThirdOrderPolynomial(points.data(),
                                               static_cast<std::int32_t>(points.size()), &a3,
                                               &a2, &a1, &a0);
    for (double value : {a3, a2, a1, a0}) addBits(out, value);
    const std::int32_t status = cmath_fitThirdOrderPolynomialVector(vector, &a3, &a2, &a1, &a0);
    out.bits.push_back(static_cast<std::uint64_t>(static_cast<std::uint32_t>(status)));
    for (double value : {a3, a2, a1, a0}) addBits(out, value);
    return out;
}

class ThreadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Polynomials of several degrees and paths: the matrix, degree 1,
        // dropped zero leading coefficients, a refusal.
        std::vector<std::vector<double>> polynomials = {
            {-6.0, 11.0, -6.0, 1.0},
            {2.0, 3.0},
            {-1000000.0, 0.0, 0.0, 1.0, 0.0, 0.0},
            {1.0, -0.5, 0.25, 3.0, -2.0, 0.125, 1.0, -1.0, 0.5, 2.0, -0.75, 1.0},
            {1.0, 2.0, std::numeric_limits<double>::quiet_NaN()},
        };
        // Degrees that take the matrix library's structured iteration,
        // the second beside 20 exact zero roots; run in one round of
        // kHighDegreeEvery only, as each call takes about a millisecond.
        for (const int degree : {140, 150}) {
            polynomials.emplace_back();
            for (int k = 0; k <= degree; ++k) {
                polynomials.back().push_back(k < 20 && degree == 150 ? 0.0
                                                                     : std::sin(1.7 * k + 0.3));
            }
        }
        coefficients_.resize(polynomials.size());
        for (std::size_t i = 0; i < polynomials.size(); ++i) {
            ASSERT_EQ(cstd_vectord_constructFromArray(
                          &coefficients_[i], polynomials[i].data(),
                          static_cast<std::int64_t>(polynomials[i].size())),
                      0);
        }
        // A cubic path, a fallback, a refusal; and the repaired fits: a cubic
        // refused by the solve (x near 300), one compared and replaced (x
        // near 10), tiny x, and three x values whose parabola is refused.
        std::vector<cmath_vect> noisy;
        std::vector<cmath_vect> far;
        std::vector<cmath_vect> nearlyFar;
        std::vector<cmath_vect> tiny;
        for (int i = 0; i <= 30; ++i) {
            const double x = -2.0 + 0.15 * i;
            const double y = ((0.5 * x - 1.0) * x + 2.0) * x + (i % 2 == 0 ? 0.1 : -0.1);
            noisy.push_back({x, y});
            far.push_back({300.0 + x, y});
            nearlyFar.push_back({10.0 + x, y});
            tiny.push_back({1e-60 * x, y});
        }
        pointSets_ = {noisy, {{0.0, 1.0}, {1.0, 3.0}, {2.0, 7.0}}, {{1.0, 1.0}, {1.0, 2.0}},
                      far, nearlyFar, tiny,
                      {{999.0, 1.0}, {1000.0, 3.0}, {1001.0, 2.0}, {999.0, 1.5}}};
        pointVectors_.resize(pointSets_.size());
        for (std::size_t i = 0; i < pointSets_.size(); ++i) {
            ASSERT_EQ(cstd_vector_cmath_vect_constructFromArray(
                          &pointVectors_[i], pointSets_[i].data(),
                          static_cast<std::int64_t>(pointSets_[i].size())),
                      0);
        }
    }
    void TearDown() override {
        for (cstd_vectord& v : coefficients_) (void)cstd_vectord_destruct(&v);
        for (cstd_vector_cmath_vect& v : pointVectors_) (void)cstd_vector_cmath_vect_destruct(&v);
    }

    std::vector<Outcome> runAll(bool highDegree) const {
        std::vector<Outcome> out;
        for (const cstd_vectord& c : coefficients_) {
            if (highDegree || &c < &coefficients_[coefficients_.size() - kHighDegree]) {
                out.push_back(solveRoots(&c));
            }
        }
        for (std::size_t i = 0; i < pointSets_.size(); ++i) {
            out.push_back(fitPoints(pointSets_[i], &pointVectors_[i]));
        }
        return out;
    }

    std::vector<cstd_vectord> coefficients_;
    std::vector<std::vector<cmath_vect>> pointSets_;
    std::vector<cstd_vector_cmath_vect> pointVectors_;
};

TEST_F(ThreadsTest, ConcurrentCallsGiveTheSerialBits) {
    const std::vector<Outcome> serial = runAll(false);
    const std::vector<Outcome> serialHigh = runAll(true);
    ASSERT_FALSE(serial[0].bits.empty());

    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                const bool high = round % kHighDegreeEvery == 0;
                if (runAll(high) != (high ? serialHigh : serial)) {
                    ++mismatches[static_cast<std::size_t>(t)];
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(mismatches[static_cast<std::size_t>(t)], 0) << "thread " << t;
    }
}

}  // namespace
