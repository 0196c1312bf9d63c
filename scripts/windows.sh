#!/usr/bin/env bash
# The 64-bit Windows build, checked from Linux:
#   1. cross-builds the library and the six stand-ins as DLLs with MinGW-w64
#      (cmake/mingw-w64-x86_64.cmake), GoogleTest from /usr/src/googletest;
#   2. installs them and checks each DLL's export table (objdump -p) against
#      the functions its header declares, and that a DLL imports nothing but
#      system DLLs and its siblings;
#   3. runs the unit tests under Wine (headless, a fresh prefix in the build
#      directory);
#   4. prints the exact bits of a fixed set of calls of the eight functions and
#      of the C runtime's math functions, natively and under Wine, and
#      compares them (the summary goes to <build>/bits-summary.txt).
#
#   scripts/windows.sh [build dir]          default build/windows
#
# Fails on a build error, a wrong export or import, a failing test, or a
# difference in the bits of a function that calls no math function other than
# sqrt (the quadratic solver and the fits): sqrt is correctly rounded
# everywhere, so those must agree to the last bit. The functions that call
# pow, acos, cos, cbrt, exp or log inherit the last bits of the platform's
# math library; their differences, and those of the math functions
# themselves, are reported, not failed, and docs/api/windows.md records them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build mingw

build="${1:-build/windows}"
native="$build-native"
jobs="$(nproc)"
mkdir -p "$build"
build="$(cd "$build" && pwd)"

echo "== cross build (MinGW-w64, Release) =="
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release \
  -DZUL_WARNINGS_AS_ERRORS=ON \
  -DZUL_GTEST_SOURCE_DIR=/usr/src/googletest >/dev/null
cmake --build "$build"

echo "== installed DLLs: exports and imports =="
rm -rf "$build/stage"
cmake --install "$build" --prefix "$build/stage" >/dev/null
scripts/check-exports.sh "$build/stage/include" "$build/stage"/bin/*.dll
for dll in "$build/stage"/bin/*.dll; do
  imports="$(x86_64-w64-mingw32-objdump -p "$dll" | sed -nE 's/^[[:space:]]*DLL Name: (.*)$/\1/p')"
  unexpected="$(printf '%s\n' "$imports" | grep -viE '^(KERNEL32|msvcrt|zul[a-z]+142_x64)\.dll$' || true)"
  if [ -n "$unexpected" ]; then
    echo "$(basename "$dll") imports DLLs that a user would have to ship: $unexpected" >&2
    exit 1
  fi
  echo "$(basename "$dll"): imports $(printf '%s\n' "$imports" | tr '\n' ' ')"
done

echo "== Wine =="
wine="$(command -v wine64 || true)"
[ -n "$wine" ] || wine=/usr/lib/wine/wine64
wineserver="$(dirname "$wine")/wineserver"
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap '"$wineserver" -k 2>/dev/null || true' EXIT
# The first start creates the prefix; it takes a few seconds and must not hang.
timeout 300 "$wine" wineboot --init >/dev/null 2>&1 || {
  echo "Wine could not create its prefix in $WINEPREFIX (status $?)" >&2
  exit 1
}
echo "$("$wine" --version 2>/dev/null || echo "Wine of unknown version") in $WINEPREFIX"
ctest --test-dir "$build" -j "$jobs" --output-on-failure

echo "== bits: Linux against Windows (Wine) =="
cmake --preset release -B "$native" >/dev/null
cmake --build "$native" --target bit_patterns
summary="$build/bits-summary.txt"
: > "$summary"
status=0
# The functions whose results go through pow, acos, cos, cbrt, exp or log.
math_dependent=solveCubic,solveQuartic,solveMaxDegreeQuartic,solveForYEqualsXPlusXXXKMinusC,solvePolynomialNumerically
math_probes=acos,cbrt,cos,exp,log,pow_int,pow_third  # sqrt is correctly rounded: it must agree
for mode in library math; do
  "$native/tests/bitcheck/bit_patterns" "$mode" > "$build/bits-$mode-linux.txt"
  timeout 900 "$wine" "$build/bin/bit_patterns.exe" "$mode" > "$build/bits-$mode-windows.txt"
  echo "-- $mode --" | tee -a "$summary"
  set +e
  if [ "$mode" = library ]; then may_differ="$math_dependent"; else may_differ="$math_probes"; fi
  "$native/tests/bitcheck/bit_patterns" compare \
    "$build/bits-$mode-linux.txt" "$build/bits-$mode-windows.txt" "$may_differ" | tee -a "$summary"
  result="${PIPESTATUS[0]}"
  set -e
  [ "$result" -eq 0 ] || status=1
done
if [ "$status" -ne 0 ]; then
  echo "results differ between Linux and Windows where they must not (see $summary)" >&2
fi
exit "$status"
