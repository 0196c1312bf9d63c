// csys_cleanupExecute_: order of destruction, the count and limit, how destroy
// failures and bad records reach the status, refused arguments, and a run over
// real vectors of double.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "zulstdv142_x64.h"
#include "zulsys142_x64.h"

namespace {

// An object whose destroy records its id in a shared log and returns a chosen
// status.
struct Probe {
    std::vector<int>* log;
    int id;
    std::int32_t result;
};

std::int32_t destroyProbe(void* object) {
    auto* probe = static_cast<Probe*>(object);
    probe->log->push_back(probe->id);
    return probe->result;
}

// A cleanup list of probes, registered the way a function registers its
// temporaries.
class Runner : public ::testing::Test {
protected:
    void registerProbes(const std::vector<std::int32_t>& results) {
        probes.clear();
        probes.reserve(results.size());  // the records keep the probes' addresses
        for (const std::int32_t result : results) {
            probes.push_back(Probe{&log, static_cast<int>(probes.size()), result});
        }
        records.clear();
        for (Probe& probe : probes) {
            records.push_back(csys_cleanupRecord{static_cast<std::int32_t>(records.size()),
                                                 CSYS_CLEANUP_TAG, &probe, destroyProbe});
        }
        count = static_cast<std::int32_t>(records.size());
    }

    std::int32_t run(std::uint32_t limit = CSYS_CLEANUP_ALL) {
        return csys_cleanupExecute_(records.data(), &count, &status, limit);
    }

    std::vector<int> log;
    std::vector<Probe> probes;
    std::vector<csys_cleanupRecord> records;
    std::int32_t count = 0;
    std::int32_t status = 0;
};

TEST_F(Runner, RunsLastRegisteredFirstAndEmptiesTheCount) {
    registerProbes({0, 0, 0});
    EXPECT_EQ(run(), CSYS_OK);
    EXPECT_EQ(log, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(status, 0);
}

TEST_F(Runner, TheLimitRunsOnlyTheMostRecentRecords) {
    registerProbes({0, 0, 0, 0});
    EXPECT_EQ(run(0), CSYS_OK);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(count, 4);

    EXPECT_EQ(run(3), CSYS_OK);
    EXPECT_EQ(log, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(count, 1);

    // The rest of the list can be run later; a limit above the count runs all.
    EXPECT_EQ(run(7), CSYS_OK);
    EXPECT_EQ(log, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(status, 0);
}

TEST_F(Runner, AnEmptyListRunsNothing) {
    status = 5;
    EXPECT_EQ(csys_cleanupExecute_(nullptr, &count, &status, CSYS_CLEANUP_ALL), CSYS_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(status, 5);
}

struct StatusCase {
    const char* what;
    std::int32_t before;
    std::vector<std::int32_t> results;  // destroy results, in order of registration
    std::int32_t after;
};

// The records run last first, so the "first failure" is the one of the
// highest index.
const StatusCase kStatusCases[] = {
    {"all succeed", 0, {0, 0, 0}, 0},
    {"a positive success is kept", 1, {0, 0, 0}, 1},
    {"positive destroy results change nothing", 0, {2, 3}, 0},
    {"one failure replaces a success", 0, {0, -4, 0}, -4},
    {"one failure replaces a positive success", 3, {0, -4, 0}, -4},
    {"the first failure to run is kept", 0, {-7, 0, -5}, -5},
    {"an earlier failure is never replaced", -9, {-1, -2, -3}, -9},
};

TEST_F(Runner, DestroyFailuresReachTheStatusButStopNothing) {
    for (const StatusCase& c : kStatusCases) {
        SCOPED_TRACE(c.what);
        log.clear();
        registerProbes(c.results);
        status = c.before;
        EXPECT_EQ(run(), CSYS_OK);  // destroy failures are reported through the status only
        EXPECT_EQ(status, c.after);
        EXPECT_EQ(log.size(), c.results.size());
        EXPECT_EQ(count, 0);
    }
}

struct BadRecordCase {
    const char* what;
    void (*spoil)(csys_cleanupRecord&);
};

const BadRecordCase kBadRecords[] = {
    {"wrong tag", [](csys_cleanupRecord& r) { r.tag = 51; }},
    {"wrong index", [](csys_cleanupRecord& r) { r.index = 0; }},
    {"negative index", [](csys_cleanupRecord& r) { r.index = -1; }},
    {"no destroy", [](csys_cleanupRecord& r) { r.destroy = nullptr; }},
};

TEST_F(Runner, BadRecordsAreSkippedAndReported) {
    for (const BadRecordCase& c : kBadRecords) {
        SCOPED_TRACE(c.what);
        for (const std::int32_t before : {0, 2, -9}) {
            SCOPED_TRACE(before);
            log.clear();
            registerProbes({0, 0, 0});
            c.spoil(records[1]);
            status = before;
            EXPECT_EQ(run(), CSYS_E_BAD_RECORD);
            EXPECT_EQ(log, (std::vector<int>{2, 0}));  // the others still run
            EXPECT_EQ(count, 0);
            EXPECT_EQ(status, before < 0 ? before : CSYS_E_BAD_RECORD);
        }
    }
}

TEST_F(Runner, ABadRecordDoesNotReplaceAnEarlierDestroyFailure) {
    registerProbes({0, 0, -3});
    records[0].tag = 0;
    EXPECT_EQ(run(), CSYS_E_BAD_RECORD);
    EXPECT_EQ(status, -3);
    EXPECT_EQ(log, (std::vector<int>{2, 1}));
}

TEST_F(Runner, InvalidArgumentsRunAndWriteNothing) {
    registerProbes({0, 0});
    status = 4;
    EXPECT_EQ(csys_cleanupExecute_(records.data(), nullptr, &status, CSYS_CLEANUP_ALL),
              CSYS_E_INVALID_ARGUMENT);
    EXPECT_EQ(csys_cleanupExecute_(records.data(), &count, nullptr, CSYS_CLEANUP_ALL),
              CSYS_E_INVALID_ARGUMENT);
    EXPECT_EQ(csys_cleanupExecute_(nullptr, &count, &status, CSYS_CLEANUP_ALL),
              CSYS_E_INVALID_ARGUMENT);
    count = -1;
    EXPECT_EQ(run(), CSYS_E_INVALID_ARGUMENT);
    EXPECT_EQ(count, -1);
    count = INT32_MIN;
    EXPECT_EQ(run(), CSYS_E_INVALID_ARGUMENT);
    EXPECT_EQ(count, INT32_MIN);
    EXPECT_EQ(status, 4);
    EXPECT_TRUE(log.empty());
}

// The way the polynomial library uses the runner: vectors constructed in
// place and registered with cstd_vectord_destruct. The leak checker of the
// sanitizer build confirms that their storage is released.
TEST(RunnerWithVectors, DestroysRealVectors) {
    cstd_vectord vectors[3];
    csys_cleanupRecord records[3];
    std::int32_t count = 0;
    for (cstd_vectord& v : vectors) {
        ASSERT_EQ(cstd_vectord_construct(&v, 100 * (count + 1)), CSTD_VECTORD_OK);
        records[count] = csys_cleanupRecord{count, CSYS_CLEANUP_TAG, &v, cstd_vectord_destruct};
        ++count;
    }
    std::int32_t status = 1;
    EXPECT_EQ(csys_cleanupExecute_(records, &count, &status, CSYS_CLEANUP_ALL), CSYS_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(status, 1);
    for (const cstd_vectord& v : vectors) {
        std::int32_t size = -1;
        EXPECT_EQ(cstd_vectord_getSize(&v, &size), CSTD_VECTORD_OK);
        EXPECT_EQ(size, 0);
    }
}

TEST(RunnerWithVectors, AFailingVectorDestroyBecomesTheStatus) {
    cstd_vectord v;
    ASSERT_EQ(cstd_vectord_construct(&v, 4), CSTD_VECTORD_OK);
    csys_cleanupRecord records[2] = {
        {0, CSYS_CLEANUP_TAG, &v, cstd_vectord_destruct},
        {1, CSYS_CLEANUP_TAG, nullptr, cstd_vectord_destruct},  // refused by the destroy
    };
    std::int32_t count = 2;
    std::int32_t status = 0;
    EXPECT_EQ(csys_cleanupExecute_(records, &count, &status, CSYS_CLEANUP_ALL), CSYS_OK);
    EXPECT_EQ(status, CSTD_VECTORD_E_NULL);
    std::int32_t size = -1;
    EXPECT_EQ(cstd_vectord_getSize(&v, &size), CSTD_VECTORD_OK);
    EXPECT_EQ(size, 0);
}

}  // namespace
