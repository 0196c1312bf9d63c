#!/usr/bin/python3
"""Root by root accuracy of the cubic and quartic solvers, beside the
published peers, on hard families and the 24 hard quartics of
tests/support/quartic_accuracy_cases.hpp.

    scripts/install-deps.sh sweep
    cmake --preset release && cmake --build --preset release -j 4
    /usr/bin/python3 scripts/accuracy_sweep.py build/release [--cases 2000]
        [--peers DIR] [--jobs 4] [--markdown]

The solvers run through tests/accuracy/closed_form_peers_driver.cpp, which
the script compiles into the build directory against its libraries: this
library's cmath_solveQuartic, cmath_solveCubic and cmath_solveMaxDegreeQuartic,
the C++ layer's accurate mode where its header is there, GSL
(gsl_poly_solve_cubic; gsl_poly_complex_solve for the quartic), Boost.Math
(cubic_roots, quartic_roots); numpy.roots runs here. Two research codes join
when their public sources are in the folder given by --peers or by
ZUL_QUARTIC_PEERS (fetched by whoever runs the sweep, never kept in this
repository): Orellana and De Michele's quartic solver (ACM TOMS Algorithm
1010: a subfolder holding quartic.hpp and pvector.hpp) and Flocke's cubic and
quartic solver (ACM TOMS Algorithm 954 in its C++ form: a subfolder holding
src/PolynomialRoots.hh and the .cc files beside it, from a version that
needs no <format>). A peer that is not there is left out with a message.

Families (each of --cases polynomials, seeded; magnitudes log-uniform, signs
random; every coefficient rounded once to double from the exact expansion of
the roots, which are doubles taken exactly):
  quartic  four real roots 10^U(-3,3); two real roots and a complex pair
           10^U(-3,3); near-double roots: two pairs r, r (1 + 1e-6), r
           10^U(-3,3); the 24 hard cases
  cubic    three real roots of mixed magnitudes 10^U(-3,3)

Measures, against the real roots of the polynomial as stored (mpmath, 40
digits, scripts/root_reference.py), over all the roots a solver reports:
  "> 1e-15" ... "> 1e-10"  the share of reported roots whose backward error
      |p(x)| / sum |c_i| |x|^i exceeds that (NaN or infinite: above all);
  "fwd / cond"  the largest |x - r| / |r| / cond(r) over reported roots x,
      r the nearest true root (complex ones included: a double root that the
      rounding of the coefficients made a close pair is measured against
      it), cond(r) = sum |c_i| |r|^i / |r p'(r)|: what a backward-stable
      solver keeps near the unit roundoff;
  "max rel"  the largest |x - r| / |r| itself;
  "missing"  the share of true real roots with no reported value within
      max(1e-6, 10 cond 1e-10) of it, relative (each reported value stands
      for one root, matched best-conditioned first), and "missing, cond <
      1e8" the same among the roots of condition below 1e8.
For the 24 cases a second table gives, per case and solver, the worst
backward error and the number of real roots missing.

Needs python3-mpmath, python3-numpy, libgsl-dev, libboost1.81-dev and g++
(install group `sweep`). The test suite does not use this tool.
"""

import argparse
import glob
import math
import multiprocessing
import os
import random
import re
import subprocess
import sys
from decimal import Decimal
from fractions import Fraction

import mpmath

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import root_reference as ref  # noqa: E402

SEED = 24
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CASES_HEADER = os.path.join(ROOT, "tests/support/quartic_accuracy_cases.hpp")
DRIVER_SOURCE = os.path.join(ROOT, "tests/accuracy/closed_form_peers_driver.cpp")
SHIM_SOURCE = os.path.join(ROOT, "tests/accuracy/closed_form_peers_shim.cpp")
BOUNDS = (1e-15, 1e-12, 1e-10)


# ---- the polynomials, rounded once from exact roots -------------------------

def exact(x):
    """A double or a decimal or hexadecimal literal as an exact rational."""
    if isinstance(x, str):
        return Fraction(float.fromhex(x)) if x.lower().lstrip("+-").startswith("0x") \
            else Fraction(Decimal(x))
    return Fraction(x)


def expand(roots, pairs=()):
    """The monic product of (x - r) and ((x - u)^2 + v^2), exactly, then each
    coefficient rounded once."""
    p = [Fraction(1)]

    def times(q):
        out = [Fraction(0)] * (len(p) + len(q) - 1)
        for i, a in enumerate(p):
            for j, b in enumerate(q):
                out[i + j] += a * b
        return out

    for r in roots:
        p = times([Fraction(1), -exact(r)])
    for u, v in pairs:
        u, v = exact(u), exact(v)
        p = times([Fraction(1), -2 * u, u * u + v * v])
    return [float(c) for c in p]


def accuracy_cases():
    """[(label, polynomial)] of the 24 hard quartics, read from the test
    support header (the literals taken exactly as written)."""
    text = open(CASES_HEADER).read()
    body = text[text.index("quartic_accuracy_cases[quartic_accuracy_case_count] = {"):]
    body = body[body.index("{") + 1:body.index("};")]
    body = re.sub(r"//[^\n]*", "", body)
    token = re.compile(r'"[^"]*"|[-+]?(?:0x[0-9a-fA-F.]+p[-+]?\d+|\d[\d.]*(?:e[-+]?\d+)?)')
    literal = token.sub(lambda m: m.group(0) if m.group(0)[0] == '"' else f'"{m.group(0)}"', body)
    literal = literal.replace("{", "[").replace("}", "]")
    literal = literal.replace("true", "True").replace("false", "False")
    rows = eval("[" + literal + "]")  # noqa: S307 - our own header, numbers quoted
    out = []
    for label, nreal, real, npair, re_, im, by_coefficients, coefficients in rows:
        if by_coefficients:
            p = [float(exact(c)) for c in coefficients]
        else:
            p = expand(real[:int(nreal)], list(zip(re_, im))[:int(npair)])
        out.append((label, p))
    assert len(out) == 24, len(out)
    return out


def families(rng, cases):
    """[(degree label, family, [(label, polynomial)])]."""
    def signed():
        return rng.choice((-1.0, 1.0)) * 10.0 ** rng.uniform(-3, 3)

    def pair():
        size = 10.0 ** rng.uniform(-3, 3)
        angle = rng.uniform(0.05, math.pi - 0.05)
        return size * math.cos(angle), size * math.sin(angle)

    def split(r):
        return [r, r * (1.0 + 1e-6)]

    def many(make):
        return [(str(i), make()) for i in range(cases)]

    return [
        ("quartic", "four real roots 10^U(-3,3)",
         many(lambda: expand([signed() for _ in range(4)]))),
        ("quartic", "two real roots and a pair 10^U(-3,3)",
         many(lambda: expand([signed(), signed()], [pair()]))),
        ("quartic", "near-double roots (pairs split by 1e-6)",
         many(lambda: expand(split(signed()) + split(signed())))),
        ("quartic", "the 24 hard cases", accuracy_cases()),
        ("cubic", "three real roots of mixed magnitudes 10^U(-3,3)",
         many(lambda: expand([signed() for _ in range(3)]))),
    ]


# ---- the solvers ------------------------------------------------------------

def find_peers(folder):
    """(Algorithm 1010's folder or None, Algorithm 954's src folder or None)."""
    if not folder or not os.path.isdir(folder):
        return None, None
    oqs = [os.path.dirname(h) for h in glob.glob(os.path.join(folder, "*", "quartic.hpp"))
           if os.path.exists(os.path.join(os.path.dirname(h), "pvector.hpp"))]
    flocke = [os.path.dirname(h) for h in
              glob.glob(os.path.join(folder, "*", "src", "PolynomialRoots.hh"))
              if "<format>" not in open(h).read()]
    return (oqs[0] if oqs else None), (flocke[0] if flocke else None)


def build_driver(build, peers):
    driver = os.path.join(build, "accuracy_sweep_driver")
    libraries = sorted(glob.glob(os.path.join(build, "**", "lib*.so"), recursive=True))
    includes = [os.path.join(ROOT, "include"), os.path.join(ROOT, "extension", "include")]
    includes += sorted(glob.glob(os.path.join(ROOT, "platform", "*", "include")))
    flags = ["-O2", "-ffp-contract=off"]
    oqs, flocke = peers
    shim = ["g++", "-std=c++17", *flags, "-c", SHIM_SOURCE, "-o", driver + "_peers.o"]
    peer_sources = []
    if oqs:
        flags.append("-DZUL_PEER_ALG1010")
        shim.append(f"-I{oqs}")
    else:
        print("Algorithm 1010: no public code in the peers folder; left out", file=sys.stderr)
    if flocke:
        flags.append("-DZUL_PEER_ALG954")
        shim.append(f"-I{flocke}")
        peer_sources = sorted(f for f in glob.glob(os.path.join(flocke, "PolynomialRoots-*.cc"))
                              if "Jenkins" not in f)
    else:
        print("Algorithm 954: no public code (without <format>) in the peers folder; left out",
              file=sys.stderr)
    shim[3:3] = flags[2:]
    subprocess.run(shim, check=True)
    objects = [driver + "_peers.o"]
    for i, source in enumerate(peer_sources):
        objects.append(f"{driver}_peer{i}.o")
        subprocess.run(["g++", "-std=c++17", "-O2", "-ffp-contract=off", f"-I{flocke}", "-c",
                        source, "-o", objects[-1]], check=True)
    command = ["g++", "-std=c++20", *flags, DRIVER_SOURCE, *objects, "-o", driver]
    command += [f"-I{d}" for d in includes]
    for lib in libraries:
        command += [f"-L{os.path.dirname(lib)}", f"-Wl,-rpath,{os.path.dirname(lib)}",
                    "-l" + os.path.basename(lib)[3:-3]]
    command += ["-lgsl", "-lgslcblas", "-lm"]
    subprocess.run(command, check=True)
    return driver


SOLVERS = [  # (column label, driver name, degrees it takes)
    ("ours, quartic", "quartic", (4,)),
    ("ours, cubic", "cubic", (3,)),
    ("ours, dispatcher", "dispatcher", (3, 4)),
    ("accurate", "accurate", (3, 4)),
    ("accurate, solve", "accurate-dispatcher", (3, 4)),
    ("GSL", "gsl", (3, 4)),
    ("Boost", "boost", (3, 4)),
    ("Alg. 1010", "alg1010", (4,)),
    ("Alg. 954", "alg954", (3, 4)),
]


def run_driver(driver, name, polys):
    lines = "".join(f"{len(p) - 1} " + " ".join(float.hex(c) for c in p) + "\n" for p in polys)
    result = subprocess.run([driver, name], input=lines, capture_output=True, text=True)
    if result.returncode == 3:
        return None
    result.check_returncode()
    return [[float.fromhex(x) for x in line.split()] for line in result.stdout.splitlines()]


def run_numpy(polys):
    import numpy
    out = []
    for p in polys:
        try:
            out.append([float(z.real) for z in numpy.roots(p) if z.imag == 0.0])
        except numpy.linalg.LinAlgError:
            out.append([math.nan])
    return out


# ---- the measures -----------------------------------------------------------

def truth_of(p):
    """(the real roots with their conditions, all the roots with theirs), or
    None where the roots cannot be confirmed."""
    found = ref.all_roots_mp(p)
    if found is None:
        return None
    with mpmath.workdps(ref.DIGITS):
        every = [(z, ref.condition(p, z)) for z in found]
    real = [(z.real, cond) for z, cond in every
            if abs(z.imag) <= mpmath.mpf(10) ** -30 * abs(z)]
    return real, every


def measure(task):
    """Per call: (backward errors, [(fwd/cond, rel)], missing, roots, missing
    well-conditioned, well-conditioned roots)."""
    p, got, truth = task
    errors = [ref.backward_error(p, x) for x in got]
    if truth is None:
        return errors, [], 0, 0, 0, 0
    real, every = truth
    with mpmath.workdps(ref.DIGITS):
        scale = max([abs(z) for z, _ in every] + [mpmath.mpf(0)])
        forward = []
        for x in got:
            if not math.isfinite(x) or not every:
                continue
            # The nearest root, complex ones included: a value reported for
            # a double root that the rounding of the coefficients made a
            # close complex pair is measured against that pair.
            z, cond = min(every, key=lambda zc: abs(mpmath.mpf(x) - zc[0]))
            size = abs(z) if z != 0 else (scale if scale != 0 else mpmath.mpf(1))
            rel = float(abs(mpmath.mpf(x) - z) / size)
            forward.append((rel / cond if cond > 0 else rel, rel))
        unused = [x for x in got if math.isfinite(x)]
        missing = well_missing = well = 0
        for r, cond in sorted(real, key=lambda rc: rc[1]):
            size = abs(r) if r != 0 else scale
            reach = max(1e-6, 10.0 * cond * 1e-10) * float(size)
            best = None
            for i, x in enumerate(unused):
                d = abs(mpmath.mpf(x) - r)
                if d <= reach and (best is None or d < abs(mpmath.mpf(unused[best]) - r)):
                    best = i
            conditioned = cond < ref.WELL_CONDITIONED
            well += conditioned
            if best is None:
                missing += 1
                well_missing += conditioned
            else:
                unused.pop(best)
    return errors, forward, missing, len(real), well_missing, well


def percent(part, whole):
    return "–" if whole == 0 else f"{100.0 * part / whole:.2f} %"


def summary(measured):
    errors = [e for m in measured for e in m[0]]
    forward = [f for m in measured for f in m[1]]
    missing, roots = sum(m[2] for m in measured), sum(m[3] for m in measured)
    well_missing, well = sum(m[4] for m in measured), sum(m[5] for m in measured)
    cells = [str(len(errors))]
    cells += [percent(sum(1 for e in errors if not e <= b), len(errors)) for b in BOUNDS]
    cells.append(f"{max((f for f, _ in forward), default=0.0):.1e}")
    cells.append(f"{max((r for _, r in forward), default=0.0):.1e}")
    cells.append(percent(missing, roots))
    cells.append(percent(well_missing, well))
    return cells


def table(header, lines, markdown):
    if markdown:
        print("| " + " | ".join(header) + " |")
        print("|" + "---|" * len(header))
        for cells in lines:
            print("| " + " | ".join(cells) + " |")
        return
    widths = [max(len(r[j]) for r in [header] + lines) for j in range(len(header))]
    for cells in [header] + lines:
        print("  ".join(c.ljust(w) if j < 2 else c.rjust(w)
                        for j, (c, w) in enumerate(zip(cells, widths))))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="a build directory (its libraries are used)")
    parser.add_argument("--cases", type=int, default=2000, help="polynomials per random family")
    parser.add_argument("--peers", default=os.environ.get("ZUL_QUARTIC_PEERS"),
                        help="folder holding the research codes' public sources "
                             "(default: $ZUL_QUARTIC_PEERS)")
    parser.add_argument("--jobs", type=int, default=4, help="processes for the exact measures")
    parser.add_argument("--markdown", action="store_true", help="Markdown tables")
    args = parser.parse_args()

    rows = families(random.Random(SEED), args.cases)
    driver = build_driver(os.path.abspath(args.build), find_peers(args.peers))
    with multiprocessing.Pool(args.jobs) as pool:
        all_polys = [p for _, _, polys in rows for _, p in polys]
        truths = pool.map(truth_of, all_polys, chunksize=32)
        results = []  # (label, [per row: measured per call or None])
        for label, name, degrees in SOLVERS + [("numpy", None, (3, 4))]:
            per_row, present = [], False
            for degree, _, polys in rows:
                n = 4 if degree == "quartic" else 3
                ps = [p for _, p in polys]
                got = None
                if n in degrees:
                    got = run_numpy(ps) if name is None else run_driver(driver, name, ps)
                if got is None:
                    per_row.append(None)
                    continue
                present = True
                start = sum(len(pl) for _, _, pl in rows[:len(per_row)])
                tasks = list(zip(ps, got, truths[start:start + len(ps)]))
                per_row.append(pool.map(measure, tasks, chunksize=32))
            if present:
                results.append((label, per_row))
            elif name is not None:
                print(f"{label}: not built in; left out", file=sys.stderr)

    header = ["family", "solver", "roots", "> 1e-15", "> 1e-12", "> 1e-10", "fwd / cond",
              "max rel", "missing", "missing, cond < 1e8"]
    lines = []
    for i, (degree, family, polys) in enumerate(rows):
        for label, per_row in results:
            if per_row[i] is not None:
                lines.append([f"{degree}: {family} ({len(polys)})", label] + summary(per_row[i]))
    table(header, lines, args.markdown)

    print()
    hard = next(i for i, row in enumerate(rows) if row[1] == "the 24 hard cases")
    present = [(label, per_row[hard]) for label, per_row in results if per_row[hard] is not None]
    header = ["case"] + [label for label, _ in present]
    lines = []
    for k, (case_label, _) in enumerate(rows[hard][2]):
        cells = [f"{k + 1}: {case_label}"]
        for _, measured in present:
            errors, _, missing, _, _, _ = measured[k]
            worst = max(errors, default=0.0)
            cells.append(f"{worst:.0e}" + (f", {missing} missing" if missing else ""))
        lines.append(cells)
    table(header, lines, args.markdown)


if __name__ == "__main__":
    main()
