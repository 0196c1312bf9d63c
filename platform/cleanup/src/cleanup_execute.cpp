// csys_cleanupExecute_: runs a local cleanup list, last registered first.
#include "zulsys142_x64.h"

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
            // Its object cannot be trusted: leave it alone, but say so.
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
