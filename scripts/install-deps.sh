#!/usr/bin/env bash
# Installs the Debian packages that the build needs, when they are missing.
#   scripts/install-deps.sh [group...]   groups: build (default), sanitizers,
#                                        bench, fuzz, valgrind, mingw, docs,
#                                        lapack, install, sweep, python
#
# A package counts as there when what the build uses of it is there (its
# command, header, library or file, probed below), however it was installed;
# dpkg is asked only about those whose probe fails. Nothing is installed, and
# the script says so and succeeds, when
#   - ZUL_NO_INSTALL=1 is set (any system), or
#   - the system has no dpkg or apt-get (not Debian): the README lists, per
#     group, what to install instead, under generic names.
# The build then fails with its own message if something is really missing.
set -euo pipefail

groups=("${@:-build}")

# One entry per package: "<Debian package> <probe>", where the probe is
#   cmd:NAME    a command on PATH          hdr:PATH   a header the C++ compiler finds
#   lib:NAME    a library the linker finds file:PATH  a file
#   rt:NAME     a runtime library of clang py:MODULE  a Python 3 module
# and "a|b" accepts either probe.
entries=()
for group in "${groups[@]}"; do
  case "$group" in
    build) entries+=("cmake cmd:cmake" "ninja-build cmd:ninja" "g++ cmd:g++" "clang cmd:clang++"
                     "libgtest-dev hdr:gtest/gtest.h" "libeigen3-dev hdr:eigen3/Eigen/Core") ;;
    sanitizers) entries+=("clang cmd:clang++" "libclang-rt-14-dev rt:libclang_rt.asan-x86_64.a") ;;
    bench) entries+=("libbenchmark-dev hdr:benchmark/benchmark.h" "libgsl-dev hdr:gsl/gsl_poly.h"
                     "libboost1.81-dev hdr:boost/math/tools/roots.hpp" "liblapack-dev lib:lapack"
                     "libeigen3-dev hdr:eigen3/Eigen/Core" "gnuplot-nox cmd:gnuplot"
                     "python3 cmd:python3" "util-linux cmd:lscpu") ;;
    fuzz) entries+=("clang cmd:clang++" "libclang-rt-14-dev rt:libclang_rt.fuzzer-x86_64.a") ;;
    valgrind) entries+=("valgrind cmd:valgrind") ;;
    lapack) entries+=("liblapack-dev lib:lapack") ;;  # tests/accuracy: the root finder next to dgeev
    mingw) entries+=("g++-mingw-w64-x86-64-posix cmd:x86_64-w64-mingw32-g++-posix"
                     "wine64 cmd:wine64|file:/usr/lib/wine/wine64"
                     "googletest file:/usr/src/googletest/CMakeLists.txt") ;;
    install) entries+=("pkg-config cmd:pkg-config" "clang cmd:clang") ;;
    docs) entries+=("doxygen cmd:doxygen") ;;
    sweep) entries+=("python3 cmd:python3" "python3-mpmath py:mpmath" "python3-numpy py:numpy"
                     "libgsl-dev hdr:gsl/gsl_poly.h" "libboost1.81-dev hdr:boost/math/tools/roots.hpp"
                     "g++ cmd:g++") ;;  # scripts/*_sweep.py, the peers of soundness_sweep.py
    python) entries+=("python3-dev file:/usr/bin/python3-config"
                      "python3-numpy py:numpy" "python3-pybind11 py:pybind11"
                      "pybind11-dev file:/usr/include/pybind11/pybind11.h"
                      "python3-setuptools py:setuptools" "python3-pip py:pip" "python3-venv py:ensurepip"
                      "python3-pytest py:pytest" "python3-hypothesis py:hypothesis"
                      "cmake cmd:cmake" "ninja-build cmd:ninja" "g++ cmd:g++"
                      "libeigen3-dev hdr:eigen3/Eigen/Core") ;;  # python/: the package and its tests
    *) echo "unknown package group: $group" >&2; exit 2 ;;
  esac
done

cxx="$(command -v c++ || command -v g++ || command -v clang++ || true)"

probe() {
  local kind="${1%%:*}" what="${1#*:}" path
  case "$kind" in
    cmd) command -v "$what" >/dev/null 2>&1 ;;
    file) [ -e "$what" ] ;;
    hdr) [ -n "$cxx" ] && printf '#include <%s>\n' "$what" |
           "$cxx" -std=c++20 -x c++ -E -o /dev/null - >/dev/null 2>&1 ;;
    lib) [ -n "$cxx" ] && path="$("$cxx" -print-file-name="lib$what.so" 2>/dev/null)" &&
           [ "$path" != "lib$what.so" ] && [ -e "$path" ] ;;
    rt) command -v clang >/dev/null 2>&1 &&
          path="$(clang -print-resource-dir 2>/dev/null)" && [ -e "$path/lib/linux/$what" ] ;;
    py) /usr/bin/python3 -c "import $what" >/dev/null 2>&1 ;;  # Debian's python3, which python3-* serve
    *) return 1 ;;
  esac
}

present() {
  local alternative
  local IFS='|'
  for alternative in $1; do
    if probe "$alternative"; then return 0; fi
  done
  return 1
}

missing=()
for entry in "${entries[@]}"; do
  package="${entry%% *}"
  [[ " ${missing[*]} " == *" $package "* ]] && continue
  present "${entry#* }" && continue
  if command -v dpkg-query >/dev/null 2>&1 &&
     dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    continue
  fi
  missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "${ZUL_NO_INSTALL:-}" = 1 ]; then
  echo "install-deps: ZUL_NO_INSTALL=1, not installing: ${missing[*]}" >&2
  exit 0
fi
if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  echo "install-deps: no dpkg or apt-get here, not installing the Debian packages" \
       "${missing[*]}; install their equivalents yourself (README.md, \"Other systems\")" >&2
  exit 0
fi

echo "installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
