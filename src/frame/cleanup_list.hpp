// A function's local cleanup list.
//
// A function that makes temporary containers keeps one of these in its own
// frame, beside its status variable. Each temporary is constructed in place by
// its sibling construct function; right after that succeeds, and before any
// other use, it is registered with add(). The function has one way out, which
// calls run() once, on success and on failure alike, and returns the status
// variable as the runner leaves it.
#ifndef ZULMTHV_FRAME_CLEANUP_LIST_HPP
#define ZULMTHV_FRAME_CLEANUP_LIST_HPP

#include <cstddef>
#include <cstdint>

#include "frame/siblings.hpp"
#include "frame/status.hpp"

namespace zulmthv {

// The runner reads the records in memory, so their layout is part of the
// interface: 24 bytes, index at 0, tag at 4, object at 8, destroy at 16.
static_assert(sizeof(csys_cleanupRecord) == 24);
static_assert(offsetof(csys_cleanupRecord, index) == 0);
static_assert(offsetof(csys_cleanupRecord, tag) == 4);
static_assert(offsetof(csys_cleanupRecord, object) == 8);
static_assert(offsetof(csys_cleanupRecord, destroy) == 16);
static_assert(sizeof(csys_cleanupRecord[3]) == 72, "records lie back to back");

template <std::int32_t Capacity>
struct CleanupList {
    static_assert(Capacity > 0);

    csys_cleanupRecord records[static_cast<std::size_t>(Capacity)];
    std::int32_t count = 0;

    // Registers `object`, which `destroy` releases. The caller has room for
    // every record it can register, so the list never overflows.
    void add(void* object, csys_destroyFunction destroy) noexcept {
        csys_cleanupRecord& record = records[count];
        record.index = count;
        record.tag = CSYS_CLEANUP_TAG;
        record.object = object;
        record.destroy = destroy;
        ++count;
    }

    // The single way out: destroys every registered object and returns the
    // status variable as the runner leaves it. The runner's own result is not
    // used.
    Status run(Status& status) noexcept {
        (void)csys_cleanupExecute_(records, &count, &status, CSYS_CLEANUP_ALL);
        return status;
    }
};

}  // namespace zulmthv

#endif
