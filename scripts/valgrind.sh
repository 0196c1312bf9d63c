#!/usr/bin/env bash
# The whole test suite under valgrind memcheck: every invalid read or write,
# every use of an uninitialised value and every leak fails the test it
# happens in.
#
#   scripts/valgrind.sh [CTEST ARGS...]
#
# Runs on the dev build (build/dev, the same as scripts/test.sh), through
# ctest's memory check with valgrind as the checker. Left out, because they
# cannot run under valgrind:
#   - *DeathTest.AllocationFailure* and Storage.BadShapes*: the stand-ins'
#     allocation-failure tests cap the address space with setrlimit(RLIMIT_AS)
#     or ask for allocations of many GiB that must fail; valgrind needs that
#     address space itself, and grants those allocations until the machine
#     runs out of memory;
#   - cpp_header_needs_cpp20 and cpp_header_strict_warnings: they run the
#     compiler on a consumer's file, and what memcheck sees there is the
#     compiler's memory, not ours (it frees little before it exits);
# (HostileSlow.* and Companion.LargeDegreeFinishes, 2000 x 2000 companion
# matrices, used to be left out too, at more than five minutes each by the
# dense iteration; the matrix library's structured iteration takes them now,
# about 10 s each under valgrind.)
# scripts/valgrind.supp silences GoogleTest's printing of the padding bytes
# of test parameters. The watchdogs of the hostile-number tests are given 30
# times their time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build valgrind
cmake --preset dev >/dev/null
cmake --build --preset dev

options="--error-exitcode=1 --leak-check=full --show-leak-kinds=definite,indirect"
options+=" --errors-for-leak-kinds=definite,indirect --track-origins=yes --quiet"
options+=" --suppressions=$PWD/scripts/valgrind.supp"
export ZUL_TEST_TIME_SCALE=30
# Left out: the death tests' allocation failures and the storage's bad shapes
# (they need limits that valgrind's own allocator overrides); the header
# compile checks (a compiler run); the Python package (an interpreter, whose
# own allocations are not ours; the module binds the C++ header, whose
# functions the C++ tests run here); and the tests that pin what long double computes. Valgrind carries x87
# long double in 64-bit doubles while numeric_limits still reports a 64-bit
# significand, so the accurate mode's extended-precision paths and the
# expansions in long double give other values under it, though not on any
# processor (the fit harness's optimality check in long double underflows
# there on weights near 2^288); the sanitizer presets check their memory instead.
excluded='(DeathTest\.AllocationFailure|^Storage\.BadShapes|^cpp_header_(needs_cpp20|strict_warnings)$'
excluded+='|^python_package$|^CertifiedRoots\.IllConditionedRootsThroughTheCompensatedPass$'
excluded+='|^AccurateQuartic\.(PublishedAccuracyCases|ExactBits|CoincidentRunsComeBackOnce)$|^AccurateDispatch\.'
excluded+='|^fuzz_replay_(accurate_solve|certified_roots|polyfit_optimality)$)'
# The runner exits with the status of the tests; each test's valgrind log
# is in build/dev/Testing/Temporary/MemoryChecker.*.log.
ctest --test-dir build/dev -T memcheck -j "$(nproc)" --timeout 1800 \
  --overwrite MemoryCheckCommand="$(command -v valgrind)" \
  --overwrite MemoryCheckCommandOptions="$options" \
  -E "$excluded" \
  "$@"
