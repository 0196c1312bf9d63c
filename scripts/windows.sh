#!/usr/bin/env bash
# The 64-bit Windows build, checked from Linux:
#   1. cross-builds the library and the six stand-ins as DLLs with MinGW-w64
#      (cmake/mingw-w64-x86_64.cmake), Release, GoogleTest from
#      /usr/src/googletest; and, as docs/api/windows.md gives it, the
#      libraries alone (-DBUILD_TESTING=OFF), checked to build no test;
#   2. installs them and checks each DLL's export table (objdump -p) against
#      the functions its header declares, and that a DLL imports nothing but
#      system DLLs and its siblings;
#   3. runs the unit tests under Wine (headless, a fresh prefix in the build
#      directory), and a program of one's own (examples/consumer/cpp_consumer.cpp,
#      linked against the installed DLLs and the MinGW C++ runtime DLLs) with
#      the WINEPATH that the page gives;
#   4. prints the exact bits of a fixed set of calls of the eight functions and
#      of the C runtime's math functions, natively and under Wine, and
#      compares them (the summary goes to <build>/bits-summary.txt);
#   5. writes the figures of the run that docs/api/windows.md quotes (test
#      programs, the bits of the functions and of the math library) as a
#      Markdown block to <build>/windows-run.md, and prints it.
#
#   scripts/windows.sh [--update-docs] [build dir]     default build/windows
#
# --update-docs copies that block into docs/api/windows.md (between its
# windows-run markers); without it, nothing outside the build tree changes.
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

update_docs=0
if [ "${1:-}" = "--update-docs" ]; then
  update_docs=1
  shift
fi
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

echo "== the libraries alone (-DBUILD_TESTING=OFF, Release) =="
cmake -S . -B "$build-libraries" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DZUL_BUILD_EXAMPLES=OFF \
  -DZUL_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build-libraries"
programs="$(find "$build-libraries" -name '*.exe' -not -path '*/CMakeFiles/*')"
[ -z "$programs" ] || { echo "the libraries-only build built programs: $programs" >&2; exit 1; }
echo "  $(find "$build-libraries/bin" -name '*.dll' | wc -l) DLLs, no program"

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
ctest --test-dir "$build" -j "$jobs" --output-on-failure | tee "$build/ctest-wine.txt"
test_programs="$(sed -nE 's/^.*tests passed, 0 tests failed out of ([0-9]+)$/\1/p' "$build/ctest-wine.txt")"

echo "== a program of one's own under Wine =="
# Linked against the installed DLLs (import libraries in lib/) and, as any
# MinGW C++ program built without -static, against the MinGW runtime DLLs:
# Wine finds those through WINEPATH, exactly as docs/api/windows.md says.
own="$build/own/cpp_consumer.exe"
mkdir -p "$build/own"
x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror \
  -I"$build/stage/include" examples/consumer/cpp_consumer.cpp \
  -L"$build/stage/lib" -lzulmthv142_x64 -lzulmthx142_x64 -lzulmthc142_x64 -lzulmath142_x64 \
  -lzulstdv142_x64 -lzulstvm142_x64 -o "$own"
gcc_runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
winepath="$build/stage/bin;$gcc_runtime;/usr/x86_64-w64-mingw32/lib"
WINEPATH="$winepath" "$wine" "$own"
set +e
"$wine" "$own" >/dev/null 2>&1
without="$?"
set -e
echo "  runs with WINEPATH=\"$winepath\"; without it, exit status $without (a DLL not found)"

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

echo "== the figures of this run (docs/api/windows.md) =="
report="$build/windows-run.md"
{
  echo "<!-- windows-run:begin (written by scripts/windows.sh; --update-docs copies it here) -->"
  echo "Run: $("$wine" --version 2>/dev/null || echo "Wine"), MinGW-w64 GCC $(x86_64-w64-mingw32-g++-posix -dumpfullversion), glibc $(getconf GNU_LIBC_VERSION | sed 's/^glibc //')."
  echo "All ${test_programs:-?} tests under Wine pass: one per test program, \`roots_example\` among them."
  echo
  awk -f scripts/windows_report.awk "$summary"
  echo "<!-- windows-run:end -->"
} > "$report"
cat "$report"
if [ "$update_docs" = 1 ]; then
  page=docs/api/windows.md
  awk -v report="$report" '
    /<!-- windows-run:begin/ { while ((getline line < report) > 0) print line; skip = 1; next }
    /<!-- windows-run:end -->/ { skip = 0; next }
    !skip { print }' "$page" > "$build/windows.md.new"
  mv "$build/windows.md.new" "$page"
  echo "updated $page"
else
  echo "wrote $report (scripts/windows.sh --update-docs copies it into docs/api/windows.md)"
fi
exit "$status"
