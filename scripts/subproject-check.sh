#!/usr/bin/env bash
# The source tree taken into other projects, with GoogleTest made unfindable
# (CMAKE_DISABLE_FIND_PACKAGE_GTest):
#   - examples/subproject (add_subdirectory; the parent's own tests on) and
#     examples/fetchcontent (FetchContent from a file:// URL of this
#     repository at HEAD, or this checkout when the tree has uncommitted
#     changes) configure, build and run their program, and build none of our
#     tests, examples or fuzz replays; ctest lists the parent's test only;
#   - `cmake --install` of the first installs the parent's program and none of
#     our files; the second, with -DZUL_INSTALL=ON, installs our libraries
#     beside the program, which runs from there;
#   - the tree built on its own with -DBUILD_TESTING=OFF (examples still on),
#     and by the `libraries` preset, needs no GoogleTest and has no test;
#   - the tree on its own, tests on, without GoogleTest: the configure stops
#     with a message that names -DBUILD_TESTING=OFF and the libraries preset;
#   - the parent's program sees our include directories as system ones
#     (-isystem), so that its warnings do not fire inside our headers.
#
#   [JOBS=n] scripts/subproject-check.sh [build dir]   (default build/subproject-check)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build

root="$(pwd)"
build="${1:-build/subproject-check}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"
# Nothing looks for GoogleTest when no test is built, hence --no-warn-unused-cli.
no_gtest=(-G Ninja --no-warn-unused-cli -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
jobs="${JOBS:-$(nproc)}"

fail() { echo "subproject-check: $*" >&2; exit 1; }

# No target of the build in `dir` is one of our test programs or fuzz
# replays, nor, with "no-examples", our example program.
check_no_test_targets() {
  local dir="$1" pattern='_tests?|_replay' found
  [ "${2:-}" = "no-examples" ] && pattern="$pattern|roots_example"
  found="$(ninja -C "$dir" -t targets all |
    sed -nE 's/^([^:]*): .*/\1/p' |
    grep -E "($pattern)(\.exe)?\$" || true)"
  [ -z "$found" ] || fail "$dir builds test targets: $(echo "$found" | head -5 | tr '\n' ' ')"
}

# ctest in `dir` lists exactly the tests named after it ("" for none).
check_tests() {
  local dir="$1" expected="$2" listed
  listed="$(cd "$dir" && ctest -N | sed -nE 's/^ *Test +#[0-9]+: +//p' | tr '\n' ' ' | sed 's/ $//')"
  [ "$listed" = "$expected" ] || fail "$dir: ctest lists '$listed', expected '$expected'"
}

# The compile command of the parent's program `target` in `dir` takes our
# include directories with -isystem and none with -I.
check_system_includes() {
  local dir="$1" target="$2" commands
  commands="$(ninja -C "$dir" -t commands "$target" | grep -E -- ' -c [^ ]*app\.c(pp)?( |$)')"
  [ -n "$commands" ] || fail "$dir: no compile command for $target"
  if grep -qE -- '-I[^ ]*(/include|/platform/)' <<<"$commands"; then
    fail "$dir: $target takes our headers with -I: $commands"
  fi
  grep -qE -- '-isystem [^ ]*/include' <<<"$commands" || fail "$dir: $target has no -isystem: $commands"
  echo "  $target: our include directories are -isystem"
}

echo "== add_subdirectory (examples/subproject) =="
sub="$build/subproject"
rm -rf "$sub"
cmake -S examples/subproject -B "$sub" "${no_gtest[@]}" >/dev/null
cmake --build "$sub" -j "$jobs"
"$sub/subproject_app"
check_no_test_targets "$sub" no-examples
check_tests "$sub" "subproject_app"
check_system_includes "$sub" subproject_app
(cd "$sub" && ctest --output-on-failure >/dev/null)
cmake --install "$sub" --prefix "$sub/stage" >/dev/null
installed="$(cd "$sub/stage" && find . \( -type f -o -type l \) | sort | tr '\n' ' ' | sed 's/ $//')"
[ "$installed" = "./bin/subproject_app" ] || fail "the parent's install holds: $installed"
echo "  installed: $installed"

echo "== FetchContent (examples/fetchcontent) =="
fetch="$build/fetchcontent"
rm -rf "$fetch"
source_args=()
if [ -z "$(git status --porcelain --untracked-files=no)" ]; then
  source_args=(-DZULMTHV_GIT_REPOSITORY="file://$root" -DZULMTHV_GIT_TAG="$(git rev-parse HEAD)")
  echo "  from file://$root at $(git rev-parse --short HEAD)"
else
  echo "  from the checkout (uncommitted changes)"
fi
cmake -S examples/fetchcontent -B "$fetch" "${no_gtest[@]}" -DZUL_INSTALL=ON \
  "${source_args[@]}" >/dev/null
cmake --build "$fetch" -j "$jobs"
"$fetch/fetchcontent_app"
check_no_test_targets "$fetch" no-examples
check_tests "$fetch" "fetchcontent_app"
check_system_includes "$fetch" fetchcontent_app
cmake --install "$fetch" --prefix "$fetch/stage" >/dev/null
for f in bin/fetchcontent_app lib/libzulmthv142_x64.so.1 include/zulmthv142_x64.hpp \
         lib/cmake/zulmthv/zulmthvConfig.cmake lib/pkgconfig/zulmthv142_x64.pc; do
  [ -e "$fetch/stage/$f" ] || fail "the install with ZUL_INSTALL=ON lacks $f"
done
env -u LD_LIBRARY_PATH "$fetch/stage/bin/fetchcontent_app" >/dev/null
echo "  installed with ZUL_INSTALL=ON, runs from the install"

echo "== the tree on its own with -DBUILD_TESTING=OFF =="
top="$build/no-testing"
rm -rf "$top"
cmake -S . -B "$top" "${no_gtest[@]}" -DBUILD_TESTING=OFF >/dev/null
cmake --build "$top" -j "$jobs"
check_no_test_targets "$top"
check_tests "$top" ""

echo "== the tree on its own, tests on, without GoogleTest =="
if message="$(cmake -S . -B "$build/no-gtest" "${no_gtest[@]}" 2>&1)"; then
  fail "the configure without GoogleTest went on"
fi
grep -q -- "-DBUILD_TESTING=OFF" <<<"$message" && grep -q "libraries" <<<"$message" ||
  fail "the configure without GoogleTest did not say what to do: $message"
echo "  stops: $(grep -m1 -o 'GoogleTest was not found[^.]*' <<<"$message")"
rm -rf "$build/no-gtest"

echo "== the libraries preset =="
lib="$build/libraries"
rm -rf "$lib"
cmake --preset libraries -B "$lib" --no-warn-unused-cli -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >/dev/null
cmake --build "$lib" -j "$jobs"
check_no_test_targets "$lib" no-examples
check_tests "$lib" ""
cmake --install "$lib" --prefix "$lib/stage" >/dev/null
[ -e "$lib/stage/lib/libzulmthv142_x64.so.1" ] || fail "the libraries preset installs no library"

cd "$root"
echo "subproject-check: all passed"
