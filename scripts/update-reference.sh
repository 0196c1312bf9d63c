#!/usr/bin/env bash
# Regenerates the stored exact results of the seeded call corpus,
# tests/identity/stored_results.txt, which the stored_results test compares
# with bit for bit. Run it only when a change is meant to move results, and
# commit the new file with that change: its diff shows every call that moved.
#
#   scripts/update-reference.sh
#
# The file records the C runtime's math library it was made with (glibc
# version, fused multiply-add); make it on the machine that CI runs on.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build

dir=build/reference
# Any compiler and optimisation level gives the same bits (scripts/identity.sh).
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
  -DZUL_WARNINGS_AS_ERRORS=ON -DZUL_BUILD_TESTS=OFF -DZUL_BUILD_EXAMPLES=OFF \
  -DZUL_BUILD_IDENTITY=ON >/dev/null
cmake --build "$dir" --target identity_corpus >/dev/null
reference=tests/identity/stored_results.txt
"$dir/tests/identity/identity_corpus" "$reference"
grep '^# math runtime' "$reference"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  moved="$(git diff --numstat -- "$reference" | awk '{print $2}')"
  echo "calls whose results moved: ${moved:-0} (git diff $reference shows them)"
fi
