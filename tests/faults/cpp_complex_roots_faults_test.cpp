// zul::complex_roots of the C++ header: its sibling calls in order, each
// failure returned unchanged as the Error with nothing leaked and nothing
// written to the caller's span, and the eigenvalue call's success status
// passed on.
#include <gtest/gtest.h>

#include <complex>
#include <cstdint>
#include <string>
#include <vector>

#include "faults/status_travel.hpp"
#include "zulmthv142_x64.hpp"

namespace {

using zul::test::injectedFailure;
using zul::test::injectedSuccess;
using zul::test::names;
using zul::test::recorded;
using zul::test::Sibling;

// (x - 1)(x^2 + 2x + 5): the scale's two 2 x 2 calls, the matrix, the two
// vectors of the eigenvalue call, the call, and the two reads of its results.
const std::vector<double> kCubic{-5, 3, 1, 1};
const std::vector<Sibling> kCalls = {
    Sibling::Matrix2InitInverse,         Sibling::Matrix2MapPoint,
    Sibling::MatrixConstructRowsColsVal, Sibling::VectordConstruct,
    Sibling::VectordConstruct,           Sibling::MatrixEigenvalues,
    Sibling::VectordGetBeginSizeConst,   Sibling::VectordGetBeginSizeConst};

bool isConstruct(Sibling call) {
    return call == Sibling::MatrixConstructRowsColsVal || call == Sibling::VectordConstruct;
}

const std::complex<double> kMark(99.0, 99.0);

struct Call {
    zul::test::Outcome outcome;
    std::vector<std::complex<double>> room;
};

Call run(const std::vector<double>& coefficients, int nth = 0, std::int32_t planned = 0) {
    Call r;
    r.room.assign(4, kMark);
    r.outcome = recorded(
        [&] { return zul::complex_roots(zul::lowest_first(coefficients), r.room).status(); }, nth, planned);
    return r;
}

TEST(CppComplexRootsFaults, MakesItsCallsInOrder) {
    const Call clean = run(kCubic);
    EXPECT_EQ(clean.outcome.status, 0);
    EXPECT_EQ(clean.outcome.log, kCalls) << names(clean.outcome.log);
    EXPECT_EQ(clean.outcome.liveAfter, clean.outcome.liveBefore);
    // Its real root is the solver's, to the bit. (Calling the solver also
    // keeps the libraries among the program's needed ones: every sibling
    // function the header calls is defined by the interposer in the program.)
    const auto real = zul::solve_polynomial_numerically(zul::lowest_first(kCubic));
    ASSERT_TRUE(real);
    ASSERT_EQ(real->size(), 1u);
    EXPECT_EQ(clean.room[0], std::complex<double>((*real)[0], 0.0));
    // Degree 1 and nothing to solve make no call; one non-zero coefficient
    // makes no 2 x 2 call.
    EXPECT_TRUE(run({2, 3}).outcome.log.empty());
    EXPECT_TRUE(run({5, 0}).outcome.log.empty());
    const Call power = run({0, 0, 1});
    EXPECT_EQ(power.outcome.log,
              std::vector<Sibling>(kCalls.begin() + 2, kCalls.end())) << names(power.outcome.log);
}

// A failing call ends complex_roots at once with that very status; the
// owners release what was constructed. A construct that failed leaves an
// empty object, which its owner destructs like any other (one destruct more
// than constructs in the count), as the C libraries allow.
TEST(CppComplexRootsFaults, EveryFailureIsReturnedAsItIs) {
    for (int nth = 1; nth <= static_cast<int>(kCalls.size()); ++nth) {
        const Sibling failing = kCalls[static_cast<std::size_t>(nth - 1)];
        const Call r = run(kCubic, nth, injectedFailure(nth));
        const std::string where =
            "call " + std::to_string(nth) + " (" + zul::test::siblingName(failing) + ")";
        EXPECT_EQ(r.outcome.status, injectedFailure(nth)) << where;
        EXPECT_EQ(r.outcome.log,
                  std::vector<Sibling>(kCalls.begin(), kCalls.begin() + nth))
            << where << ": " << names(r.outcome.log);
        EXPECT_EQ(r.outcome.liveAfter - r.outcome.liveBefore, isConstruct(failing) ? -1 : 0)
            << where;
        for (const auto& z : r.room) EXPECT_EQ(z, kMark) << where;
    }
}

// On success the status is the eigenvalue call's; a positive status of any
// other call is not passed on.
TEST(CppComplexRootsFaults, SuccessIsTheEigenvalueCallsStatus) {
    for (int nth = 1; nth <= static_cast<int>(kCalls.size()); ++nth) {
        const Call r = run(kCubic, nth, injectedSuccess(nth));
        const bool eigen = kCalls[static_cast<std::size_t>(nth - 1)] == Sibling::MatrixEigenvalues;
        EXPECT_EQ(r.outcome.status, eigen ? injectedSuccess(nth) : 0) << "call " << nth;
        EXPECT_EQ(r.outcome.log, kCalls) << "call " << nth;
        EXPECT_EQ(r.room[0], std::complex<double>(1.0, 0.0)) << "call " << nth;
    }
}

}  // namespace
