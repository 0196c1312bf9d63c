// What the interposed sibling functions share with the call log and the
// fault plan (sibling_faults.cpp). Only the interposer's own files use this.
#ifndef ZUL_TESTS_SUPPORT_INTERPOSED_CALL_HPP
#define ZUL_TESTS_SUPPORT_INTERPOSED_CALL_HPP

#include <cstdint>

#include "support/sibling_faults.hpp"

namespace zul::test::detail {

// The definition of `name` that the interposer hides: the next one in the
// lookup order after the test executable, i.e. the stand-in library's.
// Aborts with a message when there is none.
void* nextDefinition(const char* name) noexcept;

// Marks the thread as being inside an interposed function for the scope's
// lifetime. Calls that the real function makes to other interposed functions
// (a stand-in calling a stand-in, the runner calling destroys) see
// nested() == true and are neither recorded nor faulted.
class CallScope {
public:
    CallScope() noexcept;
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;
    static bool nested() noexcept;
};

// A fault planned for one call: apply it when `planned`.
struct Fault {
    bool planned = false;
    std::int32_t status = 0;
};

// Records a call of `function` that is about to be made, when recording is on
// and the call is not nested, and returns the fault planned for it (if any;
// each fault applies once). Call it before entering the CallScope.
Fault recordCall(Sibling function) noexcept;

// Marks the thread as being inside a construct or destruct for the scope's
// lifetime. Only the outermost one changes the live-object count: a construct
// that the real constructCopy hands on to constructFromArray, or a temporary
// that a construct makes and releases again, is part of the outer call.
class LifecycleScope {
public:
    LifecycleScope() noexcept;
    ~LifecycleScope();
    LifecycleScope(const LifecycleScope&) = delete;
    LifecycleScope& operator=(const LifecycleScope&) = delete;
    // Call with the status the construct or destruct returns.
    void constructed(std::int32_t status) const noexcept;
    void destroyed(std::int32_t status) const noexcept;

private:
    bool outermost_;
};

}  // namespace zul::test::detail

#endif
