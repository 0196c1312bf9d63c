#!/usr/bin/env python3
"""The share of roots isolated and of realness decided by another isolation
code (an MPSolve build, given by its executable), beside the table of
bench/tools/certified_roots_table, on the same polynomials.

  certified_roots_table --no-timing --write-pol DIR     (writes DIR/*.txt)
  scripts/isolation_comparison.py MPSOLVE DIR

Each DIR/<family>_<k>.txt holds the coefficients, constant term first, one
per line with 17 significant digits (the doubles to the last bit). They go to
the other code as a real monomial polynomial with integer coefficients (the
doubles times one power of two, exactly), asked to isolate the roots (-Gi) and to decide which are real
(-Db), in one thread, with 16 digits; its time is the wall time of the run,
the median of three. Prints one Markdown row per family."""
import collections
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time


def pol_text(coefficients):
    # The doubles times one power of two, so that all are integers, exactly:
    # the same roots, and integer input is what the other code's realness
    # detection takes.
    ratios = [float(c).as_integer_ratio() for c in coefficients]
    scale = max(d for _, d in ratios)
    integers = [n * (scale // d) for n, d in ratios]
    head = "Degree=%d;\nReal;\nInteger;\nMonomial;\n\n" % (len(coefficients) - 1)
    return head + "\n".join(str(i) for i in integers) + "\n"


def run(mpsolve, path):
    times = []
    out = ""
    for _ in range(3):
        t0 = time.perf_counter()
        done = subprocess.run([mpsolve, "-as", "-Gi", "-Db", "-Of", "-o16", "-j1", path],
                              capture_output=True, text=True, timeout=600)
        times.append(time.perf_counter() - t0)
        out = done.stdout
    return statistics.median(times), out


def parse(out):
    roots = isolated = decided = real = 0
    for line in out.splitlines():
        m = re.match(r"Status:\s*([^,]+),\s*([^,]+),", line)
        if not m:
            continue
        status, attribute = m.group(1).strip(), m.group(2).strip()
        roots += 1
        if status in ("Isolated", "Approximated"):
            isolated += 1
        if attribute == "Real":
            real += 1
            decided += 1
        elif attribute in ("Not real", "Imaginary", "Not real and imaginary"):
            decided += 1
    return roots, isolated, decided, real


def main():
    mpsolve, directory = sys.argv[1], sys.argv[2]
    families = collections.OrderedDict()
    for name in sorted(os.listdir(directory), key=lambda n: (re.sub(r"_\d+\.txt$", "", n), int(re.search(r"_(\d+)\.txt$", n).group(1)))):
        families.setdefault(re.sub(r"_\d+\.txt$", "", name), []).append(os.path.join(directory, name))
    print("| family | roots | isolated | realness decided | time per polynomial |")
    print("|---|---|---|---|---|")
    for family, files in families.items():
        total = [0, 0, 0, 0]
        seconds = 0.0
        with tempfile.TemporaryDirectory() as scratch:
            for path in files:
                with open(path) as f:
                    coefficients = [line.strip() for line in f if line.strip()]
                pol = os.path.join(scratch, "p.pol")
                with open(pol, "w") as f:
                    f.write(pol_text(coefficients))
                t, out = run(mpsolve, pol)
                seconds += t
                for i, v in enumerate(parse(out)):
                    total[i] += v
        roots, isolated, decided, real = total
        share = 100.0 / roots if roots else 0.0
        print("| %s | %d | %.1f %% | %.1f %% (%d real) | %.3g ms |" % (
            family, roots, share * isolated, share * decided, real, 1e3 * seconds / len(files)))
        sys.stdout.flush()


if __name__ == "__main__":
    main()
