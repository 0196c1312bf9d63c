#!/usr/bin/env bash
# Installs the libraries into a staging prefix and uses them from there as a
# user would:
#   - the layout: headers, versioned shared libraries (libX.so -> libX.so.1 ->
#     libX.so.<VERSION>, SONAME libX.so.1), CMake package, pkg-config files,
#     share/doc/zulmthv/LICENSE;
#   - the .pc files give absolute, normalised paths into the prefix, and
#     include directories as -isystem;
#   - each installed library exports exactly its header's functions;
#   - the installed package needs no Eigen;
#   - the tree still works after being moved elsewhere;
#   - examples/consumer (plain C11, -Wall -Wextra -Wpedantic -Werror, and its
#     C++20 program, which takes every root with zul::complex_roots and fits
#     with zul::polyfit, linked with zul::zulmthv142_x64 alone) built with
#     find_package, by GCC and by Clang, and run;
#   - a C program and that C++ program built with pkg-config alone, with
#     nothing but the zulmthv142_x64 module (and --define-prefix, as the tree
#     has moved), and run;
#   - the static build (BUILD_SHARED_LIBS=OFF): eight archives and no shared
#     library installed, the same consumers linked against it by find_package
#     and by pkg-config, run, and needing none of our shared libraries.
#
#   scripts/install-check.sh [build dir]     (default build/install-check)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build install

root="$(pwd)"
build="${1:-build/install-check}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"
stage="$build/stage"
moved="$build/moved/prefix"
version_full="$(head -n 1 VERSION)"
version_major="${version_full%%.*}"
libraries=(zulmthv142_x64 zulmthx142_x64 zulstdv142_x64 zulstvm142_x64 zulmthc142_x64
           zulmath142_x64 zulmthl142_x64 zulsys142_x64)

fail() { echo "install-check: $*" >&2; exit 1; }

echo "== build and install (libraries preset: no test, no GoogleTest) =="
cmake --preset libraries -B "$build/lib" --no-warn-unused-cli -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >/dev/null
cmake --build "$build/lib"
rm -rf "$stage" "$build/moved"
cmake --install "$build/lib" --prefix "$stage" >/dev/null

echo "== layout =="
for name in "${libraries[@]}"; do
  [ -f "$stage/include/$name.h" ] || fail "missing include/$name.h"
  real="$stage/lib/lib$name.so.$version_full"
  [ -f "$real" ] && [ ! -L "$real" ] || fail "missing lib/lib$name.so.$version_full"
  [ "$(readlink "$stage/lib/lib$name.so.$version_major")" = "lib$name.so.$version_full" ] ||
    fail "lib$name.so.$version_major does not point to lib$name.so.$version_full"
  [ "$(readlink "$stage/lib/lib$name.so")" = "lib$name.so.$version_major" ] ||
    fail "lib$name.so does not point to lib$name.so.$version_major"
  soname="$(readelf -d "$real" | sed -nE 's/.*\(SONAME\).*\[(.*)\]/\1/p')"
  [ "$soname" = "lib$name.so.$version_major" ] || fail "lib$name: SONAME is '$soname'"
  [ -f "$stage/lib/pkgconfig/$name.pc" ] || fail "missing lib/pkgconfig/$name.pc"
done
for header in zulmthv142_x64.hpp zulmthv142_x64/polynomial.hpp zulmthv142_x64/polyfit.hpp; do
  [ -f "$stage/include/$header" ] || fail "missing include/$header"
done
cmp -s LICENSE "$stage/share/doc/zulmthv/LICENSE" || fail "missing share/doc/zulmthv/LICENSE"
for f in zulmthvConfig.cmake zulmthvConfigVersion.cmake zulmthvTargets.cmake; do
  [ -f "$stage/lib/cmake/zulmthv/$f" ] || fail "missing lib/cmake/zulmthv/$f"
done
(cd "$stage" && find . \( -type f -o -type l \) | sort | sed 's|^\./|  |')

echo "== exports of the installed libraries =="
scripts/check-exports.sh "$stage/include" "$stage"/lib/lib*.so."$version_full"

echo "== no trace of Eigen in the installed package =="
if grep -rlE "Eigen3|eigen3" "$stage/lib/cmake/zulmthv" "$stage/lib/pkgconfig"; then
  fail "the installed package refers to Eigen"
fi
echo "  none"

echo "== pkg-config paths =="
for name in "${libraries[@]}"; do
  libdir="$(PKG_CONFIG_PATH="$stage/lib/pkgconfig" pkg-config --variable=libdir "$name")"
  [ "$libdir" = "$stage/lib" ] || fail "$name.pc: libdir is '$libdir', expected '$stage/lib'"
done
cflags="$(PKG_CONFIG_PATH="$stage/lib/pkgconfig" pkg-config --cflags zulmthv142_x64)"
[[ "$cflags" == *"-isystem $stage/include"* ]] || fail "zulmthv142_x64.pc: cflags '$cflags'"
echo "  libdir $stage/lib, cflags $cflags"

echo "== move the installed tree =="
mkdir -p "$(dirname "$moved")"
cp -a "$stage" "$moved"
rm -rf "$stage"

for cc in gcc clang; do
  if [ "$cc" = gcc ]; then cxx=g++; else cxx=clang++; fi
  echo "== examples/consumer with find_package ($cc, $cxx) =="
  # CMAKE_DISABLE_FIND_PACKAGE_Eigen3 makes any search for Eigen by the
  # package fail; none is made, hence --no-warn-unused-cli.
  cmake -S examples/consumer -B "$build/consumer-$cc" -G Ninja --no-warn-unused-cli \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_PREFIX_PATH="$moved" \
    -DCMAKE_DISABLE_FIND_PACKAGE_Eigen3=ON >/dev/null
  cmake --build "$build/consumer-$cc"
  "$build/consumer-$cc/consumer"
  "$build/consumer-$cc/cpp_consumer"
done

echo "== a C program with pkg-config =="
# The .pc files name the prefix they were installed to; for the moved tree,
# --define-prefix takes the prefix from where each file lies.
export PKG_CONFIG_PATH="$moved/lib/pkgconfig"
pkg-config() { command pkg-config --define-prefix "$@"; }
pkg-config --exists --print-errors zulmthv142_x64
[ "$(pkg-config --modversion zulmthv142_x64)" = "$version_full" ] || fail "pkg-config version"
libdir="$(pkg-config --variable=libdir zulmthv142_x64)"
[ "$libdir" = "$moved/lib" ] || fail "pkg-config --define-prefix: libdir is '$libdir'"
# shellcheck disable=SC2046 # the flags are meant to split
gcc -std=c11 -Wall -Wextra -Wpedantic -Werror $(pkg-config --cflags zulmthv142_x64) \
  examples/consumer/pkg_config_consumer.c \
  $(pkg-config --libs zulmthv142_x64) -lm -Wl,-rpath,"$libdir" \
  -o "$build/pkg_config_consumer"
"$build/pkg_config_consumer"

echo "== a C++20 program with pkg-config and the C++ header (complex roots, fits) =="
# Only the zulmthv142_x64 module: its Requires bring the matrix, 2 x 2 and
# extension libraries that complex_roots and polyfit call.
# shellcheck disable=SC2046
g++ -std=c++20 -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wold-style-cast -Werror \
  $(pkg-config --cflags zulmthv142_x64) \
  examples/consumer/cpp_consumer.cpp \
  $(pkg-config --libs zulmthv142_x64) -Wl,-rpath,"$libdir" \
  -o "$build/cpp_consumer"
"$build/cpp_consumer"
unset -f pkg-config

echo "== static build (BUILD_SHARED_LIBS=OFF) =="
static="$build/static-stage"
cmake --preset libraries -B "$build/lib-static" --no-warn-unused-cli \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DBUILD_SHARED_LIBS=OFF >/dev/null
cmake --build "$build/lib-static"
rm -rf "$static"
cmake --install "$build/lib-static" --prefix "$static" >/dev/null
for name in "${libraries[@]}"; do
  [ -f "$static/lib/lib$name.a" ] || fail "static: missing lib/lib$name.a"
  [ -f "$static/lib/pkgconfig/$name.pc" ] || fail "static: missing lib/pkgconfig/$name.pc"
done
shared="$(find "$static" -name '*.so*')"
[ -z "$shared" ] || fail "static: shared libraries installed: $shared"
cmake -S examples/consumer -B "$build/consumer-static" -G Ninja --no-warn-unused-cli \
  -DCMAKE_PREFIX_PATH="$static" -DCMAKE_DISABLE_FIND_PACKAGE_Eigen3=ON >/dev/null
cmake --build "$build/consumer-static"
export PKG_CONFIG_PATH="$static/lib/pkgconfig"
# shellcheck disable=SC2046
gcc -std=c11 -Wall -Wextra -Wpedantic -Werror $(pkg-config --cflags zulmthv142_x64) \
  examples/consumer/pkg_config_consumer.c $(pkg-config --libs zulmthv142_x64) \
  -o "$build/pkg_config_consumer-static"
for program in "$build/consumer-static/consumer" "$build/consumer-static/cpp_consumer" \
               "$build/pkg_config_consumer-static"; do
  if ldd "$program" | grep -q zul; then fail "static: $program loads our shared libraries"; fi
  "$program" >/dev/null
  echo "  $(basename "$program"): linked statically, runs"
done

cd "$root"
echo "install-check: all passed"
