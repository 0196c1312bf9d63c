#!/usr/bin/env bash
# Installs the Debian packages that the build needs, when they are missing.
#   scripts/install-deps.sh [group...]   groups: build (default), bench, fuzz,
#                                        valgrind, mingw, docs, lapack, install,
#                                        sweep
set -euo pipefail

groups=("${@:-build}")
packages=()
for group in "${groups[@]}"; do
  case "$group" in
    build) packages+=(cmake ninja-build g++ clang libgtest-dev libeigen3-dev) ;;
    sanitizers) packages+=(clang libclang-rt-14-dev) ;;
    bench) packages+=(libbenchmark-dev libgsl-dev libboost1.81-dev liblapack-dev libeigen3-dev
                      gnuplot-nox python3 util-linux) ;;
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    valgrind) packages+=(valgrind) ;;
    lapack) packages+=(liblapack-dev) ;;  # tests/accuracy: the root finder next to dgeev
    mingw) packages+=(g++-mingw-w64-x86-64-posix wine64 googletest) ;;
    install) packages+=(pkg-config clang) ;;
    docs) packages+=(doxygen) ;;
    sweep) packages+=(python3 python3-mpmath python3-numpy libgsl-dev libboost1.81-dev g++) ;;  # scripts/multiplicity_sweep.py, scripts/soundness_sweep.py
    *) echo "unknown package group: $group" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
