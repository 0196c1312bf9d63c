// Allocation failure at the C boundary: the fit's own work arrays that
// cannot be had give ZUL_E_NOMEM, not an exception through a C caller, and a
// sibling's failure to allocate (the companion matrix of complex_roots) comes
// back as that sibling's status. Made certain by a limit on the address space
// in a child process; the sanitizers reserve terabytes of shadow memory,
// which such a limit breaks, so this runs only in plain builds on POSIX.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "zulmthv142_x64.hpp"
#include "zulmthx142_x64.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(_WIN32)
#  define ZUL_TEST_NO_ADDRESS_LIMIT 1
#elif defined(__has_feature)
#  if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
      __has_feature(memory_sanitizer)
#    define ZUL_TEST_NO_ADDRESS_LIMIT 1
#  endif
#endif

#ifndef ZUL_TEST_NO_ADDRESS_LIMIT
#  include <sys/resource.h>
#endif

namespace {

#ifndef ZUL_TEST_NO_ADDRESS_LIMIT
// Under a 1 GiB limit: a fit of degree 20 through 4 million points needs
// about 1.3 GiB of work arrays beyond its 64 MiB of input; every root of a
// polynomial of degree 20000 a companion matrix of 3.2 GB.
bool failuresAreStatuses() {
    const std::size_t points = std::size_t{1} << 22;
    std::vector<double> x(points), y(points);
    for (std::size_t i = 0; i < points; ++i) {
        x[i] = static_cast<double>(i);
        y[i] = 1.0;
    }
    std::vector<double> p(20001, 1.0);
    std::vector<double> roots(2 * 20000);
    const rlim_t cap = rlim_t{1} << 30;
    const rlimit limit{cap, cap};
    if (setrlimit(RLIMIT_AS, &limit) != 0) return false;

    double c[21];
    cmathx_polyfitSummary s{};
    const bool fit = cmathx_polyfit(x.data(), y.data(), nullptr, static_cast<std::int32_t>(points),
                                    20, c, nullptr, 21, &s) == ZUL_E_NOMEM;
    std::int32_t n = 0;
    const bool all = cmathx_complexRoots(p.data(), 20001, roots.data(), 20000, &n) ==
                     CMATH_NMMATRIX_E_NOMEM;
    // The C++ layer over the fit reports the same.
    const auto wrapped = zul::polyfit(x, y, 20);
    return fit && all && !wrapped && wrapped.error().status == ZUL_E_NOMEM;
}
#endif

TEST(ExtensionDeathTest, AllocationFailuresAreStatuses) {
#ifdef ZUL_TEST_NO_ADDRESS_LIMIT
    GTEST_SKIP() << "no address-space limit here (sanitizer shadow memory, or not POSIX)";
#else
    EXPECT_EXIT(std::_Exit(failuresAreStatuses() ? 0 : 1), ::testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
