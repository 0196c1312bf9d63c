// csys_cleanupExecute_: runs a local cleanup list, last registered first.
//
//   null count or status, *count < 0,        CSYS_E_INVALID_ARGUMENT; nothing
//   null records with *count > 0             is run and nothing is written
//   limit 0, or *count 0                     nothing runs
//   limit not below *count (CSYS_CLEANUP_ALL) every record runs, *count ends at 0
//   a destroy returns a negative status      it replaces a success in *status,
//                                            never an earlier failure; the
//                                            remaining records still run
//   a record with a wrong index or tag, or   skipped (its object cannot be
//   a null destroy                           trusted), counted as run, reported
//                                            as CSYS_E_BAD_RECORD
//
// *count is lowered before each destroy is called, so a destroy that itself
// runs a list sees a consistent count.
#include <cstddef>

#include "zulsys142_x64.h"

// Callers lay the records out in memory themselves.
static_assert(sizeof(csys_cleanupRecord) == 24);
static_assert(offsetof(csys_cleanupRecord, index) == 0);
static_assert(offsetof(csys_cleanupRecord, tag) == 4);
static_assert(offsetof(csys_cleanupRecord, object) == 8);
static_assert(offsetof(csys_cleanupRecord, destroy) == 16);

extern "C" int32_t csys_cleanupExecute_(csys_cleanupRecord* records, int32_t* count,
                                        int32_t* status, uint32_t limit) {
    if (count == nullptr || status == nullptr || *count < 0 ||
        (records == nullptr && *count > 0)) {
        return CSYS_E_INVALID_ARGUMENT;
    }
    const uint32_t available = static_cast<uint32_t>(*count);
    const uint32_t toRun = limit < available ? limit : available;
    int32_t result = CSYS_OK;
    for (uint32_t run = 0; run < toRun; ++run) {
        const int32_t position = *count - 1;
        const csys_cleanupRecord& record = records[position];
        *count = position;
        if (record.index != position || record.tag != CSYS_CLEANUP_TAG ||
            record.destroy == nullptr) {
            result = CSYS_E_BAD_RECORD;
            if (*status >= 0) {
                *status = CSYS_E_BAD_RECORD;
            }
            continue;
        }
        const int32_t destroyed = record.destroy(record.object);
        if (destroyed < 0 && *status >= 0) {
            *status = destroyed;
        }
    }
    return result;
}
