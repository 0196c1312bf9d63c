#!/usr/bin/env bash
# Compiler identity: the same bits from every compiler and optimisation level.
#
#   scripts/identity.sh [CALLS]
#
# Builds the libraries and the corpus tool (tests/identity/) four times, with
# GCC and with Clang, at -O0 and at -O2, runs the seeded call corpus (16000
# calls over the eight functions by default) through each build and fails if
# any of the four outputs differs from the others in any bit.
set -euo pipefail
cd "$(dirname "$0")/.."
calls="${1:-16000}"
scripts/install-deps.sh build

outputs=()
for compiler in gcc clang; do
  case "$compiler" in
    gcc) cc=gcc; cxx=g++ ;;
    clang) cc=clang; cxx=clang++ ;;
  esac
  for level in O0 O2; do
    dir="build/identity-$compiler-$level"
    # No build type: the flags are exactly -O0 or -O2 (beside the project's
    # own, -ffp-contract=off among them).
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE= \
      -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
      -DCMAKE_C_FLAGS="-$level" -DCMAKE_CXX_FLAGS="-$level" \
      -DZUL_WARNINGS_AS_ERRORS=ON -DZUL_BUILD_TESTS=OFF -DZUL_BUILD_EXAMPLES=OFF \
      -DZUL_BUILD_IDENTITY=ON >/dev/null
    cmake --build "$dir" --target identity_corpus >/dev/null
    "$dir/tests/identity/identity_corpus" "$dir/identity.txt" "$calls"
    outputs+=("$dir/identity.txt")
  done
done

reference="${outputs[0]}"
status=0
for output in "${outputs[@]:1}"; do
  if ! cmp -s "$reference" "$output"; then
    echo "identity: $output differs from $reference; first differences:" >&2
    diff "$reference" "$output" | head -10 >&2 || true
    status=1
  fi
done
lines="$(grep -vc "^#" "$reference")"
if [ "$status" -eq 0 ]; then
  echo "identity: $lines calls, the same bits from GCC and Clang at -O0 and -O2"
fi
exit "$status"
