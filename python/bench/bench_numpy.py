#!/usr/bin/env python3
"""zulpoly against numpy: roots() against numpy.roots by degree, and one
solve_quartic() call against a Python loop of numpy.roots over a batch of
quartics.

Both sides run in this one process, on the same inputs, in interleaved
rounds (numpy, zulpoly, numpy, ... with the order swapped every round), so
that a slow spell of a shared machine hits both; a ratio is the median over
the rounds of numpy's time / zulpoly's time in the same round. Prints a
Markdown table; --update-docs writes it into docs/performance.md between its
python-bench markers.

    python/bench/bench_numpy.py [--quick] [--update-docs]

Run it with the interpreter that has numpy and zulpoly (scripts/bench-python.sh
does, with Debian's /usr/bin/python3 and the build tree's package).
"""

import argparse
import os
import platform
import re
import statistics
import sys
import time
from pathlib import Path

import numpy as np

import zulpoly

ROOT = Path(__file__).resolve().parents[2]

# Degree: rounds. numpy.roots is O(n^3) (a dense eigenvalue iteration), so
# the high degrees get few rounds.
DEGREES = {10: 41, 20: 41, 50: 21, 100: 15, 200: 9, 500: 5, 1000: 3, 1500: 3, 2000: 3}
QUICK_DEGREES = {10: 11, 100: 5, 500: 3, 1000: 3}
QUARTICS = 100_000


def blas_kernel():
    """Which BLAS and LAPACK numpy loaded, and OpenBLAS' core if it is one."""
    np.linalg.eigvals(np.eye(2))
    libs = sorted({line.split()[-1] for line in open("/proc/self/maps")
                   if re.search(r"blas|lapack|mkl", line.split()[-1] if line.split() else "")})
    names = [os.path.basename(p) for p in libs]
    core = ""
    for path in libs:
        if "openblas" in path:
            import ctypes

            lib = ctypes.CDLL(path)
            lib.openblas_get_corename.restype = ctypes.c_char_p
            core = f", OpenBLAS core {lib.openblas_get_corename().decode()}"
    return ", ".join(names) + core


def timed(f, repeat=1):
    t0 = time.perf_counter()
    for _ in range(repeat):
        f()
    return (time.perf_counter() - t0) / repeat


def interleaved(numpy_call, zul_call, rounds, repeat=1):
    """Median times of both and the median of the per-round ratios."""
    tn, tz, ratios = [], [], []
    for r in range(rounds):
        if r % 2 == 0:
            a = timed(numpy_call, repeat)
            b = timed(zul_call, repeat)
        else:
            b = timed(zul_call, repeat)
            a = timed(numpy_call, repeat)
        tn.append(a)
        tz.append(b)
        ratios.append(a / b)
    return statistics.median(tn), statistics.median(tz), statistics.median(ratios)


def worst_backward_error(p, roots):
    c = p.astype(np.longdouble)
    z = roots.astype(np.clongdouble)
    return float(np.max(np.abs(np.polyval(c, z)) / np.polyval(np.abs(c), np.abs(z))))


def by_degree(degrees):
    rng = np.random.default_rng(20270104)
    rows = []
    for degree, rounds in degrees.items():
        p = rng.standard_normal(degree + 1)
        repeat = max(1, int(2000 // degree**1.5))  # about 1 ms per timing at least
        tn, tz, ratio = interleaved(lambda: np.roots(p), lambda: zulpoly.roots(p), rounds, repeat)
        bn = worst_backward_error(p, np.roots(p))
        bz = worst_backward_error(p, zulpoly.roots(p))
        rows.append((degree, tn, tz, ratio, bn, bz))
        print(f"degree {degree}: numpy {tn:.3g} s, zulpoly {tz:.3g} s, x{ratio:.1f}", file=sys.stderr)
    return rows


def quartic_batch(rounds):
    rng = np.random.default_rng(4)
    rows = rng.standard_normal((QUARTICS, 5))

    def numpy_loop():
        for row in rows:
            np.roots(row)

    tn, tz, ratio = interleaved(numpy_loop, lambda: zulpoly.solve_quartic(rows), rounds)
    print(f"quartics: numpy loop {tn:.3g} s, zulpoly {tz:.3g} s, x{ratio:.0f}", file=sys.stderr)
    return tn, tz, ratio


def fmt_time(t):
    if t >= 1:
        return f"{t:.2f} s"
    if t >= 1e-3:
        return f"{t * 1e3:.3g} ms"
    return f"{t * 1e6:.3g} µs"


def table(degree_rows, quartics, kernel):
    tn, tz, ratio = quartics
    lines = [
        f"Measured with `python/bench/bench_numpy.py` ({platform.python_implementation()} "
        f"{platform.python_version()}, numpy {np.__version__}, zulpoly {zulpoly.__version__}; "
        f"numpy's kernels: {kernel}; single-threaded on both sides).",
        "",
        f"One `zulpoly.solve_quartic` call on {QUARTICS:,} rows against a Python loop of "
        "`numpy.roots` over the same rows (N(0, 1) coefficients):",
        "",
        "| numpy.roots loop | zulpoly.solve_quartic | numpy / zulpoly |",
        "|---|---|---|",
        f"| {fmt_time(tn)} | {fmt_time(tz)} | {ratio:.0f}× |",
        "",
        "`zulpoly.roots` against `numpy.roots` by degree (N(0, 1) coefficients; time per call, "
        "median of the rounds; worst backward error |p(z)| / Σ|cᵢ||z|ⁱ of the roots, in "
        "extended precision):",
        "",
        "| degree | numpy.roots | zulpoly.roots | numpy / zulpoly | worst backward error, numpy | zulpoly |",
        "|---|---|---|---|---|---|",
    ]
    for degree, a, b, r, bn, bz in degree_rows:
        lines.append(f"| {degree} | {fmt_time(a)} | {fmt_time(b)} | {r:.1f}× | {bn:.1e} | {bz:.1e} |")
    return "\n".join(lines) + "\n"


def update_docs(text):
    page = ROOT / "docs" / "performance.md"
    s = page.read_text()
    begin, end = "<!-- python-bench:begin -->\n", "<!-- python-bench:end -->"
    i, j = s.index(begin) + len(begin), s.index(end)
    page.write_text(s[:i] + text + s[j:])
    print(f"wrote {page}", file=sys.stderr)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--quick", action="store_true", help="fewer degrees and rounds (a smoke run)")
    ap.add_argument("--update-docs", action="store_true", help="write the table into docs/")
    args = ap.parse_args()
    if args.quick and args.update_docs:
        ap.error("--update-docs takes a whole run, not --quick")
    kernel = blas_kernel()
    quartics = quartic_batch(1 if args.quick else 5)
    rows = by_degree(QUICK_DEGREES if args.quick else DEGREES)
    text = table(rows, quartics, kernel)
    print(text)
    if args.update_docs:
        update_docs(text)


if __name__ == "__main__":
    main()
