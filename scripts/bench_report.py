#!/usr/bin/env python3
"""Turns the benchmark JSON of one run into the published tables and plot data.

    scripts/bench_report.py RESULTS_JSON [--markdown DOC] [--data DIR] [--machine FILE]

Reads the median of each benchmark's repetitions, converts every figure to time
per call (each benchmark reports `calls`, the calls per iteration), and writes:

  - the tables (ns per call, ratios ours / peer and ours / lower bound, the
    targets with met or not) between the markers
    <!-- bench-results:begin --> and <!-- bench-results:end --> of DOC, or to
    standard output without --markdown;
  - tab-separated data for scripts/bench_plot.gp into DIR (closed.tsv,
    targets.tsv, companion.tsv, fit.tsv).

Only the Python standard library is used.
"""

import argparse
import json
import pathlib
import re
import sys

UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

# Closed-form solvers: the benchmark prefix, the peers in table order
# (benchmark suffix, column title), and the streams in table order.
CLOSED_FORM = [
    ("quadratic", "quadratic", [("gsl", "GSL"), ("boost", "Boost")],
     ["mixed", "two_roots", "no_root", "double_root"]),
    ("cubic", "cubic", [("gsl", "GSL"), ("boost", "Boost")],
     ["mixed", "three_roots", "one_root", "repeated"]),
    ("quartic", "quartic", [("boost", "Boost"), ("gsl_complex", "GSL complex")],
     ["mixed", "four_roots", "two_roots", "no_root", "repeated"]),
    ("dispatcher", "dispatcher (degree 4)", [("boost", "Boost"), ("gsl_complex", "GSL complex")],
     ["mixed", "four_roots", "two_roots", "no_root", "repeated"]),
    ("linear_term_cubic", "k*x^3 + x - c", [("gsl", "GSL cubic"), ("boost", "Boost cubic")],
     ["mixed", "cardano", "trigonometric", "cubic_solver"]),
]

COMPANION = [("ours", "ours"), ("gsl", "GSL"), ("eigen", "Eigen"),
             ("lapack_dgeev", "LAPACK dgeev"), ("lapack_dhseqr", "LAPACK dhseqr")]
DEGREES = [5, 10, 20, 50]

# The finder by degree on N(0, 1) coefficients (bench_companion_degrees.cpp),
# and the matrix library's two eigenvalue paths around their crossover.
HIGH_DEGREE = [("ours", "ours"), ("gsl", "GSL"), ("lapack", "LAPACK dgebal + dhseqr")]
HIGH_DEGREES = [5, 10, 20, 30, 50, 100, 200, 500, 1000, 2000, 4000]
PATH_DEGREES = [16, 32, 64, 96, 112, 120, 124, 128, 136, 160, 256]
CROSSOVER = 112  # kStructuredFrom, platform/nmmatrix/src/recognition/companion_detection.hpp

FIT = [("ours", "ours (array)"), ("ours_vector", "ours (vector)"),
       ("gsl_multifit", "GSL multifit"), ("read_once", "read once"),
       ("sums_single", "11 sums, single"), ("sums_partial", "11 sums, SSE2 lanes"),
       ("sums_partial_avx2", "11 sums, AVX2 lanes"), ("read_once_prefetch", "read once, prefetched")]
FIT_SIZES = [1000, 10000, 100000, 1000000, 10000000]

BEGIN = "<!-- bench-results:begin -->"
END = "<!-- bench-results:end -->"


def load(path):
    """Median entries by run name: {name: (ns per call, counters)}."""
    with open(path, encoding="utf-8") as handle:
        data = json.load(handle)
    results = {}
    single = {}
    for entry in data["benchmarks"]:
        aggregate = entry.get("run_type") == "aggregate"
        if entry.get("error_occurred") or (aggregate and entry.get("aggregate_name") != "median"):
            continue
        ns = entry["cpu_time"] * UNIT_NS[entry["time_unit"]] / entry.get("calls", 1.0)
        (results if aggregate else single)[entry["run_name"]] = (ns, entry)
    # A run without repetitions has no aggregates: use its single entries.
    for name, record in single.items():
        results.setdefault(name, record)
    return data["context"], results


def ns(results, name):
    record = results.get(name)
    # Benchmarks run for a fixed number of iterations (and repetitions) carry
    # them in their name.
    for suffix in ("/iterations:1", "/iterations:1/repeats:1"):
        record = record or results.get(name + suffix)
    return record[0] if record else None


def counter(results, name, key):
    record = results.get(name)
    return record[1].get(key) if record else None


def ratio(a, b):
    return a / b if a is not None and b is not None and b > 0 else None


def lower_bound(results, name):
    """The lower-bound kernel's time, or None where the formulas make no math
    call at all on that stream (the bound is then zero and no ratio exists)."""
    if counter(results, name, "math_calls") == 0:
        return None
    return ns(results, name)


def fmt_time(value, unit="ns"):
    if value is None:
        return "–"
    value /= UNIT_NS[unit]
    if value >= 100:
        return f"{value:.0f}"
    if value >= 10:
        return f"{value:.1f}"
    return f"{value:.2f}"


def fmt_ms(value):
    """ns as ms, three significant digits, no exponent."""
    if value is None:
        return "–"
    value /= 1e6
    return f"{value:.0f}" if value >= 100 else f"{value:.3g}"


def fmt_ratio(value):
    if value is None:
        return "–"
    return f"{value:.2f}" if value >= 0.1 else f"{value:.3f}"


def fmt_count(value):
    if value is None:
        return "–"
    return "0" if value == 0 else f"{value:.3g}"


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |",
             "|" + "|".join("---" for _ in header) + "|"]
    lines += ["| " + " | ".join(row) + " |" for row in rows]
    return "\n".join(lines)


def closed_form_tables(results):
    out = []
    for prefix, title, peers, streams in CLOSED_FORM:
        header = (["stream", "ours"] + [p[1] for p in peers] + ["lower bound"] +
                  [f"ours / {p[1]}" for p in peers] + ["ours / lower bound", "allocs / call"])
        rows = []
        for stream in streams:
            base = f"{prefix}/{stream}/"
            ours = ns(results, base + "ours")
            peer_ns = [ns(results, base + p[0]) for p in peers]
            lower = lower_bound(results, base + "lower_bound")
            rows.append([stream.replace("_", " "), fmt_time(ours)] +
                        [fmt_time(v) for v in peer_ns] + [fmt_time(lower)] +
                        [fmt_ratio(ratio(ours, v)) for v in peer_ns] +
                        [fmt_ratio(ratio(ours, lower)),
                         fmt_count(counter(results, base + "ours", "allocs"))])
        out.append(f"**{title}**, ns per call\n\n" + table(header, rows))
    return "\n\n".join(out)


def companion_table(results):
    header = (["degree"] + [c[1] + " (µs)" for c in COMPANION] +
              ["ours / GSL", "root error ours", "root error GSL", "allocs / call (ours)"])
    rows = []
    for degree in DEGREES:
        values = [ns(results, f"companion/{c[0]}/{degree}") for c in COMPANION]
        rows.append([str(degree)] + [fmt_time(v, "us") for v in values] +
                    [fmt_ratio(ratio(values[0], values[1])),
                     fmt_count(counter(results, f"companion/ours/{degree}", "root_err")),
                     fmt_count(counter(results, f"companion/gsl/{degree}", "root_err")),
                     fmt_count(counter(results, f"companion/ours/{degree}", "allocs"))])
    return "**companion-matrix root finder**, µs per call\n\n" + table(header, rows)


def high_degree_table(results):
    header = (["degree"] + [c[1] + " (ms)" for c in HIGH_DEGREE] +
              ["ours / GSL", "ours / LAPACK", "eigenvalue path"])
    rows = []
    for degree in HIGH_DEGREES:
        values = [ns(results, f"companion_degree/{c[0]}/{degree}") for c in HIGH_DEGREE]
        rows.append([str(degree)] + [fmt_ms(v) for v in values] +
                    [fmt_ratio(ratio(values[0], values[1])), fmt_ratio(ratio(values[0], values[2])),
                     "structured" if degree >= CROSSOVER else "dense"])
    growth = ratio(ns(results, "companion_degree/ours/2000"),
                   ns(results, "companion_degree/ours/500"))
    text = ("**companion-matrix root finder by degree**, N(0, 1) coefficients, ms per call; "
            f"the structured eigenvalue path from degree {CROSSOVER} on\n\n" +
            table(header, rows))
    if growth is not None:
        text += f"\n\nTime from degree 500 to 2000: {growth:.1f}-fold."
    path_rows = []
    for degree in PATH_DEGREES:
        structured = ns(results, f"eigen_path/structured/{degree}")
        dense = ns(results, f"eigen_path/dense/{degree}")
        path_rows.append([str(degree), fmt_time(structured, "us"), fmt_time(dense, "us"),
                          fmt_ratio(ratio(structured, dense))])
    text += ("\n\n**eigenvalue paths of companion matrices**, µs per call: the structured "
             "recognition and iteration (compiled into the benchmark, so also below the "
             f"crossover, where the call does not take it), and the call's dense path on the same "
             "matrix made non-companion by a 2^-1000 at (0, 0); the call takes the structured "
             f"path from order {CROSSOVER} on\n\n" +
             table(["order", "structured", "dense", "structured / dense"], path_rows))
    return text


def fit_table(results):
    header = (["points"] + [f[1] + " (µs)" for f in FIT] +
              ["ours / read once", "ours / GSL", "allocs / call (ours)"])
    rows = []
    for size in FIT_SIZES:
        values = [ns(results, f"fit/{f[0]}/{size}") for f in FIT]
        rows.append([f"{size:.0e}".replace("e+0", "e")] + [fmt_time(v, "us") for v in values] +
                    [fmt_ratio(ratio(values[0], values[3])), fmt_ratio(ratio(values[0], values[2])),
                     fmt_count(counter(results, f"fit/ours/{size}", "allocs"))])
    return "**third-order fit**, µs per call, single-threaded\n\n" + table(header, rows)


def targets(results):
    """(label, short label for the plot or None, figure, limit) for every
    target; figure None when not measured."""
    found = []

    def add(label, short, figure, limit):
        found.append((label, short, figure, limit))

    def ours_over(prefix, peer):
        return ratio(ns(results, f"{prefix}/ours"), ns(results, f"{prefix}/{peer}"))

    for prefix, title, _, streams in CLOSED_FORM:
        worst = None  # over the streams
        for stream in streams:
            r = ratio(ns(results, f"{prefix}/{stream}/ours"),
                      lower_bound(results, f"{prefix}/{stream}/lower_bound"))
            if r is not None and (worst is None or r > worst):
                worst = r
        add(f"{title} / lower bound, mixed stream", f"{title.split(' (')[0]} / lower bound",
            ours_over(f"{prefix}/mixed", "lower_bound"), 1.3)
        add(f"{title} / lower bound, worst stream", None, worst, 1.3)
    add("cubic / GSL cubic, mixed", "cubic / GSL", ours_over("cubic/mixed", "gsl"), 0.75)
    add("quartic / Boost quartic, mixed", "quartic / Boost",
        ours_over("quartic/mixed", "boost"), 0.5)
    add("dispatcher / Boost quartic, mixed", "dispatcher / Boost",
        ours_over("dispatcher/mixed", "boost"), 0.5)
    add("quadratic / GSL quadratic, mixed", "quadratic / GSL",
        ours_over("quadratic/mixed", "gsl"), 1.1)
    for degree in (10, 20, 50):
        add(f"companion / GSL, degree {degree}", f"companion {degree} / GSL",
            ratio(ns(results, f"companion/ours/{degree}"), ns(results, f"companion/gsl/{degree}")),
            1.0)
    for degree, limit in ((1000, 0.15), (2000, 0.05)):
        add(f"companion / GSL, degree {degree}", f"companion {degree} / GSL",
            ratio(ns(results, f"companion_degree/ours/{degree}"),
                  ns(results, f"companion_degree/gsl/{degree}")), limit)
    add("companion time, degree 2000 / degree 500", None,
        ratio(ns(results, "companion_degree/ours/2000"),
              ns(results, "companion_degree/ours/500")), 16.0)
    add("fit / read-once loop, 1e7 points", "fit 1e7 / read once",
        ratio(ns(results, "fit/ours/10000000"), ns(results, "fit/read_once/10000000")), 1.15)
    return found


def allocation_rows(results):
    """Allocation figures of the closed-form solvers, which make no container
    call that needs to grow (the k*x^3 solver's cubic-solver path aside)."""
    rows = []
    for prefix, title, _, streams in CLOSED_FORM:
        for stream in streams:
            allocs = counter(results, f"{prefix}/{stream}/ours", "allocs")
            if allocs is None:
                continue
            exempt = prefix == "linear_term_cubic" and stream in ("mixed", "cubic_solver")
            rows.append((f"{title}, {stream.replace('_', ' ')}", allocs, exempt))
    return rows


def targets_table(results):
    rows = []
    for label, _, figure, limit in targets(results):
        verdict = "not measured" if figure is None else ("met" if figure <= limit else "**not met**")
        rows.append([label, fmt_ratio(figure), f"≤ {limit:g}", verdict])
    for label, allocs, exempt in allocation_rows(results):
        if exempt:
            verdict = "container path (allowed)" if allocs > 0 else "met"
        else:
            verdict = "met" if allocs == 0 else "**not met**"
        rows.append([f"allocations / call: {label}", fmt_count(allocs), "0", verdict])
    return "**targets**\n\n" + table(["target", "figure", "limit", "verdict"], rows)


def machine_text(context, machine_file):
    lines = []
    if machine_file and pathlib.Path(machine_file).exists():
        lines.append(pathlib.Path(machine_file).read_text(encoding="utf-8").strip())
    load_avg = ", ".join(f"{v:.2f}" for v in context.get("load_avg", []))
    lines.append(f"Run of {context.get('date', '?')}; {context.get('num_cpus', '?')} CPUs at "
                 f"{context.get('mhz_per_cpu', '?')} MHz; load average at start {load_avg}.")
    return "\n\n".join(lines)


def write_markdown(doc, text):
    path = pathlib.Path(doc)
    current = path.read_text(encoding="utf-8") if path.exists() else f"{BEGIN}\n{END}\n"
    if BEGIN not in current or END not in current:
        current = current.rstrip("\n") + f"\n\n{BEGIN}\n{END}\n"
    pattern = re.compile(re.escape(BEGIN) + ".*?" + re.escape(END), re.S)
    path.write_text(pattern.sub(lambda _: f"{BEGIN}\n{text}\n{END}", current), encoding="utf-8")


def tsv_value(value):
    return "nan" if value is None else f"{value:.6g}"


def write_data(results, directory):
    out = pathlib.Path(directory)
    out.mkdir(parents=True, exist_ok=True)
    with open(out / "closed.tsv", "w", encoding="utf-8") as f:
        f.write("# " + "solver\tours\tGSL\tBoost\tlower_bound\n")
        short = {"dispatcher": "dispatcher", "linear_term_cubic": "k*x^3+x-c"}
        for prefix, _, peers, _ in CLOSED_FORM:
            base = f"{prefix}/mixed/"
            by_name = {p[0]: ns(results, base + p[0]) for p in peers}
            gsl = by_name.get("gsl", by_name.get("gsl_complex"))
            values = [ns(results, base + "ours"), gsl, by_name.get("boost"),
                      lower_bound(results, base + "lower_bound")]
            f.write(f"{short.get(prefix, prefix)}\t" + "\t".join(tsv_value(v) for v in values) + "\n")
    with open(out / "targets.tsv", "w", encoding="utf-8") as f:
        f.write("# " + "target\tfigure\tlimit\tfigure_over_limit\n")
        for _, short, figure, limit in targets(results):
            if figure is not None and short is not None:
                f.write(f"{short}\t{figure:.6g}\t{limit:g}\t{figure / limit:.6g}\n")
    with open(out / "companion.tsv", "w", encoding="utf-8") as f:
        f.write("# " + "degree\t" + "\t".join(c[0] for c in COMPANION) + "\n")
        for degree in DEGREES:
            values = [ns(results, f"companion/{c[0]}/{degree}") for c in COMPANION]
            f.write(f"{degree}\t" + "\t".join(tsv_value(v and v / 1e3) for v in values) + "\n")
    with open(out / "companion_degrees.tsv", "w", encoding="utf-8") as f:
        f.write("# " + "degree\t" + "\t".join(c[0] for c in HIGH_DEGREE) + "\n")
        for degree in HIGH_DEGREES:
            values = [ns(results, f"companion_degree/{c[0]}/{degree}") for c in HIGH_DEGREE]
            f.write(f"{degree}\t" + "\t".join(tsv_value(v and v / 1e6) for v in values) + "\n")
    with open(out / "fit.tsv", "w", encoding="utf-8") as f:
        f.write("# " + "points\t" + "\t".join(x[0] for x in FIT) + "\n")
        for size in FIT_SIZES:
            values = [ns(results, f"fit/{x[0]}/{size}") for x in FIT]
            f.write(f"{size}\t" + "\t".join(tsv_value(v and v / size) for v in values) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("results")
    parser.add_argument("--markdown", help="document whose results section is replaced")
    parser.add_argument("--data", help="directory for the plot's data files")
    parser.add_argument("--machine", help="text file describing the machine")
    args = parser.parse_args()

    context, results = load(args.results)
    if not results:
        sys.exit(f"{args.results}: no benchmark results")
    text = "\n\n".join([machine_text(context, args.machine), targets_table(results),
                        closed_form_tables(results), companion_table(results),
                        high_degree_table(results), fit_table(results)])
    if args.markdown:
        write_markdown(args.markdown, text)
    else:
        print(text)
    if args.data:
        write_data(results, args.data)


if __name__ == "__main__":
    main()
