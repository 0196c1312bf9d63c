// Reports the library functions that the loaded library does not export, so
// that a run against a partly built library says what it left out.
#include "library_api.hpp"

#include <cstdio>

namespace zulbench {

void noteMissing(const char* name) {
    std::fprintf(stderr, "note: %s is not exported by the library; its benchmarks are skipped\n",
                 name);
}

}  // namespace zulbench
