// The call log, the fault plan and the live-object count behind the
// interposed sibling functions.
//
//   recording off              nothing is logged and no fault applies; the
//                              live count still moves
//   nested call                (made by a sibling from inside an interposed
//                              call) neither logged nor faulted
//   several faults match       the one planned first applies; each applies
//                              once
//   fault for a call that      stays pending (pendingFaults()), so a test can
//   never comes                tell that its fault missed
//   injection while not        std::logic_error: startRecording() would clear
//   recording                  it, so it could never apply
//   nth < 1, Sibling::Count    std::invalid_argument
//
// Every piece of shared state is behind one mutex or atomic: calls may come
// from any thread. The nesting depth is per thread, so one thread's calls never
// hide another's.
#include <dlfcn.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

#include "support/interposed_call.hpp"
#include "support/sibling_faults.hpp"

namespace zul::test {
namespace {

constexpr std::size_t kSiblings = static_cast<std::size_t>(Sibling::Count);

constexpr std::array<const char*, kSiblings> kNames = {
    "cstd_vectord_construct",
    "cstd_vectord_constructCopy",
    "cstd_vectord_resize",
    "cstd_vectord_getSize",
    "cstd_vectord_pushBack",
    "cstd_vectord_getBeginSizeConst",
    "cstd_vectord_getBeginSize",
    "cstd_vectord_getBegin",
    "cstd_vector_cmath_vect_getBeginSizeConst",
    "cmath_nmmatrix_construct",
    "cmath_nmmatrix_constructRowsColsVal",
    "cmath_nmmatrix_resize",
    "cmath_nmmatrix_solve",
    "cmath_nmmatrix_eigenvalues",
    "cmath_matrix_initInverse",
    "cmath_matrix_mapPoint",
    "csys_cleanupExecute_",
};

std::size_t indexOf(Sibling function) {
    return static_cast<std::size_t>(function);
}

// A planned fault: for the nth call of `function`, or of any function.
struct Plan {
    bool anyFunction;
    Sibling function;
    int nth;
    std::int32_t status;
};

struct State {
    std::mutex mutex;
    std::vector<Sibling> log;
    std::array<int, kSiblings> calls{};
    std::vector<Plan> plans;
};

State& state() {
    static State instance;
    return instance;
}

std::atomic<bool> recording{false};
std::atomic<long> live{0};

thread_local int callDepth = 0;
thread_local int lifecycleDepth = 0;

void clearLocked(State& s, bool clearLog) {
    if (clearLog) {
        s.log.clear();
        s.calls.fill(0);
    }
    s.plans.clear();
}

void plan(Plan planned) {
    if (planned.nth < 1) {
        throw std::invalid_argument("a fault is planned for a call counted from 1");
    }
    if (!recording.load()) {
        throw std::logic_error("faults are planned while recording (startRecording clears them)");
    }
    State& s = state();
    const std::lock_guard lock(s.mutex);
    s.plans.push_back(planned);
}

}  // namespace

const char* siblingName(Sibling function) {
    const std::size_t i = indexOf(function);
    return i < kSiblings ? kNames[i] : "unknown sibling function";
}

void startRecording() {
    State& s = state();
    const std::lock_guard lock(s.mutex);
    clearLocked(s, true);
    recording.store(true);
}

void stopRecording() {
    State& s = state();
    const std::lock_guard lock(s.mutex);
    recording.store(false);
    clearLocked(s, false);
}

void injectAt(Sibling function, int nth, std::int32_t status) {
    if (indexOf(function) >= kSiblings) {
        throw std::invalid_argument("no such sibling function");
    }
    plan(Plan{false, function, nth, status});
}

void injectAtCall(int nth, std::int32_t status) {
    plan(Plan{true, Sibling::Count, nth, status});
}

int pendingFaults() {
    State& s = state();
    const std::lock_guard lock(s.mutex);
    return static_cast<int>(s.plans.size());
}

int callCount(Sibling function) {
    const std::size_t i = indexOf(function);
    State& s = state();
    const std::lock_guard lock(s.mutex);
    return i < kSiblings ? s.calls[i] : 0;
}

int totalCalls() {
    State& s = state();
    const std::lock_guard lock(s.mutex);
    return static_cast<int>(s.log.size());
}

std::vector<Sibling> callLog() {
    State& s = state();
    const std::lock_guard lock(s.mutex);
    return s.log;
}

std::string callLogText() {
    std::string text;
    for (const Sibling function : callLog()) {
        if (!text.empty()) {
            text += ", ";
        }
        text += siblingName(function);
    }
    return text;
}

long liveObjects() {
    return live.load();
}

namespace detail {

void* nextDefinition(const char* name) noexcept {
    void* found = dlsym(RTLD_NEXT, name);
    if (found == nullptr) {
        std::fprintf(stderr, "sibling interposer: no definition of %s after the test program\n",
                     name);
        std::abort();
    }
    return found;
}

CallScope::CallScope() noexcept {
    ++callDepth;
}

CallScope::~CallScope() {
    --callDepth;
}

bool CallScope::nested() noexcept {
    return callDepth > 0;
}

Fault recordCall(Sibling function) noexcept {
    if (CallScope::nested() || !recording.load()) {
        return {};
    }
    State& s = state();
    const std::lock_guard lock(s.mutex);
    // Checked again under the lock: stopRecording() may have come in between.
    if (!recording.load()) {
        return {};
    }
    s.log.push_back(function);
    const int nthOfFunction = ++s.calls[indexOf(function)];
    const int nthOfAll = static_cast<int>(s.log.size());
    for (auto it = s.plans.begin(); it != s.plans.end(); ++it) {
        const bool matches = it->anyFunction ? it->nth == nthOfAll
                                             : it->function == function && it->nth == nthOfFunction;
        if (matches) {
            const Fault fault{true, it->status};
            s.plans.erase(it);
            return fault;
        }
    }
    return {};
}

LifecycleScope::LifecycleScope() noexcept : outermost_(lifecycleDepth == 0) {
    ++lifecycleDepth;
}

LifecycleScope::~LifecycleScope() {
    --lifecycleDepth;
}

void LifecycleScope::constructed(std::int32_t status) const noexcept {
    if (outermost_ && status >= 0) {
        live.fetch_add(1);
    }
}

void LifecycleScope::destroyed(std::int32_t status) const noexcept {
    if (outermost_ && status >= 0) {
        live.fetch_sub(1);
    }
}

}  // namespace detail
}  // namespace zul::test
