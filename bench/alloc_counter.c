/*
 * Allocation counting by interposition: the executable defines malloc,
 * calloc, realloc, free and the aligned allocators, which the dynamic linker
 * then binds for every shared library as well. Each wrapper forwards to
 * glibc's internal entry points (__libc_malloc and so on), so behaviour is
 * unchanged apart from one relaxed atomic increment per allocation.
 *
 * Special cases:
 *   realloc         counts as an allocation: it may move the block
 *   free            not counted
 *   posix_memalign  rejects a bad alignment with EINVAL before counting
 *
 * Written in C so that the definitions match the C library's declarations
 * exactly. They must be visible outside the executable (the project builds
 * with hidden visibility by default), or the libraries would not see them. The count is process-wide, which is what a single-threaded
 * benchmark needs.
 */
#include <errno.h>
#include <stdatomic.h>
#include <stddef.h>
#include <stdint.h>

void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);

#define EXPORTED __attribute__((visibility("default")))

uint64_t zulbench_allocationCount(void);
EXPORTED void* malloc(size_t size);
EXPORTED void* calloc(size_t count, size_t size);
EXPORTED void* realloc(void* block, size_t size);
EXPORTED void free(void* block);
EXPORTED void* memalign(size_t alignment, size_t size);
EXPORTED void* aligned_alloc(size_t alignment, size_t size);
EXPORTED int posix_memalign(void** block, size_t alignment, size_t size);

static _Atomic uint64_t allocations;

static void countOne(void) { atomic_fetch_add_explicit(&allocations, 1, memory_order_relaxed); }

uint64_t zulbench_allocationCount(void) {
    return atomic_load_explicit(&allocations, memory_order_relaxed);
}

void* malloc(size_t size) {
    countOne();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    countOne();
    return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) {
    countOne();
    return __libc_realloc(block, size);
}

void free(void* block) { __libc_free(block); }

void* memalign(size_t alignment, size_t size) {
    countOne();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
    countOne();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** block, size_t alignment, size_t size) {
    if (alignment == 0 || (alignment & (alignment - 1)) != 0 || alignment % sizeof(void*) != 0) {
        return EINVAL;
    }
    countOne();
    void* result = __libc_memalign(alignment, size);
    if (result == NULL) {
        return ENOMEM;
    }
    *block = result;
    return 0;
}
