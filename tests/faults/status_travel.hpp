// Helpers for the status-travel tests of the closed-form solvers: one call
// made while recording, with at most one planned status.
#ifndef ZUL_TESTS_FAULTS_STATUS_TRAVEL_HPP
#define ZUL_TESTS_FAULTS_STATUS_TRAVEL_HPP

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/sibling_faults.hpp"

namespace zul::test {

// Statuses no sibling makes, distinct per call, so that a status that comes
// back can only be the one planned for that call.
inline std::int32_t injectedFailure(int nth) { return -7000000 - nth; }
inline std::int32_t injectedSuccess(int nth) { return 700 + nth; }

struct Outcome {
    std::int32_t status = 0;
    std::vector<Sibling> log;
    long liveBefore = 0;
    long liveAfter = 0;
};

// Makes `call` while recording; with nth > 0, the nth recorded call gets
// `planned`, and the plan must have been used.
template <class Call>
Outcome recorded(Call&& call, int nth = 0, std::int32_t planned = 0) {
    Outcome outcome;
    outcome.liveBefore = liveObjects();
    {
        Recording recording;
        if (nth > 0) injectAtCall(nth, planned);
        outcome.status = call();
        EXPECT_EQ(pendingFaults(), 0) << "call " << nth << " was never made: " << callLogText();
    }
    outcome.log = callLog();
    outcome.liveAfter = liveObjects();
    return outcome;
}

inline std::vector<Sibling> firstCalls(const std::vector<Sibling>& log, int count) {
    return std::vector<Sibling>(log.begin(), log.begin() + count);
}

inline std::string names(const std::vector<Sibling>& log) {
    std::string text;
    for (Sibling call : log) {
        if (!text.empty()) text += ", ";
        text += siblingName(call);
    }
    return text;
}

}  // namespace zul::test

#endif
