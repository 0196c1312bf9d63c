/*
 * zulsys142_x64 -- the cleanup runner for local cleanup lists.
 *
 * A function that makes temporary objects keeps a cleanup list: an array of
 * csys_cleanupRecord in its own frame, a signed 32-bit record count and its
 * status variable. Right after an object has been constructed it appends one
 * record (index = the count at that moment, tag = CSYS_CLEANUP_TAG, the
 * object's address and its destroy function) and raises the count. At its
 * single way out it calls csys_cleanupExecute_ once and returns its status
 * variable as the runner leaves it.
 *
 * Thread safety: the runner keeps no state; it touches only the list, count
 * and status it is given.
 */
#ifndef ZULSYS142_X64_H
#define ZULSYS142_X64_H

#include <stdint.h>

/* ZULSYS_STATIC: the static build (BUILD_SHARED_LIBS=OFF), whose CMake
 * targets and .pc file define it; nothing is imported or exported. */
#if defined(ZULSYS_STATIC)
#  define ZULSYS_API
#elif defined(_WIN32)
#  if defined(ZULSYS_BUILDING)
#    define ZULSYS_API __declspec(dllexport)
#  else
#    define ZULSYS_API __declspec(dllimport)
#  endif
#elif defined(__GNUC__)
#  define ZULSYS_API __attribute__((visibility("default")))
#else
#  define ZULSYS_API
#endif

/* A status constant of the family, an int32_t: a static_cast in C++, so that
 * the status macros raise no old-style-cast warning in C++ code. */
#ifndef ZUL_STATUS_CODE
#  ifdef __cplusplus
#    define ZUL_STATUS_CODE(code) static_cast<int32_t>(code)
#  else
#    define ZUL_STATUS_CODE(code) ((int32_t)(code))
#  endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Statuses. */
#define CSYS_OK                 0
#define CSYS_E_INVALID_ARGUMENT ZUL_STATUS_CODE(0x80000601) /* null list, count or status; negative count */
#define CSYS_E_BAD_RECORD       ZUL_STATUS_CODE(0x80000602) /* a record with a wrong index or tag, or no destroy */

/* The tag every record carries. */
#define CSYS_CLEANUP_TAG 50

/* Run every record, whatever the count. */
#define CSYS_CLEANUP_ALL 0xFFFFFFFFu

/* Destroys the object at its argument; returns a status. */
typedef int32_t (*csys_destroyFunction)(void* object);

/* One record of a cleanup list. The layout is fixed (24 bytes, no padding
 * between records): index at byte 0, tag at byte 4, object at byte 8, destroy
 * at byte 16. */
typedef struct csys_cleanupRecord {
    int32_t index;
    int32_t tag;
    void* object;
    csys_destroyFunction destroy;
} csys_cleanupRecord;

/* Runs the cleanup list `records`, whose `*count` records were appended in
 * order of registration.
 *
 * `limit` is the number of records to run, counted from the last registered
 * one; CSYS_CLEANUP_ALL (all bits set) -- or any value not below the count --
 * runs all of them. The records are run last registered first: each record's
 * destroy is called with its object. `*count` is lowered by the number of
 * records run, so after a full run it is 0 and the list may be reused.
 *
 * A destroy that returns a negative status turns a success in `*status` into
 * that failure; a failure already in `*status` is never replaced. The other
 * records are run all the same.
 *
 * A record whose index is not its position, whose tag is not
 * CSYS_CLEANUP_TAG or whose destroy is null is not run (its object cannot be
 * trusted); it counts as run, and it turns a success in `*status` into
 * CSYS_E_BAD_RECORD.
 *
 * Returns 0, CSYS_E_BAD_RECORD when a record was refused, or
 * CSYS_E_INVALID_ARGUMENT (null `count` or `status`, a negative `*count`, or a
 * null `records` with a positive count), in which case nothing is run and
 * nothing is written. */
ZULSYS_API int32_t csys_cleanupExecute_(csys_cleanupRecord* records, int32_t* count,
                                        int32_t* status, uint32_t limit);

#ifdef __cplusplus
}
#endif

#endif /* ZULSYS142_X64_H */
