#!/usr/bin/env bash
# Builds the benchmark preset, runs the whole suite once (our functions and
# the peers side by side, same inputs, same run), and writes its report under
# the build tree:
#   build/bench/results.json           Google Benchmark JSON of the run
#   build/bench/performance.md         docs/performance.md with its results
#                                      section rewritten from that JSON
#   build/bench/performance.png        the figure
#   build/bench/performance_degrees.png  the root finder from degree 5 to 4000
#
#   scripts/bench.sh [--update-docs] [extra Google Benchmark flags, e.g. --benchmark_filter=cubic]
#
# The tracked docs/performance.md and its figures change only with
# --update-docs, which copies the three files there after a whole run. A run
# with --benchmark_filter measures part of the suite: its tables are written
# (with the rows it did not run left empty), the figures are not, and
# --update-docs is refused.
#
# Machines are shared and noisy: every benchmark is repeated and the median is
# reported, and the process is pinned to one CPU when taskset is available
# (BENCH_CPU chooses it; BENCH_CPU= disables pinning). The run takes about
# twelve minutes after the build, most of it GSL and LAPACK at degrees 2000
# and 4000 (one pass each there).
set -euo pipefail
cd "$(dirname "$0")/.."

update_docs=0
filtered=0
args=()
for arg in "$@"; do
  case "$arg" in
    --update-docs) update_docs=1 ;;
    --benchmark_filter=*|--benchmark_filter) filtered=1; args+=("$arg") ;;
    *) args+=("$arg") ;;
  esac
done
if [ "$update_docs" = 1 ] && [ "$filtered" = 1 ]; then
  echo "bench.sh: --update-docs needs the whole suite; drop --benchmark_filter" >&2
  exit 2
fi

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
  "${args[@]}"

if [ ! -s "$out/results.json" ]; then
  echo "bench.sh: no benchmark ran (does the filter match any of \`$out/bench/zul_bench --benchmark_list_tests\`?)" >&2
  exit 1
fi

# The report: a copy of the tracked page with its results section replaced.
cp docs/performance.md "$out/performance.md"
python3 scripts/bench_report.py "$out/results.json" \
  --machine "$out/machine.txt" --markdown "$out/performance.md" --data "$out"
written=("$out/results.json" "$out/performance.md")
if [ "$filtered" = 1 ]; then
  rm -f "$out/performance.png" "$out/performance_degrees.png"
  echo "bench.sh: a filtered run; the figures need the whole suite and are not drawn"
else
  gnuplot -e "datadir='$out'; output='$out/performance.png'; degrees='$out/performance_degrees.png'" \
    scripts/bench_plot.gp
  written+=("$out/performance.png" "$out/performance_degrees.png")
fi
echo "wrote ${written[*]}"

if [ "$update_docs" = 1 ]; then
  cp "$out/performance.md" "$out/performance.png" "$out/performance_degrees.png" docs/
  echo "updated docs/performance.md, docs/performance.png, docs/performance_degrees.png"
else
  echo "docs/ unchanged (scripts/bench.sh --update-docs publishes a whole run there)"
fi
