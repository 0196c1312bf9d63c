#!/usr/bin/env python3
"""Counts the roots that the closed forms lose at exact and near multiple roots.

    scripts/install-deps.sh sweep
    cmake --preset release && cmake --build --preset release -j 8
    python3 scripts/multiplicity_sweep.py build/release [OTHER_BUILD]
        [--labels before,after] [--markdown]

Each BUILD is a build directory holding src/libzulmthv142_x64.so and
platform/vectord/libzulstdv142_x64.so; with two builds (say one of the
previous commit and one of this), both are run over the same polynomials and
the table gives both columns side by side. About half a minute per build.

The polynomials have multiple roots by construction: a double or triple root
for the quadratic and the cubic; 2+2, 3+1, 4, 2+1+1 and a double root beside
a complex pair for the quartic; the quartic, cubic and quadratic patterns,
times 3, through the dispatcher; and the double root of k*x^3 + x - c
(k = -1/(3r^2), c = 2r/3). On the grid the roots are multiples of 1/8 in
[-4, 4] (1/4 for the families with three parameters) and the coefficients,
multiplied out in double, are exact; the random rows draw the roots uniformly
from [-4, 4] (seeded), so the stored coefficients are rounded and the
multiple roots split into near-multiple real or complex ones. Two more
quartic rows mix magnitudes (10000 cases each): two complex pairs, or a
double root and a complex pair, each of a size drawn log-uniformly from 1e-6
to 1e6; in the first no root is real, so whatever comes back is false.

Every case is counted against the real roots of the polynomial as stored,
the double coefficients taken as exact rationals:

  - the count with multiplicity is exact: Sturm sequences in rational
    arithmetic over the square-free chain p, gcd(p, p'), ...;
  - for k*x^3 + x - c, which returns one value, the reference is the roots
    of the stored cubic from mpmath at 60 digits; the value counts as a root
    when it is within 1e-6 (relative, at least 1) of a real one, and as
    "more" when it is that close only to a complex one (the double root has
    split into a pair the value sits on).

Columns: cases; "empty", a result without any root (for k*x^3 + x - c: a
value that is no root) although the stored polynomial has real roots;
"fewer", fewer roots than the stored polynomial has, counted with
multiplicity (the empty ones included); "more", more than it has. A
quadratic's count 1 is its double root, two roots.

Needs python3 and python3-mpmath (Debian); nothing else. The test suite does
not use this tool.
"""

import argparse
import ctypes
import json
import os
import random
import subprocess
import sys
from fractions import Fraction

GRID = [i / 8 for i in range(-32, 33)]
COARSE = [i / 4 for i in range(-16, 17)]
SEED = 12
RANDOM_CASES = 2000


# ---- the polynomials -------------------------------------------------------

def times(p, r):
    """p * (x - r) in double, p highest power first."""
    out = p + [0.0]
    for i in range(1, len(out)):
        out[i] = out[i] - r * p[i - 1]
    return out


def times_quadratic(p, s, t):
    """p * (x^2 + s x + t) in double."""
    out = p + [0.0, 0.0]
    for i in range(len(p)):
        out[i + 1] = out[i + 1] + s * p[i]
        out[i + 2] = out[i + 2] + t * p[i]
    return out


def from_roots(roots, pair=None):
    p = [1.0]
    for r in roots:
        p = times(p, r)
    if pair is not None:  # (x - u)^2 + v^2
        u, v = pair
        p = times_quadratic(p, -2.0 * u, u * u + v * v)
    return p


def families(rng):
    """(solver, name, list of monic coefficient lists) for every row."""
    uniform = lambda: rng.uniform(-4.0, 4.0)
    pairs = [(p, q) for i, p in enumerate(GRID) for q in GRID[i + 1:]]
    triples = [(p, q, r) for p in COARSE for j, q in enumerate(COARSE) for r in COARSE[j + 1:]
               if p != q and p != r]
    complex_pairs = [(p, u, v) for p in GRID for u in COARSE for v in (0.125, 0.25, 0.5, 1.0, 2.0)]
    quartic = [
        ("2+2", [from_roots([p, p, q, q]) for p, q in pairs],
         [from_roots([p, p, q, q]) for p, q in ((uniform(), uniform()) for _ in range(RANDOM_CASES))]),
        ("3+1", [from_roots([p, p, p, q]) for p in GRID for q in GRID if p != q],
         [from_roots([p, p, p, q]) for p, q in ((uniform(), uniform()) for _ in range(RANDOM_CASES))]),
        ("4", [from_roots([p] * 4) for p in GRID],
         [from_roots([p] * 4) for p in (uniform() for _ in range(RANDOM_CASES))]),
        ("2+1+1", [from_roots([p, p, q, r]) for p, q, r in triples],
         [from_roots([p, p, q, r]) for p, q, r in
          ((uniform(), uniform(), uniform()) for _ in range(RANDOM_CASES))]),
        ("2+complex pair", [from_roots([p, p], (u, v)) for p, u, v in complex_pairs],
         [from_roots([p, p], (u, rng.uniform(0.01, 4.0))) for p, u in
          ((uniform(), uniform()) for _ in range(RANDOM_CASES))]),
    ]
    cubic = [
        ("2+1", [from_roots([p, p, q]) for p in GRID for q in GRID if p != q],
         [from_roots([p, p, q]) for p, q in ((uniform(), uniform()) for _ in range(RANDOM_CASES))]),
        ("3", [from_roots([p] * 3) for p in GRID],
         [from_roots([p] * 3) for p in (uniform() for _ in range(RANDOM_CASES))]),
    ]
    quadratic = [
        ("2", [from_roots([p, p]) for p in GRID],
         [from_roots([p, p]) for p in (uniform() for _ in range(RANDOM_CASES))]),
    ]
    # Mixed magnitudes: a complex pair or a double root of any size from 1e-6
    # to 1e6 beside a complex pair of any other. The first has no real root:
    # what the quartic gives there is a false root ("more").
    def magnitude():
        return 10.0 ** rng.uniform(-6.0, 6.0)

    def pair():
        v = magnitude()
        return v * rng.uniform(-3.0, 3.0), v

    mixed = []
    for _ in range(RANDOM_CASES * 5):
        (u, v), (w, z) = pair(), pair()
        mixed.append(times_quadratic(from_roots([], (u, v)), -2.0 * w, w * w + z * z))
    mixed_double = []
    for _ in range(RANDOM_CASES * 5):
        r = magnitude() * rng.choice((-1.0, 1.0))
        mixed_double.append(from_roots([r, r], pair()))
    quartic += [("two complex pairs, mixed", None, mixed),
                ("2+complex pair, mixed", None, mixed_double)]
    rows = []
    for solver, group in (("quadratic", quadratic), ("cubic", cubic), ("quartic", quartic)):
        for name, grid, rand in group:
            if grid is not None:
                rows.append((solver, name + ", grid", grid))
            rows.append((solver, name + ", random", rand))
    # The dispatcher: the same patterns times 3.
    for name, grid, rand in quadratic + cubic + quartic[:5]:
        for kind, polys in (("grid", grid), ("random", rand)):
            rows.append(("dispatcher", f"{name} x3, {kind}", [[3.0 * c for c in p] for p in polys]))
    # k*x^3 + x - c with a double root at r: k = -1/(3 r^2), c = 2r/3; stored
    # as the cubic k, 0, 1, -c.
    def linear(r):
        k = -1.0 / (3.0 * r * r)
        return [k, 0.0, 1.0, -(2.0 * r / 3.0)]
    rows.append(("linear term", "double root, grid", [linear(r) for r in GRID if r != 0.0]))
    rows.append(("linear term", "double root, random",
                 [linear(r) for r in (uniform() for _ in range(RANDOM_CASES))]))
    return rows


# ---- the reference ---------------------------------------------------------

def trim(p):
    while p and p[0] == 0:
        p = p[1:]
    return p


def remainder(p, q):
    p = list(p)
    while len(p) >= len(q) and p:
        f = p[0] / q[0]
        for i in range(len(q)):
            p[i] -= f * q[i]
        p = trim(p[1:])
    return p


def derivative(p):
    n = len(p) - 1
    return trim([c * (n - i) for i, c in enumerate(p[:-1])])


def gcd(p, q):
    while q:
        p, q = q, remainder(p, q)
    return [c / p[0] for c in p]


def distinct_real_roots(p):
    """Sturm's theorem: sign changes at -inf minus those at +inf."""
    chain = [p, derivative(p)]
    while chain[-1] and len(chain[-1]) > 1:
        r = remainder(chain[-2], chain[-1])
        if not r:
            break
        chain.append([-c for c in r])

    def changes(signs):
        signs = [s for s in signs if s != 0]
        return sum(1 for a, b in zip(signs, signs[1:]) if a != b)

    at_plus = [1 if c[0] > 0 else -1 for c in chain if c]
    at_minus = [(1 if c[0] > 0 else -1) * (-1) ** (len(c) - 1) for c in chain if c]
    return changes(at_minus) - changes(at_plus)


def real_roots_with_multiplicity(coefficients):
    p = trim([Fraction(c) for c in coefficients])
    total = 0
    while len(p) > 1:
        total += distinct_real_roots(p)
        p = gcd(p, derivative(p))
    return total


def roots_mpmath(coefficients):
    """All roots of the stored polynomial, to 60 digits, as (real, imaginary)."""
    import mpmath
    mpmath.mp.dps = 60
    exact = [mpmath.mpf(c) for c in coefficients]
    roots = mpmath.polyroots(exact, maxsteps=400, extraprec=400)
    return [(float(z.real), float(z.imag)) for z in (mpmath.mpc(r) for r in roots)]


# ---- one build -------------------------------------------------------------

class Vector(ctypes.Structure):
    _fields_ = [("data", ctypes.POINTER(ctypes.c_double)), ("size", ctypes.c_int64),
                ("capacity", ctypes.c_int64)]


def run_build(build, rows):
    """Each row's results from one build: lists of root values."""
    vectord = ctypes.CDLL(os.path.join(build, "platform/vectord/libzulstdv142_x64.so"),
                          mode=ctypes.RTLD_GLOBAL)
    lib = ctypes.CDLL(os.path.join(build, "src/libzulmthv142_x64.so"))
    d = ctypes.c_double
    lib.cmath_solveQuadratic.argtypes = [d, d, d, ctypes.POINTER(d), ctypes.POINTER(d),
                                         ctypes.POINTER(ctypes.c_int32)]
    lib.cmath_solveCubic.argtypes = [d, d, d, ctypes.POINTER(Vector)]
    lib.cmath_solveQuartic.argtypes = [d, d, d, d, ctypes.POINTER(Vector)]
    lib.cmath_solveMaxDegreeQuartic.argtypes = [d, d, d, d, d, ctypes.POINTER(Vector)]
    lib.cmath_solveForYEqualsXPlusXXXKMinusC.argtypes = [d, d, ctypes.POINTER(d)]
    vector = Vector()
    assert vectord.cstd_vectord_construct(ctypes.byref(vector), ctypes.c_int64(0)) == 0

    def values():
        return [vector.data[i] for i in range(vector.size)]

    results = []
    for solver, _, polys in rows:
        out = []
        for p in polys:
            if solver == "quadratic":
                x1, x2, count = d(), d(), ctypes.c_int32()
                assert lib.cmath_solveQuadratic(p[0], p[1], p[2], ctypes.byref(x1), ctypes.byref(x2),
                                                ctypes.byref(count)) == 0
                out.append([x1.value, x2.value][:count.value] if count.value == 2 else
                           [x1.value, x1.value][:2 * count.value])
            elif solver == "cubic":
                assert lib.cmath_solveCubic(p[1], p[2], p[3], ctypes.byref(vector)) >= 0
                out.append(values())
            elif solver == "quartic":
                assert lib.cmath_solveQuartic(p[1], p[2], p[3], p[4], ctypes.byref(vector)) >= 0
                out.append(values())
            elif solver == "dispatcher":
                q = [0.0] * (5 - len(p)) + p
                assert lib.cmath_solveMaxDegreeQuartic(*q, ctypes.byref(vector)) >= 0
                out.append(values())
            else:  # k*x^3 + x - c, stored as k, 0, 1, -c
                x = d()
                assert lib.cmath_solveForYEqualsXPlusXXXKMinusC(-p[3], p[0], ctypes.byref(x)) == 0
                out.append([x.value])
        results.append(out)
    vectord.cstd_vectord_destruct(ctypes.byref(vector))
    return results


# ---- the table -------------------------------------------------------------

def tally(solver, polys, results, references):
    empty = fewer = more = 0
    for p, got, ref in zip(polys, results, references):
        if solver == "linear term":
            near = [z for z in ref if abs(complex(got[0]) - complex(*z)) <= 1e-6 * max(1.0, abs(z[0]))]
            if not near:
                empty += 1
            elif all(abs(z[1]) > 1e-25 * max(1.0, abs(z[0])) for z in near):
                more += 1
            continue
        if not got and ref > 0:
            empty += 1
        if len(got) < ref:
            fewer += 1
        if len(got) > ref:
            more += 1
    return empty, fewer, more


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("builds", nargs="+", help="one or two build directories")
    parser.add_argument("--markdown", action="store_true", help="a Markdown table")
    parser.add_argument("--labels", help="column labels, comma-separated (default: the build "
                        "directories' names)")
    parser.add_argument("--worker", action="store_true", help=argparse.SUPPRESS)
    args = parser.parse_args()
    rows = families(random.Random(SEED))
    if args.worker:  # one build per process: the libraries share their names
        json.dump(run_build(args.builds[0], rows), sys.stdout)
        return
    per_build = []
    for build in args.builds:
        raw = subprocess.run([sys.executable, __file__, "--worker", build], check=True,
                             capture_output=True, text=True).stdout
        per_build.append(json.loads(raw))
    references = []
    for solver, _, polys in rows:
        if solver == "linear term":
            references.append([roots_mpmath(p) for p in polys])
        else:
            references.append([real_roots_with_multiplicity(p) for p in polys])

    names = (args.labels.split(",") if args.labels else
             [os.path.basename(os.path.normpath(b)) for b in args.builds])
    header = ["solver", "pattern", "cases"]
    for n in names:
        header += [f"empty ({n})", f"fewer ({n})", f"more ({n})"]
    lines = []
    for i, (solver, name, polys) in enumerate(rows):
        cells = [solver, name, str(len(polys))]
        for results in per_build:
            cells += [str(v) for v in tally(solver, polys, results[i], references[i])]
        lines.append(cells)
    if args.markdown:
        print("| " + " | ".join(header) + " |")
        print("|" + "---|" * len(header))
        for cells in lines:
            print("| " + " | ".join(cells) + " |")
    else:
        widths = [max(len(r[j]) for r in [header] + lines) for j in range(len(header))]
        for cells in [header] + lines:
            print("  ".join(c.rjust(w) if j > 1 else c.ljust(w) for j, (c, w) in
                            enumerate(zip(cells, widths))))


if __name__ == "__main__":
    main()
