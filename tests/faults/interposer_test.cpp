// The sibling-call interposer itself: that every interposed function is wired
// to its own entry, that planned statuses come back (and when the real function
// still runs), that the k-th call is the one that fails, that calls made by a
// sibling from inside another one are invisible, and that the live-object
// count follows constructs and destructs, also those the runner makes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/sibling_faults.hpp"
#include "zulmath142_x64.h"
#include "zulmthc142_x64.h"
#include "zulmthv142_x64.h"
#include "zulstdv142_x64.h"
#include "zulstvm142_x64.h"
#include "zulsys142_x64.h"

namespace {

using zul::test::callCount;
using zul::test::callLog;
using zul::test::callLogText;
using zul::test::injectAt;
using zul::test::injectAtCall;
using zul::test::liveObjects;
using zul::test::pendingFaults;
using zul::test::Recording;
using zul::test::Sibling;
using zul::test::siblingName;
using zul::test::startRecording;
using zul::test::stopRecording;
using zul::test::totalCalls;

// A status no sibling makes, so that it can only have come from the plan.
constexpr std::int32_t kInjected = -1234567;

std::vector<double> valuesOf(const cstd_vectord& vector) {
    const double* begin = nullptr;
    std::int32_t size = 0;
    EXPECT_EQ(cstd_vectord_getBeginSizeConst(&vector, &begin, &size), 0);
    return std::vector<double>(begin, begin + size);
}

// One constructed object of every sibling type an interposed function takes.
// `fresh*` is storage for the constructs under test.
struct Objects {
    cstd_vectord vector{};
    cstd_vectord second{};
    cstd_vector_cmath_vect points{};
    cmath_nmmatrix a{};
    cmath_nmmatrix b{};
    cmath_nmmatrix x{};
    cmath_matrix twoByTwo{2.0, 1.0, 1.0, 2.0};
    cmath_matrix inverse{};
    cmath_vect point{1.0, 2.0};
    cmath_vect mapped{};
    cstd_vectord freshVector{};
    cmath_nmmatrix freshMatrix{};
};

// The objects are made before recording starts and released after it ends.
class Interposer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(cstd_vectord_construct(&o.vector, 3), 0);
        ASSERT_EQ(cstd_vectord_construct(&o.second, 0), 0);
        const cmath_vect pointData[] = {{1.0, 2.0}, {3.0, 4.0}};
        ASSERT_EQ(cstd_vector_cmath_vect_constructFromArray(&o.points, pointData, 2), 0);
        // a = diag(2, 4), b = (2, 8)^T, so x = (1, 2)^T.
        ASSERT_EQ(cmath_nmmatrix_constructRowsColsVal(&o.a, 2, 2, 0.0), 0);
        o.a.row[0][0] = 2.0;
        o.a.row[1][1] = 4.0;
        ASSERT_EQ(cmath_nmmatrix_constructRowsColsVal(&o.b, 2, 1, 0.0), 0);
        o.b.row[0][0] = 2.0;
        o.b.row[1][0] = 8.0;
        ASSERT_EQ(cmath_nmmatrix_construct(&o.x), 0);
        baseline = liveObjects();
    }

    void TearDown() override {
        stopRecording();
        EXPECT_EQ(cstd_vectord_destruct(&o.vector), 0);
        EXPECT_EQ(cstd_vectord_destruct(&o.second), 0);
        EXPECT_EQ(cstd_vector_cmath_vect_destruct(&o.points), 0);
        EXPECT_EQ(cmath_nmmatrix_destruct(&o.a), 0);
        EXPECT_EQ(cmath_nmmatrix_destruct(&o.b), 0);
        EXPECT_EQ(cmath_nmmatrix_destruct(&o.x), 0);
    }

    Objects o;
    long baseline = 0;
};

struct Case {
    Sibling function;
    const char* name;
    std::function<std::int32_t(Objects&)> call;
};

// One valid call of each interposed function, so that the real function could
// run if a fault did not apply.
std::vector<Case> everyFunction() {
    return {
        {Sibling::VectordConstruct, "cstd_vectord_construct",
         [](Objects& o) { return cstd_vectord_construct(&o.freshVector, 0); }},
        {Sibling::VectordConstructCopy, "cstd_vectord_constructCopy",
         [](Objects& o) { return cstd_vectord_constructCopy(&o.freshVector, &o.vector); }},
        {Sibling::VectordResize, "cstd_vectord_resize",
         [](Objects& o) { return cstd_vectord_resize(&o.vector, 5); }},
        {Sibling::VectordGetSize, "cstd_vectord_getSize",
         [](Objects& o) {
             std::int32_t size = 0;
             return cstd_vectord_getSize(&o.vector, &size);
         }},
        {Sibling::VectordPushBack, "cstd_vectord_pushBack",
         [](Objects& o) {
             const double value = 5.0;
             return cstd_vectord_pushBack(&o.vector, &value);
         }},
        {Sibling::VectordGetBeginSizeConst, "cstd_vectord_getBeginSizeConst",
         [](Objects& o) {
             const double* begin = nullptr;
             std::int32_t size = 0;
             return cstd_vectord_getBeginSizeConst(&o.vector, &begin, &size);
         }},
        {Sibling::VectordGetBeginSize, "cstd_vectord_getBeginSize",
         [](Objects& o) {
             double* begin = nullptr;
             std::int32_t size = 0;
             return cstd_vectord_getBeginSize(&o.vector, &begin, &size);
         }},
        {Sibling::VectordGetBegin, "cstd_vectord_getBegin",
         [](Objects& o) {
             double* begin = nullptr;
             return cstd_vectord_getBegin(&o.vector, &begin);
         }},
        {Sibling::PointsGetBeginSizeConst, "cstd_vector_cmath_vect_getBeginSizeConst",
         [](Objects& o) {
             const cmath_vect* begin = nullptr;
             std::int32_t size = 0;
             return cstd_vector_cmath_vect_getBeginSizeConst(&o.points, &begin, &size);
         }},
        {Sibling::MatrixConstruct, "cmath_nmmatrix_construct",
         [](Objects& o) { return cmath_nmmatrix_construct(&o.freshMatrix); }},
        {Sibling::MatrixConstructRowsColsVal, "cmath_nmmatrix_constructRowsColsVal",
         [](Objects& o) { return cmath_nmmatrix_constructRowsColsVal(&o.freshMatrix, 2, 3, 0.0); }},
        {Sibling::MatrixResize, "cmath_nmmatrix_resize",
         [](Objects& o) { return cmath_nmmatrix_resize(&o.x, 3, 3); }},
        {Sibling::MatrixSolve, "cmath_nmmatrix_solve",
         [](Objects& o) {
             double condition = 0.0;
             return cmath_nmmatrix_solve(&o.a, &o.b, &o.x, 1, &condition, 1e12);
         }},
        {Sibling::MatrixEigenvalues, "cmath_nmmatrix_eigenvalues",
         [](Objects& o) { return cmath_nmmatrix_eigenvalues(&o.a, 0, &o.vector, &o.second); }},
        {Sibling::Matrix2InitInverse, "cmath_matrix_initInverse",
         [](Objects& o) { return cmath_matrix_initInverse(&o.inverse, &o.twoByTwo); }},
        {Sibling::Matrix2MapPoint, "cmath_matrix_mapPoint",
         [](Objects& o) { return cmath_matrix_mapPoint(&o.twoByTwo, &o.point, &o.mapped); }},
        {Sibling::CleanupExecute, "csys_cleanupExecute_",
         [](Objects&) {
             std::int32_t count = 0;
             std::int32_t status = 0;
             return csys_cleanupExecute_(nullptr, &count, &status, CSYS_CLEANUP_ALL);
         }},
    };
}

TEST_F(Interposer, EveryFunctionIsWiredToItsOwnEntry) {
    const std::vector<Case> all = everyFunction();
    ASSERT_EQ(all.size(), static_cast<std::size_t>(Sibling::Count));
    for (const Case& c : all) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(siblingName(c.function), c.name);
        const Recording recording;
        injectAt(c.function, 1, kInjected);
        EXPECT_EQ(c.call(o), kInjected);
        // Logged once, as itself; what the real one may call in turn is not.
        EXPECT_EQ(callLog(), std::vector<Sibling>{c.function}) << callLogText();
        EXPECT_EQ(pendingFaults(), 0);
    }
    // A refused construct constructed nothing.
    EXPECT_EQ(liveObjects(), baseline);
}

// A negative status is returned without running the real function.
TEST_F(Interposer, NegativeStatusSkipsTheRealFunction) {
    const Recording recording;
    injectAt(Sibling::VectordResize, 1, CSTD_VECTORD_E_NOMEM);
    EXPECT_EQ(cstd_vectord_resize(&o.vector, 10), CSTD_VECTORD_E_NOMEM);
    EXPECT_EQ(valuesOf(o.vector).size(), 3u);

    injectAt(Sibling::MatrixSolve, 1, CMATH_E_SINGULAR);
    double condition = -1.0;
    EXPECT_EQ(cmath_nmmatrix_solve(&o.a, &o.b, &o.x, 1, &condition, 1e12), CMATH_E_SINGULAR);
    EXPECT_EQ(o.x.rows, 0);
    EXPECT_EQ(condition, -1.0);

    // A refused construct allocates nothing and leaves the object empty, as a
    // failed construct does, so that a stray destroy of it would be harmless.
    double stale = 0.0;
    cstd_vectord refused{&stale, 7, 7};
    injectAt(Sibling::VectordConstructCopy, 1, CSTD_VECTORD_E_NOMEM);
    EXPECT_EQ(cstd_vectord_constructCopy(&refused, &o.vector), CSTD_VECTORD_E_NOMEM);
    EXPECT_EQ(refused.data, nullptr);
    EXPECT_EQ(refused.size, 0);
    EXPECT_EQ(liveObjects(), baseline);
}

// A zero or positive status replaces a success, after the real function has
// done its work; a real failure is kept.
TEST_F(Interposer, PositiveStatusKeepsTheRealEffect) {
    const Recording recording;
    injectAt(Sibling::VectordResize, 1, 1);
    EXPECT_EQ(cstd_vectord_resize(&o.vector, 5), 1);
    EXPECT_EQ(valuesOf(o.vector), std::vector<double>(5, 0.0));

    injectAt(Sibling::MatrixSolve, 1, 7);
    double condition = 0.0;
    EXPECT_EQ(cmath_nmmatrix_solve(&o.a, &o.b, &o.x, 1, &condition, 1e12), 7);
    ASSERT_EQ(o.x.rows, 2);
    EXPECT_EQ(o.x.row[0][0], 1.0);
    EXPECT_EQ(o.x.row[1][0], 2.0);

    injectAt(Sibling::VectordConstruct, 1, 2);
    EXPECT_EQ(cstd_vectord_construct(&o.freshVector, 4), 2);
    EXPECT_EQ(liveObjects(), baseline + 1);
    EXPECT_EQ(valuesOf(o.freshVector).size(), 4u);
    EXPECT_EQ(cstd_vectord_destruct(&o.freshVector), 0);

    injectAt(Sibling::VectordResize, 2, 3);
    EXPECT_EQ(cstd_vectord_resize(&o.vector, -1), CSTD_VECTORD_E_NEGATIVE);
    EXPECT_EQ(pendingFaults(), 0);
}

// The same status through the polynomial library, which binds to the
// interposer as the test program does.
TEST_F(Interposer, StatusComesBackThroughTheLibrary) {
    {
        const Recording recording;
        injectAt(Sibling::VectordGetBegin, 1, kInjected);
        EXPECT_EQ(cmath_solveCubic(-6.0, 11.0, -6.0, &o.vector), kInjected);
        EXPECT_EQ(callLogText(), "cstd_vectord_resize, cstd_vectord_getBegin");
    }
    {
        const Recording recording;
        injectAt(Sibling::VectordGetBegin, 1, 1);
        EXPECT_EQ(cmath_solveCubic(-6.0, 11.0, -6.0, &o.vector), 1);
        EXPECT_EQ(valuesOf(o.vector).size(), 3u);
    }
}

TEST_F(Interposer, FailsTheKthCallOfAFunction) {
    const Recording recording;
    ASSERT_EQ(cstd_vectord_resize(&o.vector, 0), 0);
    injectAt(Sibling::VectordPushBack, 3, kInjected);
    const std::vector<std::int32_t> expected = {0, 0, kInjected, 0};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const double value = static_cast<double>(i + 1);
        EXPECT_EQ(cstd_vectord_pushBack(&o.vector, &value), expected[i]) << "push " << i + 1;
    }
    EXPECT_EQ(valuesOf(o.vector), (std::vector<double>{1.0, 2.0, 4.0}));
    EXPECT_EQ(callCount(Sibling::VectordPushBack), 4);
}

// injectAtCall counts every recorded call, whatever the function.
TEST_F(Interposer, FailsTheKthCallOfAll) {
    const Recording recording;
    injectAtCall(3, kInjected);
    injectAtCall(5, 4);
    std::int32_t size = 0;
    const double value = 1.0;
    EXPECT_EQ(cstd_vectord_getSize(&o.vector, &size), 0);
    EXPECT_EQ(cstd_vectord_pushBack(&o.vector, &value), 0);
    EXPECT_EQ(cstd_vectord_resize(&o.vector, 9), kInjected);
    EXPECT_EQ(cstd_vectord_getSize(&o.vector, &size), 0);
    EXPECT_EQ(size, 4);
    EXPECT_EQ(cmath_matrix_mapPoint(&o.twoByTwo, &o.point, &o.mapped), 4);
    EXPECT_EQ(o.mapped.x, 4.0);
    EXPECT_EQ(totalCalls(), 5);
    EXPECT_EQ(callCount(Sibling::VectordGetSize), 2);
}

// A fault whose call never comes stays pending; one planned for a call that
// is made from inside another sibling is never applied there.
TEST_F(Interposer, NestedCallsAreNeitherCountedNorFaulted) {
    const Recording recording;
    injectAt(Sibling::VectordResize, 1, kInjected);
    injectAt(Sibling::VectordGetBegin, 1, kInjected);
    // The eigenvalue call writes its vectors with resize and getBegin.
    EXPECT_EQ(cmath_nmmatrix_eigenvalues(&o.a, 0, &o.vector, &o.second), 0);

    // The runner's destroys are not counted as calls either.
    ASSERT_EQ(cstd_vectord_construct(&o.freshVector, 2), 0);
    ASSERT_EQ(cmath_nmmatrix_construct(&o.freshMatrix), 0);
    csys_cleanupRecord records[2] = {
        {0, CSYS_CLEANUP_TAG, &o.freshVector, cstd_vectord_destruct},
        {1, CSYS_CLEANUP_TAG, &o.freshMatrix, cmath_nmmatrix_destruct},
    };
    std::int32_t count = 2;
    std::int32_t status = 0;
    EXPECT_EQ(csys_cleanupExecute_(records, &count, &status, CSYS_CLEANUP_ALL), 0);

    EXPECT_EQ(callLog(), (std::vector<Sibling>{Sibling::MatrixEigenvalues, Sibling::VectordConstruct,
                                               Sibling::MatrixConstruct, Sibling::CleanupExecute}))
        << callLogText();
    EXPECT_EQ(pendingFaults(), 2);
    stopRecording();
    EXPECT_EQ(valuesOf(o.vector).size(), 2u);
}

TEST_F(Interposer, NothingIsRecordedOrFaultedWhileStopped) {
    startRecording();
    injectAt(Sibling::VectordResize, 1, kInjected);
    stopRecording();
    EXPECT_EQ(cstd_vectord_resize(&o.vector, 1), 0);
    EXPECT_EQ(totalCalls(), 0);
    EXPECT_EQ(pendingFaults(), 0);
    EXPECT_THROW(injectAt(Sibling::VectordResize, 1, kInjected), std::logic_error);

    const Recording recording;
    EXPECT_THROW(injectAt(Sibling::VectordResize, 0, kInjected), std::invalid_argument);
    EXPECT_THROW(injectAtCall(-1, kInjected), std::invalid_argument);
    EXPECT_THROW(injectAt(Sibling::Count, 1, kInjected), std::invalid_argument);
}

// The count sees an object left alive on purpose, whichever construct made it,
// and drops when it is destroyed, directly or by the runner.
TEST_F(Interposer, LiveCountFollowsConstructsAndDestructs) {
    const double values[] = {1.0, 2.0};
    cstd_vectord copy{};
    cstd_vectord fromArray{};
    ASSERT_EQ(cstd_vectord_construct(&o.freshVector, 1), 0);
    ASSERT_EQ(cstd_vectord_constructCopy(&copy, &o.vector), 0);
    ASSERT_EQ(cstd_vectord_constructFromArray(&fromArray, values, 2), 0);
    ASSERT_EQ(cmath_nmmatrix_constructRowsColsVal(&o.freshMatrix, 2, 2, 0.0), 0);
    EXPECT_EQ(liveObjects(), baseline + 4);

    // Failed constructs, real or planned, add nothing.
    cstd_vectord failed{};
    cmath_nmmatrix failedMatrix{};
    EXPECT_LT(cstd_vectord_construct(&failed, -1), 0);
    EXPECT_LT(cmath_nmmatrix_constructRowsColsVal(&failedMatrix, -1, 2, 0.0), 0);
    {
        const Recording recording;
        injectAt(Sibling::MatrixConstruct, 1, kInjected);
        EXPECT_EQ(cmath_nmmatrix_construct(&failedMatrix), kInjected);
    }
    EXPECT_EQ(liveObjects(), baseline + 4);

    EXPECT_EQ(cstd_vectord_destruct(&copy), 0);
    EXPECT_EQ(liveObjects(), baseline + 3);

    csys_cleanupRecord records[3] = {
        {0, CSYS_CLEANUP_TAG, &o.freshVector, cstd_vectord_destruct},
        {1, CSYS_CLEANUP_TAG, &fromArray, cstd_vectord_destruct},
        {2, CSYS_CLEANUP_TAG, &o.freshMatrix, cmath_nmmatrix_destruct},
    };
    std::int32_t count = 3;
    std::int32_t status = 0;
    {
        // Recording or not, and even with the runner's result replaced.
        const Recording recording;
        injectAt(Sibling::CleanupExecute, 1, kInjected);
        EXPECT_EQ(csys_cleanupExecute_(records, &count, &status, CSYS_CLEANUP_ALL), kInjected);
    }
    EXPECT_EQ(count, 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(liveObjects(), baseline);
}

// Each thread's calls are its own: none hides another's as nested, and the
// shared log and count lose nothing.
TEST_F(Interposer, CountsCallsFromManyThreads) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    const Recording recording;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([] {
            for (int round = 0; round < kRounds; ++round) {
                cstd_vectord local{};
                const double value = 1.0;
                std::int32_t size = 0;
                EXPECT_EQ(cstd_vectord_construct(&local, 0), 0);
                EXPECT_EQ(cstd_vectord_pushBack(&local, &value), 0);
                EXPECT_EQ(cstd_vectord_getSize(&local, &size), 0);
                EXPECT_EQ(cstd_vectord_destruct(&local), 0);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(totalCalls(), kThreads * kRounds * 3);
    EXPECT_EQ(callCount(Sibling::VectordPushBack), kThreads * kRounds);
    EXPECT_EQ(liveObjects(), baseline);
}

}  // namespace
