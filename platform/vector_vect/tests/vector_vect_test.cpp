// cstd_vector_cmath_vect: construction, size changes, appends, element access,
// and the rule that a failed call leaves the vector as it was.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "zulstvm142_x64.h"

// Comparison and printing of points for the expectations below; found by
// argument-dependent lookup, so they live beside the type.
bool operator==(const cmath_vect& a, const cmath_vect& b) { return a.x == b.x && a.y == b.y; }
// Without this, GoogleTest would show the points of a failed comparison as raw bytes.
void PrintTo(const cmath_vect& p, std::ostream* os) { *os << '(' << p.x << ", " << p.y << ')'; }

namespace {

using Points = std::vector<cmath_vect>;
// Kept in 64 bits so that kMax + 1 in the table of bad sizes is 2147483648 and not a signed
// overflow.
constexpr std::int64_t kMax = INT32_MAX;

// Copies the points out through the read-only accessor, so the result stays usable after the
// vector changes or is destructed. It also checks at each use that an empty vector reports a null
// begin. The checks are EXPECT and not ASSERT because ASSERT needs a function returning void.
Points elements(const cstd_vector_cmath_vect& v) {
    const cmath_vect* begin = nullptr;
    std::int32_t size = -1;
    EXPECT_EQ(cstd_vector_cmath_vect_getBeginSizeConst(&v, &begin, &size),
              CSTD_VECTOR_CMATH_VECT_OK);
    if (size <= 0) {
        EXPECT_EQ(begin, nullptr);
        return {};
    }
    return {begin, begin + size};
}

// Gives each test its own vector and destructs it in TearDown, which runs even when an ASSERT ends
// the test early. The zero-filled member does not count as constructed, so a test must call a
// construct function or fill on it before anything else.
class PointVector : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(cstd_vector_cmath_vect_destruct(&v), CSTD_VECTOR_CMATH_VECT_OK);
    }

    // A failed ASSERT_EQ returns from this helper only; the calling test carries on with its next
    // line.
    void fill(const Points& points) {
        ASSERT_EQ(cstd_vector_cmath_vect_constructFromArray(
                      &v, points.data(), static_cast<std::int64_t>(points.size())),
                  CSTD_VECTOR_CMATH_VECT_OK);
    }

    cstd_vector_cmath_vect v{};
};

struct BadSize {
    std::int64_t size;
    std::int32_t status;
};

// Both ends of each refused range: -1 and INT64_MIN below, 2147483648 and INT64_MAX above. The
// construct, resize and reserve tests share the table, so all of them must agree on the status for
// a size.
const BadSize kBadSizes[] = {
    {-1, CSTD_VECTOR_CMATH_VECT_E_NEGATIVE},
    {INT64_MIN, CSTD_VECTOR_CMATH_VECT_E_NEGATIVE},
    {kMax + 1, CSTD_VECTOR_CMATH_VECT_E_TOO_LARGE},
    {INT64_MAX, CSTD_VECTOR_CMATH_VECT_E_TOO_LARGE},
};

TEST_F(PointVector, ConstructGivesThatManyOrigins) {
    ASSERT_EQ(cstd_vector_cmath_vect_construct(&v, 2), CSTD_VECTOR_CMATH_VECT_OK);
    EXPECT_EQ(elements(v), (Points{{0.0, 0.0}, {0.0, 0.0}}));
}

TEST_F(PointVector, ConstructWithZeroIsEmptyWithNullBegin) {
    ASSERT_EQ(cstd_vector_cmath_vect_construct(&v, 0), CSTD_VECTOR_CMATH_VECT_OK);
    cmath_vect sentinel{};
    // Starts at a real address, so a null afterwards shows that getBegin wrote its output and did
    // not merely return success.
    cmath_vect* begin = &sentinel;
    EXPECT_EQ(cstd_vector_cmath_vect_getBegin(&v, &begin), CSTD_VECTOR_CMATH_VECT_OK);
    EXPECT_EQ(begin, nullptr);
    EXPECT_TRUE(elements(v).empty());
}

TEST_F(PointVector, FailedConstructLeavesAnEmptyVector) {
    const cmath_vect one{1.0, 2.0};
    for (const BadSize& bad : kBadSizes) {
        SCOPED_TRACE(bad.size);
        EXPECT_EQ(cstd_vector_cmath_vect_construct(&v, bad.size), bad.status);
        EXPECT_TRUE(elements(v).empty());
        // Only one point stands behind &one while the count goes up to INT64_MAX, so the count has
        // to be refused before any point is read.
        EXPECT_EQ(cstd_vector_cmath_vect_constructFromArray(&v, &one, bad.size), bad.status);
        EXPECT_TRUE(elements(v).empty());
    }
    EXPECT_EQ(cstd_vector_cmath_vect_constructFromArray(&v, nullptr, 1),
              CSTD_VECTOR_CMATH_VECT_E_NULL);
    EXPECT_TRUE(elements(v).empty());
    EXPECT_EQ(cstd_vector_cmath_vect_constructFromArray(&v, nullptr, 0),
              CSTD_VECTOR_CMATH_VECT_OK);
    EXPECT_TRUE(elements(v).empty());
}

TEST_F(PointVector, FromArrayAndCopyKeepPointsInOrderInTheirOwnStorage) {
    const Points points{{1.0, -1.0}, {2.5, 1e-300}, {-3.0, 7.0}};
    fill(points);
    EXPECT_EQ(elements(v), points);

    cstd_vector_cmath_vect copy{};
    ASSERT_EQ(cstd_vector_cmath_vect_constructCopy(&copy, &v), CSTD_VECTOR_CMATH_VECT_OK);
    EXPECT_EQ(elements(copy), points);
    cmath_vect* begin = nullptr;
    ASSERT_EQ(cstd_vector_cmath_vect_getBegin(&copy, &begin), CSTD_VECTOR_CMATH_VECT_OK);
    // Writes through the copy; if the two vectors shared storage, the 9.0 would show up in v on
    // the next line.
    begin[0].y = 9.0;
    EXPECT_EQ(elements(v), points);
    EXPECT_EQ(cstd_vector_cmath_vect_destruct(&copy), CSTD_VECTOR_CMATH_VECT_OK);
}

TEST_F(PointVector, CopyOfAnEmptyVectorIsEmptyAndUsable) {
    ASSERT_EQ(cstd_vector_cmath_vect_construct(&v, 0), CSTD_VECTOR_CMATH_VECT_OK);
    cstd_vector_cmath_vect copy{};
    ASSERT_EQ(cstd_vector_cmath_vect_constructCopy(&copy, &v), CSTD_VECTOR_CMATH_VECT_OK);
    EXPECT_TRUE(elements(copy).empty());
    // An append to the copy shows that a vector copied without any points can still obtain its
    // first storage.
    const cmath_vect p{4.0, 5.0};
    EXPECT_EQ(cstd_vector_cmath_vect_pushBack(&copy, &p), CSTD_VECTOR_CMATH_VECT_OK);
    EXPECT_EQ(elements(copy), (Points{p}));
    EXPECT_EQ(cstd_vector_cmath_vect_destruct(&copy), CSTD_VECTOR_CMATH_VECT_OK);
}

TEST_F(PointVector, ResizeShrinksKeepingTheFirstAndGrowsWithOrigins) {
    fill({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
    ASSERT_EQ(cstd_vector_cmath_vect_resize(&v, 2), CSTD_VECTOR_CMATH_VECT_OK);
    EXPECT_EQ(elements(v), (Points{{1, 1}, {2, 2}}));
    // The dropped points must not come back inside the old storage.
    ASSERT_EQ(cstd_vector_cmath_vect_resize(&v, 4), CSTD_VECTOR_CMATH_VECT_OK);
    EXPECT_EQ(elements(v), (Points{{1, 1}, {2, 2}, {0, 0}, {0, 0}}));
    // Goes far past the five points first stored, so this growth needs new storage, and the points
    // beyond the old ones must still be origins.
    ASSERT_EQ(cstd_vector_cmath_vect_resize(&v, 500), CSTD_VECTOR_CMATH_VECT_OK);
    const Points grown = elements(v);
    ASSERT_EQ(grown.size(), 500u);
    // Starts at 2 because only the first two points survived the earlier shrink.
    for (std::size_t i = 2; i < grown.size(); ++i) {
        ASSERT_EQ(grown[i], (cmath_vect{0, 0})) << i;
    }
    ASSERT_EQ(cstd_vector_cmath_vect_resize(&v, 0), CSTD_VECTOR_CMATH_VECT_OK);
    EXPECT_TRUE(elements(v).empty());
}

TEST_F(PointVector, FailedResizeOrReserveLeavesTheVectorUnchanged) {
    const Points points{{1, 2}, {3, 4}};
    fill(points);
    for (const BadSize& bad : kBadSizes) {
        SCOPED_TRACE(bad.size);
        EXPECT_EQ(cstd_vector_cmath_vect_resize(&v, bad.size), bad.status);
        // Reserve must refuse the same sizes with the same statuses as resize, although it never
        // changes the number of points.
        EXPECT_EQ(cstd_vector_cmath_vect_reserve(&v, bad.size), bad.status);
        EXPECT_EQ(elements(v), points);
    }
}

TEST_F(PointVector, ReserveKeepsTheSizeAndTheStorageForLaterAppends) {
    fill({{1, 2}});
    ASSERT_EQ(cstd_vector_cmath_vect_reserve(&v, 50), CSTD_VECTOR_CMATH_VECT_OK);
    EXPECT_EQ(elements(v), (Points{{1, 2}}));
    cmath_vect* before = nullptr;
    ASSERT_EQ(cstd_vector_cmath_vect_getBegin(&v, &before), CSTD_VECTOR_CMATH_VECT_OK);
    // One point is already there, so 49 appends bring the size to exactly the 50 reserved. None of
    // them may move the storage; a further append would be outside what reserve promises.
    for (int i = 0; i < 49; ++i) {
        const cmath_vect p{static_cast<double>(i), -static_cast<double>(i)};
        ASSERT_EQ(cstd_vector_cmath_vect_pushBack(&v, &p), CSTD_VECTOR_CMATH_VECT_OK);
    }
    cmath_vect* after = nullptr;
    ASSERT_EQ(cstd_vector_cmath_vect_getBegin(&v, &after), CSTD_VECTOR_CMATH_VECT_OK);
    EXPECT_EQ(after, before);
}

TEST_F(PointVector, PushBackAppendsAcrossManyGrowths) {
    ASSERT_EQ(cstd_vector_cmath_vect_construct(&v, 0), CSTD_VECTOR_CMATH_VECT_OK);
    // A std::vector serves as the model: it receives the same points, and the two are compared
    // once at the end, so a point lost or damaged in any growth shows up.
    Points expected;
    for (int i = 0; i < 1000; ++i) {
        const cmath_vect p{0.5 * i, -0.25 * i};
        ASSERT_EQ(cstd_vector_cmath_vect_pushBack(&v, &p), CSTD_VECTOR_CMATH_VECT_OK);
        expected.push_back(p);
    }
    EXPECT_EQ(elements(v), expected);
}

// The point must be read before the storage moves (under AddressSanitizer a
// late read is a use after free).
TEST_F(PointVector, PushBackOfAnOwnPointSurvivesTheGrowth) {
    fill({{1, -1}});
    Points expected{{1, -1}};
    for (int i = 0; i < 64; ++i) {
        // Fetched again in each round, because the append at the end of the previous one may have
        // moved the storage and left the old pointer dangling.
        cmath_vect* begin = nullptr;
        std::int32_t size = 0;
        ASSERT_EQ(cstd_vector_cmath_vect_getBeginSize(&v, &begin, &size),
                  CSTD_VECTOR_CMATH_VECT_OK);
        // Changes the last point before appending it, so that successive points differ. From x = 1
        // the first round gives 2, 2, the second 2, 3, 3; a stale or misplaced copy would break
        // the sequence.
        begin[size - 1].x += 1.0;
        expected.back().x += 1.0;
        ASSERT_EQ(cstd_vector_cmath_vect_pushBack(&v, &begin[size - 1]),
                  CSTD_VECTOR_CMATH_VECT_OK);
        // The standard requires std::vector::push_back to accept one of its own elements, so the
        // model may append itself the same way.
        expected.push_back(expected.back());
    }
    EXPECT_EQ(elements(v), expected);
}

// A vector full to the int32 limit would take 32 GiB, so its state is forged:
// the append must be refused before the storage is touched.
TEST(PointVectorLimit, PushBackAtTheInt32LimitIsRefused) {
    // Size equals capacity, so an append would need to grow, and the null data pointer backs no
    // points at all. This is a plain TEST without the fixture, so the forged vector is never
    // destructed.
    cstd_vector_cmath_vect full{nullptr, kMax, kMax};
    const cmath_vect p{1.0, 1.0};
    EXPECT_EQ(cstd_vector_cmath_vect_pushBack(&full, &p), CSTD_VECTOR_CMATH_VECT_E_TOO_LARGE);
    std::int32_t size = 0;
    EXPECT_EQ(cstd_vector_cmath_vect_getSize(&full, &size), CSTD_VECTOR_CMATH_VECT_OK);
    // INT32_MAX is also the largest count the int32_t output can carry, so the limit itself must
    // be reported without wrapping.
    EXPECT_EQ(size, INT32_MAX);
    EXPECT_EQ(full.capacity, kMax);
}

TEST_F(PointVector, BeginFunctionsAgreeAndWritesChangeTheVector) {
    fill({{1, 2}, {3, 4}});
    const cmath_vect* constBegin = nullptr;
    cmath_vect* begin = nullptr;
    cmath_vect* beginOnly = nullptr;
    std::int32_t size1 = 0, size2 = 0, size3 = 0;
    ASSERT_EQ(cstd_vector_cmath_vect_getBeginSizeConst(&v, &constBegin, &size1),
              CSTD_VECTOR_CMATH_VECT_OK);
    ASSERT_EQ(cstd_vector_cmath_vect_getBeginSize(&v, &begin, &size2), CSTD_VECTOR_CMATH_VECT_OK);
    ASSERT_EQ(cstd_vector_cmath_vect_getBegin(&v, &beginOnly), CSTD_VECTOR_CMATH_VECT_OK);
    ASSERT_EQ(cstd_vector_cmath_vect_getSize(&v, &size3), CSTD_VECTOR_CMATH_VECT_OK);
    EXPECT_EQ(constBegin, begin);
    EXPECT_EQ(beginOnly, begin);
    EXPECT_EQ(size1, 2);
    EXPECT_EQ(size2, 2);
    EXPECT_EQ(size3, 2);
    // The two writes go through different pointers to different points, and both must be visible
    // through the read-only accessor, giving {-1, 2} and {3, -4}.
    begin[0].x = -1.0;
    beginOnly[1].y = -4.0;
    EXPECT_EQ(elements(v), (Points{{-1, 2}, {3, -4}}));
}

// Each refused call passes one null pointer and keeps the others valid, so the status can come
// only from that argument. Since v is the valid vector in many of these calls, its points are
// compared afterwards.
TEST_F(PointVector, NullPointersAreRefusedAndNothingChanges) {
    const Points points{{1, 2}, {3, 4}};
    fill(points);
    const cmath_vect p{5.0, 6.0};
    const cmath_vect* constBegin = nullptr;
    cmath_vect* begin = nullptr;
    std::int32_t size = 0;
    constexpr std::int32_t kNull = CSTD_VECTOR_CMATH_VECT_E_NULL;
    EXPECT_EQ(cstd_vector_cmath_vect_construct(nullptr, 0), kNull);
    EXPECT_EQ(cstd_vector_cmath_vect_constructFromArray(nullptr, &p, 1), kNull);
    EXPECT_EQ(cstd_vector_cmath_vect_constructCopy(nullptr, &v), kNull);
    EXPECT_EQ(cstd_vector_cmath_vect_destruct(nullptr), kNull);
    EXPECT_EQ(cstd_vector_cmath_vect_resize(nullptr, 1), kNull);
    EXPECT_EQ(cstd_vector_cmath_vect_reserve(nullptr, 1), kNull);
    EXPECT_EQ(cstd_vector_cmath_vect_getSize(nullptr, &size), kNull);
    EXPECT_EQ(cstd_vector_cmath_vect_getSize(&v, nullptr), kNull);
    EXPECT_EQ(cstd_vector_cmath_vect_pushBack(nullptr, &p), kNull);
    EXPECT_EQ(cstd_vector_cmath_vect_pushBack(&v, nullptr), kNull);
    EXPECT_EQ(cstd_vector_cmath_vect_getBeginSizeConst(nullptr, &constBegin, &size), kNull);
    EXPECT_EQ(cstd_vector_cmath_vect_getBeginSizeConst(&v, nullptr, &size), kNull);
    EXPECT_EQ(cstd_vector_cmath_vect_getBeginSizeConst(&v, &constBegin, nullptr), kNull);
    EXPECT_EQ(cstd_vector_cmath_vect_getBeginSize(nullptr, &begin, &size), kNull);
    EXPECT_EQ(cstd_vector_cmath_vect_getBeginSize(&v, nullptr, &size), kNull);
    EXPECT_EQ(cstd_vector_cmath_vect_getBeginSize(&v, &begin, nullptr), kNull);
    EXPECT_EQ(cstd_vector_cmath_vect_getBegin(nullptr, &begin), kNull);
    EXPECT_EQ(cstd_vector_cmath_vect_getBegin(&v, nullptr), kNull);
    EXPECT_EQ(elements(v), points);

    cstd_vector_cmath_vect copy{};
    EXPECT_EQ(cstd_vector_cmath_vect_constructCopy(&copy, nullptr), kNull);
    EXPECT_TRUE(elements(copy).empty());
}

TEST_F(PointVector, DestructEmptiesAndASecondDestructIsHarmless) {
    fill({{1, 2}});
    EXPECT_EQ(cstd_vector_cmath_vect_destruct(&v), CSTD_VECTOR_CMATH_VECT_OK);
    EXPECT_TRUE(elements(v).empty());
    // TearDown destructs v once more after this, so an emptied vector has to accept the call
    // repeatedly.
    EXPECT_EQ(cstd_vector_cmath_vect_destruct(&v), CSTD_VECTOR_CMATH_VECT_OK);
    EXPECT_TRUE(elements(v).empty());
}

// Allocation failure, made certain by a limit on the address space in a child
// process. The sanitizers reserve terabytes of shadow memory, which such a
// limit breaks, so this runs only in plain builds.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#  define ZUL_TEST_SHADOW_MEMORY 1
#elif defined(__has_feature)
#  if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
      __has_feature(memory_sanitizer)
// GCC announces these sanitizers with __SANITIZE_ macros and Clang through __has_feature. The
// query sits in a nested #if because a compiler without __has_feature could not parse it on the
// same line as the defined() test.
#    define ZUL_TEST_SHADOW_MEMORY 1
#  endif
#endif

#ifndef ZUL_TEST_SHADOW_MEMORY
// Must run in a child process: it lowers the hard limit as well as the soft one, and an
// unprivileged process cannot raise it again. The verdict has to travel in the returned bool,
// because EXPECT failures recorded in the child, such as those in elements, do not reach the
// parent.
bool failedAllocationsLeaveVectorsUnchanged() {
    const rlim_t cap = rlim_t{1} << 32;  // 4 GiB, far below the 32 GiB asked for
    const rlimit limit{cap, cap};
    if (setrlimit(RLIMIT_AS, &limit) != 0) {
        return false;
    }
    const Points points{{1, 2}, {3, 4}};
    cstd_vector_cmath_vect v{};
    if (cstd_vector_cmath_vect_constructFromArray(&v, points.data(), 2) !=
        CSTD_VECTOR_CMATH_VECT_OK) {
        return false;
    }
    constexpr std::int32_t kNoMem = CSTD_VECTOR_CMATH_VECT_E_NOMEM;
    // kMax is the largest size the limit check admits, so the refusal has to come from the
    // allocator: 2147483647 points of 16 bytes are nearly 32 GiB. The points are compared after
    // each call, so damage is tied to the call that caused it.
    bool ok = cstd_vector_cmath_vect_reserve(&v, kMax) == kNoMem && elements(v) == points &&
              cstd_vector_cmath_vect_resize(&v, kMax) == kNoMem && elements(v) == points;
    // Reads the member directly, as no function reports the capacity. A reserve that recorded the
    // new capacity before its allocation succeeded would leave the points intact and show only
    // here.
    ok = ok && v.capacity < kMax;
    cstd_vector_cmath_vect_destruct(&v);

    // The vector of a failed construct must still read as empty and accept a destruct.
    cstd_vector_cmath_vect fresh{};
    ok = ok && cstd_vector_cmath_vect_construct(&fresh, kMax) == kNoMem &&
         elements(fresh).empty() &&
         cstd_vector_cmath_vect_destruct(&fresh) == CSTD_VECTOR_CMATH_VECT_OK;
    return ok;
}
#endif

// GoogleTest runs suites whose names end in DeathTest before the others, which keeps the fork away
// from threads that other tests might start.
TEST(PointVectorDeathTest, AllocationFailureIsReportedAndChangesNothing) {
#ifdef ZUL_TEST_SHADOW_MEMORY
    GTEST_SKIP() << "address-space limit conflicts with sanitizer shadow memory";
#else
    // The child turns the bool into exit code 0 or 1. std::_Exit ends it at once, without atexit
    // handlers or static destructors, which would otherwise run under the lowered memory limit.
    EXPECT_EXIT(std::_Exit(failedAllocationsLeaveVectorsUnchanged() ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
