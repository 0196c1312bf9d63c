// cstd_vectord: construction, size changes, appends, element access, and the
// rule that a failed call leaves the vector as it was.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "zulstdv142_x64.h"

namespace {

// Drives the C interface from outside and judges a call by its status and by the elements read
// back afterwards through elements(). Most tests use the Vectord fixture: a zeroed vector is
// constructed directly or by fill(), changed, read back, and destroyed in TearDown. Copies that
// own storage are destroyed by the test that made them. Two states that are hard to reach get
// tests outside the fixture: a forged vector at the size limit, and a child process short of
// address space. kMax is 64 bits wide so that kMax + 1 does not overflow.
constexpr std::int64_t kMax = INT32_MAX;

// The elements, read through the public interface.
std::vector<double> elements(const cstd_vectord& v) {
    const double* begin = nullptr;
    // Starts at -1 so that a call that fails without writing it leads to the empty branch, not to
    // a range built on a null begin.
    std::int32_t size = -1;
    // The ASSERT macros need a function returning void, so a bad status is only recorded here and
    // the function goes on.
    EXPECT_EQ(cstd_vectord_getBeginSizeConst(&v, &begin, &size), CSTD_VECTORD_OK);
    if (size <= 0) {
        // An empty vector must report a null begin, also after it was resized down to 0, so each
        // check for emptiness covers this rule too.
        EXPECT_EQ(begin, nullptr);
        return {};
    }
    // The values are copied out, so the result can serve as a snapshot to compare with after the
    // vector changes.
    return {begin, begin + size};
}

// A vector that is destroyed at the end of the test, whatever happens.
class Vectord : public ::testing::Test {
protected:
    // Runs even when an ASSERT ended the test body early, so destruct must succeed on whatever
    // state the test left behind.
    void TearDown() override { EXPECT_EQ(cstd_vectord_destruct(&v), CSTD_VECTORD_OK); }

    // A failed ASSERT here returns from fill() only; the calling test is marked as failed but
    // carries on.
    void fill(std::vector<double> values) {
        ASSERT_EQ(cstd_vectord_constructFromArray(&v, values.data(),
                                                  static_cast<std::int64_t>(values.size())),
                  CSTD_VECTORD_OK);
    }

    // The braces zero the members, so TearDown meets no stray pointer if a test stops before
    // constructing.
    cstd_vectord v{};
};

TEST_F(Vectord, ConstructGivesThatManyZeros) {
    ASSERT_EQ(cstd_vectord_construct(&v, 3), CSTD_VECTORD_OK);
    EXPECT_EQ(elements(v), (std::vector<double>{0.0, 0.0, 0.0}));
}

TEST_F(Vectord, ConstructWithZeroIsEmptyWithNullBegin) {
    ASSERT_EQ(cstd_vectord_construct(&v, 0), CSTD_VECTORD_OK);
    double sentinel = 0.0;
    // Points at a real double first, so the null seen below can only have been written by the
    // call.
    double* begin = &sentinel;
    EXPECT_EQ(cstd_vectord_getBegin(&v, &begin), CSTD_VECTORD_OK);
    EXPECT_EQ(begin, nullptr);
    EXPECT_TRUE(elements(v).empty());
}

struct BadSize {
    std::int64_t size;
    std::int32_t status;
};

// Both ends of each refused range. kMax + 1 = 2147483648 is the smallest size that is too large;
// kMax itself is a legal size and is left to the allocation test.
const BadSize kBadSizes[] = {
    {-1, CSTD_VECTORD_E_NEGATIVE},
    {INT64_MIN, CSTD_VECTORD_E_NEGATIVE},
    {kMax + 1, CSTD_VECTORD_E_TOO_LARGE},
    {INT64_MAX, CSTD_VECTORD_E_TOO_LARGE},
};

TEST_F(Vectord, FailedConstructLeavesAnEmptyVector) {
    for (const BadSize& bad : kBadSizes) {
        SCOPED_TRACE(bad.size);
        v.size = 7;  // garbage in the storage before construction
        EXPECT_EQ(cstd_vectord_construct(&v, bad.size), bad.status);
        // Had the failing call left the 7 in place, the vector would claim seven elements; it must
        // reset the fields even when it refuses the size.
        EXPECT_TRUE(elements(v).empty());
        const double one = 1.0;
        // Only one value stands behind a count of up to INT64_MAX, so the count must be refused
        // before any value is read.
        EXPECT_EQ(cstd_vectord_constructFromArray(&v, &one, bad.size), bad.status);
        EXPECT_TRUE(elements(v).empty());
    }
}

TEST_F(Vectord, FromArrayCopiesTheValuesInOrder) {
    const double values[] = {3.5, -0.0, 1e300, -2.25};
    ASSERT_EQ(cstd_vectord_constructFromArray(&v, values, 4), CSTD_VECTORD_OK);
    const std::vector<double> got = elements(v);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got, (std::vector<double>{3.5, 0.0, 1e300, -2.25}));
    // -0.0 == 0.0 holds, so the comparison above cannot see a lost sign; the sign bit is checked
    // separately.
    EXPECT_TRUE(std::signbit(got[1]));
    double* begin = nullptr;
    ASSERT_EQ(cstd_vectord_getBegin(&v, &begin), CSTD_VECTORD_OK);
    // The vector must hold its own copy and not refer to the caller's array.
    EXPECT_NE(begin, values);
}

TEST_F(Vectord, FromArrayAcceptsNullOnlyForNoValues) {
    EXPECT_EQ(cstd_vectord_constructFromArray(&v, nullptr, 0), CSTD_VECTORD_OK);
    EXPECT_TRUE(elements(v).empty());
    EXPECT_EQ(cstd_vectord_constructFromArray(&v, nullptr, 2), CSTD_VECTORD_E_NULL);
    EXPECT_TRUE(elements(v).empty());
}

TEST_F(Vectord, CopyHasTheSameElementsInItsOwnStorage) {
    fill({1.0, 2.0, 3.0});
    cstd_vectord copy{};
    ASSERT_EQ(cstd_vectord_constructCopy(&copy, &v), CSTD_VECTORD_OK);
    EXPECT_EQ(elements(copy), elements(v));

    double* begin = nullptr;
    ASSERT_EQ(cstd_vectord_getBegin(&copy, &begin), CSTD_VECTORD_OK);
    // Writes through the copy and then reads the source: shared storage would show up as a 9 in v.
    begin[0] = 9.0;
    EXPECT_EQ(elements(v), (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(cstd_vectord_destruct(&copy), CSTD_VECTORD_OK);
}

TEST_F(Vectord, CopyOfAnEmptyVectorIsEmptyAndUsable) {
    ASSERT_EQ(cstd_vectord_construct(&v, 0), CSTD_VECTORD_OK);
    cstd_vectord copy{};
    ASSERT_EQ(cstd_vectord_constructCopy(&copy, &v), CSTD_VECTORD_OK);
    EXPECT_TRUE(elements(copy).empty());
    const double value = 4.0;
    // The append has to work from an empty start, with no element or begin pointer taken over from
    // the source.
    EXPECT_EQ(cstd_vectord_pushBack(&copy, &value), CSTD_VECTORD_OK);
    EXPECT_EQ(elements(copy), (std::vector<double>{4.0}));
    EXPECT_EQ(cstd_vectord_destruct(&copy), CSTD_VECTORD_OK);
}

TEST_F(Vectord, ResizeShrinksKeepingTheFirstAndGrowsWithZeros) {
    fill({1.0, 2.0, 3.0, 4.0, 5.0});
    ASSERT_EQ(cstd_vectord_resize(&v, 2), CSTD_VECTORD_OK);
    EXPECT_EQ(elements(v), (std::vector<double>{1.0, 2.0}));
    // The dropped 3, 4, 5 must not come back when the vector grows again
    // inside its old storage.
    ASSERT_EQ(cstd_vectord_resize(&v, 4), CSTD_VECTORD_OK);
    EXPECT_EQ(elements(v), (std::vector<double>{1.0, 2.0, 0.0, 0.0}));
    // 1000 is far beyond the five original elements, so this growth, unlike the last one, has to
    // carry the kept values along as well as zero the new tail.
    ASSERT_EQ(cstd_vectord_resize(&v, 1000), CSTD_VECTORD_OK);
    const std::vector<double> grown = elements(v);
    ASSERT_EQ(grown.size(), 1000u);
    EXPECT_EQ(grown[1], 2.0);
    for (std::size_t i = 2; i < grown.size(); ++i) {
        // ASSERT stops at the first wrong element and prints its index, instead of reporting up to
        // 998 failures.
        ASSERT_EQ(grown[i], 0.0) << i;
    }
    ASSERT_EQ(cstd_vectord_resize(&v, 0), CSTD_VECTORD_OK);
    EXPECT_TRUE(elements(v).empty());
}

TEST_F(Vectord, FailedResizeOrReserveLeavesTheVectorUnchanged) {
    fill({1.0, 2.0});
    for (const BadSize& bad : kBadSizes) {
        SCOPED_TRACE(bad.size);
        // The same vector goes through all the bad sizes, so damage done by one refused call would
        // also show in the later rounds.
        EXPECT_EQ(cstd_vectord_resize(&v, bad.size), bad.status);
        EXPECT_EQ(cstd_vectord_reserve(&v, bad.size), bad.status);
        EXPECT_EQ(elements(v), (std::vector<double>{1.0, 2.0}));
    }
}

TEST_F(Vectord, ReserveKeepsTheSizeAndTheStorageForLaterAppends) {
    fill({1.0});
    ASSERT_EQ(cstd_vectord_reserve(&v, 100), CSTD_VECTORD_OK);
    EXPECT_EQ(elements(v), (std::vector<double>{1.0}));
    double* before = nullptr;
    ASSERT_EQ(cstd_vectord_getBegin(&v, &before), CSTD_VECTORD_OK);
    // One element plus 99 appends makes exactly the 100 reserved, so no append may move the
    // storage and the begin pointer must stay the same.
    for (int i = 0; i < 99; ++i) {
        const double value = i;
        ASSERT_EQ(cstd_vectord_pushBack(&v, &value), CSTD_VECTORD_OK);
    }
    double* after = nullptr;
    ASSERT_EQ(cstd_vectord_getBegin(&v, &after), CSTD_VECTORD_OK);
    EXPECT_EQ(after, before);
    // Reserving less than the size is no change.
    ASSERT_EQ(cstd_vectord_reserve(&v, 0), CSTD_VECTORD_OK);
    EXPECT_EQ(elements(v).size(), 100u);
}

TEST_F(Vectord, PushBackAppendsAcrossManyGrowths) {
    ASSERT_EQ(cstd_vectord_construct(&v, 0), CSTD_VECTORD_OK);
    std::vector<double> expected;
    for (int i = 0; i < 1000; ++i) {
        // Multiples of 0.5 this small are exact in double, so the final comparison can ask for
        // equality.
        const double value = 0.5 * i;
        ASSERT_EQ(cstd_vectord_pushBack(&v, &value), CSTD_VECTORD_OK);
        expected.push_back(value);
    }
    EXPECT_EQ(elements(v), expected);
}

// Appending one of the vector's own elements: the value must be read before
// the storage moves (under AddressSanitizer a late read is a use after free).
TEST_F(Vectord, PushBackOfAnOwnElementSurvivesTheGrowth) {
    fill({1.0});
    std::vector<double> expected{1.0};
    for (int i = 0; i < 64; ++i) {
        double* begin = nullptr;
        std::int32_t size = 0;
        // Fetched again in each round, because the previous append may have moved the storage and
        // left the old pointer dangling.
        ASSERT_EQ(cstd_vectord_getBeginSize(&v, &begin, &size), CSTD_VECTORD_OK);
        // Changing the last element before appending it makes a stale value visible: {1} becomes
        // {2, 2}, then {2, 3, 3}, then {2, 3, 4, 4}.
        begin[size - 1] += 1.0;
        expected.back() += 1.0;
        // The argument points into the vector itself. When this append has to grow the storage,
        // the pointed-to double goes away with the old block.
        ASSERT_EQ(cstd_vectord_pushBack(&v, &begin[size - 1]), CSTD_VECTORD_OK);
        expected.push_back(expected.back());
    }
    EXPECT_EQ(elements(v), expected);
}

// A vector full to the int32 limit would take 16 GiB, so its state is forged:
// the append must be refused before the storage is touched.
TEST(VectordLimit, PushBackAtTheInt32LimitIsRefused) {
    // With a null begin, any write to the elements would crash. The vector owns nothing, so it
    // stays outside the fixture and is never destroyed.
    cstd_vectord full{nullptr, kMax, kMax};
    const double value = 1.0;
    EXPECT_EQ(cstd_vectord_pushBack(&full, &value), CSTD_VECTORD_E_TOO_LARGE);
    std::int32_t size = 0;
    EXPECT_EQ(cstd_vectord_getSize(&full, &size), CSTD_VECTORD_OK);
    EXPECT_EQ(size, INT32_MAX);
    // Read from the struct directly: the refused append must not have raised the capacity either.
    EXPECT_EQ(full.capacity, kMax);
}

TEST_F(Vectord, BeginFunctionsAgreeAndWritesChangeTheVector) {
    fill({1.0, 2.0, 3.0});
    const double* constBegin = nullptr;
    double* begin = nullptr;
    double* beginOnly = nullptr;
    std::int32_t size1 = 0, size2 = 0, size3 = 0;
    ASSERT_EQ(cstd_vectord_getBeginSizeConst(&v, &constBegin, &size1), CSTD_VECTORD_OK);
    ASSERT_EQ(cstd_vectord_getBeginSize(&v, &begin, &size2), CSTD_VECTORD_OK);
    ASSERT_EQ(cstd_vectord_getBegin(&v, &beginOnly), CSTD_VECTORD_OK);
    ASSERT_EQ(cstd_vectord_getSize(&v, &size3), CSTD_VECTORD_OK);
    EXPECT_EQ(constBegin, begin);
    EXPECT_EQ(beginOnly, begin);
    EXPECT_EQ(size1, 3);
    EXPECT_EQ(size2, 3);
    EXPECT_EQ(size3, 3);
    // One write through each mutable pointer, at the first and last element, shows that both refer
    // to the live storage and not to a copy.
    begin[0] = -1.0;
    beginOnly[2] = -3.0;
    EXPECT_EQ(elements(v), (std::vector<double>{-1.0, 2.0, -3.0}));
}

TEST_F(Vectord, NullPointersAreRefusedAndNothingChanges) {
    fill({1.0, 2.0});
    const double value = 5.0;
    const double* constBegin = nullptr;
    double* begin = nullptr;
    std::int32_t size = 0;
    // Each call in this list has exactly one null argument, so the refusal can only come from that
    // one.
    EXPECT_EQ(cstd_vectord_construct(nullptr, 0), CSTD_VECTORD_E_NULL);
    EXPECT_EQ(cstd_vectord_constructFromArray(nullptr, &value, 1), CSTD_VECTORD_E_NULL);
    EXPECT_EQ(cstd_vectord_constructCopy(nullptr, &v), CSTD_VECTORD_E_NULL);
    EXPECT_EQ(cstd_vectord_destruct(nullptr), CSTD_VECTORD_E_NULL);
    EXPECT_EQ(cstd_vectord_resize(nullptr, 1), CSTD_VECTORD_E_NULL);
    EXPECT_EQ(cstd_vectord_reserve(nullptr, 1), CSTD_VECTORD_E_NULL);
    EXPECT_EQ(cstd_vectord_getSize(nullptr, &size), CSTD_VECTORD_E_NULL);
    EXPECT_EQ(cstd_vectord_getSize(&v, nullptr), CSTD_VECTORD_E_NULL);
    EXPECT_EQ(cstd_vectord_pushBack(nullptr, &value), CSTD_VECTORD_E_NULL);
    EXPECT_EQ(cstd_vectord_pushBack(&v, nullptr), CSTD_VECTORD_E_NULL);
    EXPECT_EQ(cstd_vectord_getBeginSizeConst(nullptr, &constBegin, &size), CSTD_VECTORD_E_NULL);
    EXPECT_EQ(cstd_vectord_getBeginSizeConst(&v, nullptr, &size), CSTD_VECTORD_E_NULL);
    EXPECT_EQ(cstd_vectord_getBeginSizeConst(&v, &constBegin, nullptr), CSTD_VECTORD_E_NULL);
    EXPECT_EQ(cstd_vectord_getBeginSize(nullptr, &begin, &size), CSTD_VECTORD_E_NULL);
    EXPECT_EQ(cstd_vectord_getBeginSize(&v, nullptr, &size), CSTD_VECTORD_E_NULL);
    EXPECT_EQ(cstd_vectord_getBeginSize(&v, &begin, nullptr), CSTD_VECTORD_E_NULL);
    EXPECT_EQ(cstd_vectord_getBegin(nullptr, &begin), CSTD_VECTORD_E_NULL);
    EXPECT_EQ(cstd_vectord_getBegin(&v, nullptr), CSTD_VECTORD_E_NULL);
    // One check after the whole list is enough, since a change made by any of the refused calls
    // would still be visible here.
    EXPECT_EQ(elements(v), (std::vector<double>{1.0, 2.0}));

    cstd_vectord copy{};
    EXPECT_EQ(cstd_vectord_constructCopy(&copy, nullptr), CSTD_VECTORD_E_NULL);
    EXPECT_TRUE(elements(copy).empty());
}

TEST_F(Vectord, DestructEmptiesAndASecondDestructIsHarmless) {
    fill({1.0, 2.0});
    // destruct must clear the fields as well as release the storage; otherwise the second call
    // would free the same block twice.
    EXPECT_EQ(cstd_vectord_destruct(&v), CSTD_VECTORD_OK);
    EXPECT_TRUE(elements(v).empty());
    EXPECT_EQ(cstd_vectord_destruct(&v), CSTD_VECTORD_OK);
    EXPECT_TRUE(elements(v).empty());
    // TearDown destroys it a third time.
}

// Allocation failure, made certain by a limit on the address space in a child
// process. The sanitizers reserve terabytes of shadow memory, which such a
// limit breaks, so this runs only in plain builds.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#  define ZUL_TEST_SHADOW_MEMORY 1
#elif defined(__has_feature)
#  if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
      __has_feature(memory_sanitizer)
#    define ZUL_TEST_SHADOW_MEMORY 1
#  endif
#endif

#ifndef ZUL_TEST_SHADOW_MEMORY
// Lowers the limit for the whole process, so it belongs in a child that exits afterwards. The
// outcome is returned as a bool because the parent sees only the exit code.
bool failedAllocationsLeaveVectorsUnchanged() {
    const rlim_t cap = rlim_t{1} << 32;  // 4 GiB, far below the 16 GiB asked for
    const rlimit limit{cap, cap};
    if (setrlimit(RLIMIT_AS, &limit) != 0) {
        return false;
    }
    const double values[] = {1.0, 2.0, 3.0};
    cstd_vectord v{};
    if (cstd_vectord_constructFromArray(&v, values, 3) != CSTD_VECTORD_OK) {
        return false;
    }
    const std::vector<double> before = elements(v);
    // kMax is a legal size, so the refusal has to come from the allocator: 2147483647 doubles of 8
    // bytes need 17179869176 bytes, about four times the cap. The elements are compared after each
    // call, so a failure is tied to the call that caused it.
    bool ok = cstd_vectord_reserve(&v, kMax) == CSTD_VECTORD_E_NOMEM && elements(v) == before &&
              cstd_vectord_resize(&v, kMax) == CSTD_VECTORD_E_NOMEM && elements(v) == before;
    // A capacity already raised for the failed request would let later appends write past the real
    // storage.
    ok = ok && v.capacity < kMax;
    cstd_vectord_destruct(&v);

    cstd_vectord fresh{};
    // A construct that runs out of memory must still leave an empty vector that destruct accepts.
    ok = ok && cstd_vectord_construct(&fresh, kMax) == CSTD_VECTORD_E_NOMEM &&
         elements(fresh).empty() && cstd_vectord_destruct(&fresh) == CSTD_VECTORD_OK;
    return ok;
}
#endif

TEST(VectordDeathTest, AllocationFailureIsReportedAndChangesNothing) {
#ifdef ZUL_TEST_SHADOW_MEMORY
    // Reported as skipped, so a sanitizer build does not pass for one that tested allocation
    // failure.
    GTEST_SKIP() << "address-space limit conflicts with sanitizer shadow memory";
#else
    // EXPECT_EXIT evaluates its first argument in a child process, so the lowered limit never
    // reaches the other tests. _Exit ends the child at once, without running exit handlers or
    // static destructors under that limit.
    EXPECT_EXIT(std::_Exit(failedAllocationsLeaveVectorsUnchanged() ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
