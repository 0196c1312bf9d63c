#!/usr/bin/env bash
# Times the accurate mode against its published peers side by side and prints
# the ratios per stream (bench/bench_accurate.cpp):
#
#   ZUL_PEERS_DIR=/path/to/peers scripts/bench_accurate.sh [runs]
#
# ZUL_PEERS_DIR holds the peers' public code, fetched by the one who runs this
# (quarticpp/ for Algorithm 1010, quarticRootsFlocke/src/ for Flocke's
# solvers; see bench/CMakeLists.txt); without it their rows are skipped.
# Each run repeats every benchmark 10 times (each repetition at least
# BENCH_MIN_TIME seconds, default 0.1) with the variants interleaved at
# random, pinned to one CPU (BENCH_CPU, default 2; BENCH_CPU= disables
# pinning); the ratio of a run is that of the medians, and the table gives
# the median over the runs (default 3) of each ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-3}"
cmake --preset bench -DZUL_PEERS_DIR="${ZUL_PEERS_DIR:-}" >/dev/null
cmake --build --preset bench -j4 >/dev/null
binary=build/bench/bench/zul_bench
pin=()
cpu="${BENCH_CPU-2}"
if [ -n "$cpu" ] && command -v taskset >/dev/null; then pin=(taskset -c "$cpu"); fi
out=build/bench/accurate
mkdir -p "$out"
for ((i = 1; i <= runs; i++)); do
  "${pin[@]}" "$binary" --benchmark_filter='^accurate/' --benchmark_repetitions=10 \
    --benchmark_min_time="${BENCH_MIN_TIME:-0.1}" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_format=json --benchmark_out="$out/run$i.json" --benchmark_out_format=json >/dev/null
done
python3 - "$out" "$runs" <<'PY'
import json, statistics, sys
out, runs = sys.argv[1], int(sys.argv[2])
per_run = []
for i in range(1, runs + 1):
    data = json.load(open(f"{out}/run{i}.json"))
    ns = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        name = b["run_name"]
        ns[name] = b["real_time"] / b["calls"]  # ns per call (time unit ns)
    per_run.append(ns)
order = ["four_real", "two_real_pair", "near_double", "accuracy_table", "cubic_three_real"]
variants = ["alg1010", "flocke", "boost", "gsl", "ours_c_interface"]
streams = [s for s in order if f"accurate/{s}/ours_accurate" in per_run[0]]
print("| stream | ours (ns/call) | variant | ns/call | ours / variant |")
print("|---|---|---|---|---|")
for s in streams:
    ours = f"accurate/{s}/ours_accurate"
    for v in variants:
        name = f"accurate/{s}/{v}"
        if name not in per_run[0]:
            continue
        ratios = [r[ours] / r[name] for r in per_run if name in r and ours in r]
        t_ours = statistics.median(r[ours] for r in per_run)
        t = statistics.median(r[name] for r in per_run)
        print(f"| {s} | {t_ours:.0f} | {name.split('/')[2]} | {t:.0f} | {statistics.median(ratios):.2f} |")
PY
