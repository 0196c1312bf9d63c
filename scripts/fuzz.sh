#!/usr/bin/env bash
# Fuzzes every exported function for a bounded time.
#
#   scripts/fuzz.sh [-t SECONDS] [-j JOBS] [-x HARNESS]... [HARNESS...]
#
# -x leaves a harness out of the default set (every harness); its seed corpus
# is still replayed by the ordinary tests.
#
# Builds the fuzz preset (Clang, libFuzzer, address and undefined-behaviour
# sanitizers, leak checks after every input) and runs each harness (all of
# fuzz/*_fuzz.cpp unless named, e.g. solve_quartic) for SECONDS (default 30),
# JOBS at a time (default 1). Each run starts from the committed seed corpus
# fuzz/corpus/NAME/ and grows its own copy under build/fuzz/runs/NAME/, so the
# committed corpus is never changed; a crashing input is kept in
# build/fuzz/runs/NAME/artifacts/ and printed in base64. Prints the executions
# of each harness and fails if any harness found a crash, a leak, a timeout or
# a broken invariant.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=30
jobs=1
skip=" "
while getopts "t:j:x:" option; do
  case "$option" in
    t) seconds="$OPTARG" ;;
    j) jobs="$OPTARG" ;;
    x) skip+="$OPTARG " ;;
    *) echo "usage: $0 [-t SECONDS] [-j JOBS] [-x HARNESS]... [HARNESS...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do
    name="$(basename "$source" .cpp)"
    name="${name%_fuzz}"
    case "$skip" in
      *" $name "*) echo "skipping $name (-x)" ;;
      *) harnesses+=("$name") ;;
    esac
  done
fi

scripts/install-deps.sh build fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

runs=build/fuzz/runs
run_one() {
  local name="$1" dir="$runs/$1"
  rm -rf "$dir"
  mkdir -p "$dir/corpus" "$dir/artifacts"
  # Inputs of a few hundred bytes reach every path (the longest input the
  # harnesses read is about 40 points); a single input never takes seconds.
  if build/fuzz/fuzz/"${name}_fuzz" -max_total_time="$seconds" -max_len=1024 -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$dir/artifacts/" \
      "$dir/corpus" "fuzz/corpus/$name" >"$dir/log" 2>&1; then
    echo "ok" >"$dir/result"
  else
    echo "failed" >"$dir/result"
  fi
}

running=0
for name in "${harnesses[@]}"; do
  [ -f "fuzz/${name}_fuzz.cpp" ] || { echo "no harness fuzz/${name}_fuzz.cpp" >&2; exit 2; }
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

status=0
for name in "${harnesses[@]}"; do
  dir="$runs/$name"
  executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)"
  corpus="$(find "$dir/corpus" -type f | wc -l)"
  if [ "$(cat "$dir/result")" = ok ]; then
    echo "fuzz $name: ${executions:-?} executions in ${seconds} s, corpus $corpus inputs"
  else
    echo "fuzz $name: FAILED after ${executions:-?} executions; log and input:" >&2
    grep -E "invariant violated|ERROR|SUMMARY|^cmath_" "$dir/log" | head -20 >&2 || true
    # The input itself, so that a failure seen only in a CI log can be
    # replayed: base64 -d into a file and run the harness (or its replay) on it.
    for artifact in "$dir/artifacts"/*; do
      [ -f "$artifact" ] || continue
      echo "$(basename "$artifact") (base64): $(base64 -w0 "$artifact")" >&2
    done
    status=1
  fi
done
exit "$status"
