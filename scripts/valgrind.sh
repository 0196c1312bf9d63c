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
# The runner exits with the status of the tests; each test's valgrind log
# is in build/dev/Testing/Temporary/MemoryChecker.*.log.
ctest --test-dir build/dev -T memcheck -j "$(nproc)" --timeout 1800 \
  --overwrite MemoryCheckCommand="$(command -v valgrind)" \
  --overwrite MemoryCheckCommandOptions="$options" \
  -E '(DeathTest\.AllocationFailure|^Storage\.BadShapes|^cpp_header_(needs_cpp20|strict_warnings)$)' \
  "$@"
