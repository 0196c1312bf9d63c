#!/usr/bin/env bash
# Builds the benchmark preset, runs the whole suite once (our functions and
# the peers side by side, same inputs, same run), and publishes the result:
#   build/bench/results.json   Google Benchmark JSON of the run
#   docs/performance.md        its results section rewritten from that JSON
#   docs/performance.png       the figure
#   docs/performance_degrees.png  the root finder from degree 5 to 4000
#
#   scripts/bench.sh [extra Google Benchmark flags, e.g. --benchmark_filter=cubic]
#
# Machines are shared and noisy: every benchmark is repeated and the median is
# reported, and the process is pinned to one CPU when taskset is available
# (BENCH_CPU chooses it; BENCH_CPU= disables pinning). The run takes about
# twelve minutes after the build, most of it GSL and LAPACK at degrees 2000
# and 4000 (one pass each there).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build bench
cmake --preset bench >/dev/null
cmake --build --preset bench

out=build/bench
pin=()
cpu="${BENCH_CPU-2}"
if [ -n "$cpu" ] && command -v taskset >/dev/null && [ "$(nproc)" -gt "$cpu" ]; then
  pin=(taskset -c "$cpu")
fi

lscpu | grep -E '^(Model name|CPU\(s\)|Thread\(s\) per core|L1d|L2|L3)' \
  | sed -E 's/  +/ /g; s/^/- /' >"$out/machine.txt"

"${pin[@]}" "$out/bench/zul_bench" \
  --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.2 \
  --benchmark_out="$out/results.json" \
  --benchmark_out_format=json \
  "$@"

python3 scripts/bench_report.py "$out/results.json" \
  --machine "$out/machine.txt" --markdown docs/performance.md --data "$out"
gnuplot -e "datadir='$out'; output='docs/performance.png'; degrees='docs/performance_degrees.png'" \
  scripts/bench_plot.gp
echo "wrote $out/results.json, docs/performance.md, docs/performance.png, docs/performance_degrees.png"
