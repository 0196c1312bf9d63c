#!/usr/bin/python3
"""Backward errors and missing roots of the closed forms, beside GSL, Boost.Math
and numpy.roots, over random families of polynomials.

    scripts/install-deps.sh sweep
    cmake --preset release && cmake --build --preset release -j 6
    /usr/bin/python3 scripts/soundness_sweep.py build/release [OTHER_BUILD]
        [--labels before,after] [--cases 2000] [--jobs 6] [--markdown]

Each BUILD is a build directory holding src/libzulmthv142_x64.so and
platform/vectord/libzulstdv142_x64.so; with two (say the branch point and this
commit) both run over the same polynomials, side by side. The peers run once:
GSL (gsl_poly_solve_quadratic, gsl_poly_solve_cubic, gsl_poly_complex_solve for
the quartic, the dispatcher's polynomials and k*x^3 + x - c), Boost.Math
(quadratic_roots, cubic_roots, quartic_roots, through the driver
tests/accuracy/boost_roots_driver.cpp, compiled into the first build directory)
and numpy.roots. A few minutes with the defaults (seeded: the same polynomials
every run).

Families, each of --cases polynomials (magnitudes log-uniform, signs random):
  quadratic   real roots 10^U(-3,3); real roots 10^U(-12,12); a complex pair;
              extreme scales (s * p(x / t), t = 10^U(-150,150), s making the largest
              coefficient 10^U(-300,300))
  cubic       three real roots 10^U(-3,3) (mixed magnitudes); 10^U(-6,6); one real
              root and a complex pair; graded roots r, r g, r g^2 (g = 10^-U(1,4));
              a near-double root; extreme scales (roots times 10^U(-100,100))
  quartic     two real roots and a complex pair; four real roots 10^U(-3,3); two
              complex pairs of different sizes (no real root); extreme scales
  dispatcher  eps*x^4 + a quadratic, eps*x^4 + a cubic (eps = 10^U(-11,-4), the
              rest with roots 10^U(-1,1)); s * (quadratic), s * (cubic), s * (quartic)
              with s making the largest coefficient 10^U(-300,300)
  k*x^3+x-c   k in +-10^U(-6,6), c in +-10^U(-9,9)

Measures, against the polynomial as stored in doubles taken exactly
(scripts/root_reference.py, mpmath):
  "> 1e-12", "> 1e-10", "> 1e-6"  the share of calls with a reported root whose
      backward error |p(x)| / sum |c_i| |x|^i exceeds that (a NaN or infinite
      root counts as above every bound);
  "missing"  the share of calls that leave out a real root of condition number
      sum |c_i| |x|^i / |x p'(x)| below 1e8 (no reported value within
      max(1e-6, 10 * condition * 1e-10) of it, relative). For k*x^3 + x - c,
      which gives one value, the root it documents: the only real one, or for
      k < 0 the middle one of three; the peers' roots are picked the same way.
Where the exact roots cannot be confirmed (coefficients of wildly different
sizes) the call counts as complete.

Needs Debian's python3 with python3-mpmath and python3-numpy, libgsl-dev,
libboost1.81-dev and g++ (install group `sweep`). The test suite does not use
this tool.
"""

import argparse
import ctypes
import ctypes.util
import json
import math
import multiprocessing
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import root_reference as ref  # noqa: E402

SEED = 17
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BOUNDS = (1e-12, 1e-10, 1e-6)


# ---- the polynomials -------------------------------------------------------

def times(p, r):
    """p * (x - r) in double, highest power first."""
    out = p + [0.0]
    for i in range(1, len(out)):
        out[i] = out[i] - r * p[i - 1]
    return out


def times_pair(p, u, v):
    """p * ((x - u)^2 + v^2) in double."""
    s, t = -2.0 * u, u * u + v * v
    out = p + [0.0, 0.0]
    for i in range(len(p)):
        out[i + 1] += s * p[i]
        out[i + 2] += t * p[i]
    return out


def from_roots(roots, pairs=()):
    p = [1.0]
    for r in roots:
        p = times(p, r)
    for u, v in pairs:
        p = times_pair(p, u, v)
    return p


def families(rng, cases):
    """[(solver, family, [polynomial as stored, highest power first])]."""
    def mag(lo, hi):
        return 10.0 ** rng.uniform(lo, hi)

    def signed(lo, hi):
        return rng.choice((-1.0, 1.0)) * mag(lo, hi)

    def pair(lo, hi):
        size = mag(lo, hi)
        angle = rng.uniform(0.05, math.pi - 0.05)
        return size * math.cos(angle), size * math.sin(angle)

    def many(make):
        return [make() for _ in range(cases)]

    def lead(p, lo=-3, hi=3):
        s = signed(lo, hi)
        return [s * c for c in p]

    def stretched(p, t):
        """p(x / t) times t^n, monic again: roots times t."""
        return [c * t ** i for i, c in enumerate(p)]

    def scaled(p):
        """p times a factor that makes its largest coefficient 10^U(-300,300)."""
        s = mag(-300, 300) / max(abs(c) for c in p)
        return [s * c for c in p]

    def quad(lo, hi):
        return lead(from_roots([signed(lo, hi), signed(lo, hi)]))

    def cubic3(lo, hi):
        return from_roots([signed(lo, hi) for _ in range(3)])

    def graded():
        r, g = signed(-3, 3), 10.0 ** -rng.uniform(1, 4)
        return from_roots([r, rng.choice((-1, 1)) * r * g, rng.choice((-1, 1)) * r * g * g])

    def near_double():
        r = signed(-3, 3)
        return from_roots([r, r * (1.0 + 10.0 ** rng.uniform(-7, -2)), signed(-3, 3)])

    def dispatched(p):
        return [0.0] * (5 - len(p)) + p

    rows = [
        ("quadratic", "real roots 10^U(-3,3)", many(lambda: quad(-3, 3))),
        ("quadratic", "real roots 10^U(-12,12)", many(lambda: quad(-12, 12))),
        ("quadratic", "complex pair 10^U(-3,3)", many(lambda: lead(from_roots([], [pair(-3, 3)])))),
        ("quadratic", "extreme scales", many(lambda: scaled(
            stretched(from_roots([signed(-3, 3), signed(-3, 3)]), mag(-150, 150))))),
        ("cubic", "three real roots 10^U(-3,3)", many(lambda: cubic3(-3, 3))),
        ("cubic", "three real roots 10^U(-6,6)", many(lambda: cubic3(-6, 6))),
        ("cubic", "one real root and a pair 10^U(-3,3)",
         many(lambda: from_roots([signed(-3, 3)], [pair(-3, 3)]))),
        ("cubic", "graded roots", many(graded)),
        ("cubic", "near-double root", many(near_double)),
        ("cubic", "extreme scales", many(lambda: stretched(cubic3(-3, 3), mag(-100, 100)))),
        ("quartic", "two real roots and a pair 10^U(-3,3)",
         many(lambda: from_roots([signed(-3, 3), signed(-3, 3)], [pair(-3, 3)]))),
        ("quartic", "four real roots 10^U(-3,3)",
         many(lambda: from_roots([signed(-3, 3) for _ in range(4)]))),
        ("quartic", "two complex pairs 10^U(-3,3)",
         many(lambda: from_roots([], [pair(-3, 3), pair(-3, 3)]))),
        ("quartic", "extreme scales", many(lambda: stretched(
            from_roots([signed(-3, 3), signed(-3, 3)], [pair(-3, 3)]), mag(-70, 70)))),
        ("dispatcher", "eps x^4 + quadratic", many(lambda: [mag(-11, -4), 0.0] +
                                                   from_roots([signed(-1, 1), signed(-1, 1)]))),
        ("dispatcher", "eps x^4 + cubic", many(lambda: [mag(-11, -4)] + cubic3(-1, 1))),
        ("dispatcher", "s * quadratic", many(lambda: dispatched(scaled(quad(-3, 3))))),
        ("dispatcher", "s * cubic", many(lambda: dispatched(scaled(cubic3(-3, 3))))),
        ("dispatcher", "s * quartic", many(lambda: scaled(
            from_roots([signed(-3, 3), signed(-3, 3)], [pair(-3, 3)])))),
        ("linear term", "k in +-10^U(-6,6), c in +-10^U(-9,9)",
         many(lambda: [signed(-6, 6), 0.0, 1.0, -signed(-9, 9)])),
    ]
    return rows


# ---- our library, one build per process --------------------------------------

class Vector(ctypes.Structure):
    _fields_ = [("data", ctypes.POINTER(ctypes.c_double)), ("size", ctypes.c_int64),
                ("capacity", ctypes.c_int64)]


def run_ours(build, rows):
    vectord = ctypes.CDLL(os.path.join(build, "platform/vectord/libzulstdv142_x64.so"),
                          mode=ctypes.RTLD_GLOBAL)
    lib = ctypes.CDLL(os.path.join(build, "src/libzulmthv142_x64.so"))
    d, pd = ctypes.c_double, ctypes.POINTER(ctypes.c_double)
    lib.cmath_solveQuadratic.argtypes = [d, d, d, pd, pd, ctypes.POINTER(ctypes.c_int32)]
    lib.cmath_solveCubic.argtypes = [d, d, d, ctypes.POINTER(Vector)]
    lib.cmath_solveQuartic.argtypes = [d, d, d, d, ctypes.POINTER(Vector)]
    lib.cmath_solveMaxDegreeQuartic.argtypes = [d] * 5 + [ctypes.POINTER(Vector)]
    lib.cmath_solveForYEqualsXPlusXXXKMinusC.argtypes = [d, d, pd]
    vector = Vector()
    assert vectord.cstd_vectord_construct(ctypes.byref(vector), ctypes.c_int64(0)) == 0

    def values():
        return [vector.data[i] for i in range(vector.size)]

    out = []
    for solver, _, polys in rows:
        got = []
        for p in polys:
            if solver == "quadratic":
                x1, x2, n = d(), d(), ctypes.c_int32()
                lib.cmath_solveQuadratic(p[0], p[1], p[2], ctypes.byref(x1), ctypes.byref(x2),
                                         ctypes.byref(n))
                got.append([] if n.value == 0 else [x1.value, x2.value])
            elif solver == "cubic":
                lib.cmath_solveCubic(p[1], p[2], p[3], ctypes.byref(vector))
                got.append(values())
            elif solver == "quartic":
                lib.cmath_solveQuartic(p[1], p[2], p[3], p[4], ctypes.byref(vector))
                got.append(values())
            elif solver == "dispatcher":
                lib.cmath_solveMaxDegreeQuartic(*p, ctypes.byref(vector))
                got.append(values())
            else:
                x = d()
                lib.cmath_solveForYEqualsXPlusXXXKMinusC(-p[3], p[0], ctypes.byref(x))
                got.append([x.value])
        out.append(got)
    vectord.cstd_vectord_destruct(ctypes.byref(vector))
    return out


# ---- the peers ---------------------------------------------------------------

def jsonable(rows_of_lists):
    """NaN and infinities as strings, so that json keeps them."""
    return [[[x if math.isfinite(x) else repr(x) for x in r] for r in row] for row in rows_of_lists]


def unjson(rows_of_lists):
    return [[[float(x) for x in r] for r in row] for row in rows_of_lists]


def run_gsl(rows):
    ctypes.CDLL(ctypes.util.find_library("gslcblas"), mode=ctypes.RTLD_GLOBAL)
    gsl = ctypes.CDLL(ctypes.util.find_library("gsl"))
    d, pd = ctypes.c_double, ctypes.POINTER(ctypes.c_double)
    gsl.gsl_poly_solve_quadratic.argtypes = [d, d, d, pd, pd]
    gsl.gsl_poly_solve_cubic.argtypes = [d, d, d, pd, pd, pd]
    gsl.gsl_poly_complex_workspace_alloc.restype = ctypes.c_void_p
    gsl.gsl_poly_complex_workspace_alloc.argtypes = [ctypes.c_size_t]
    gsl.gsl_poly_complex_workspace_free.argtypes = [ctypes.c_void_p]
    gsl.gsl_poly_complex_solve.argtypes = [pd, ctypes.c_size_t, ctypes.c_void_p, pd]
    gsl.gsl_set_error_handler_off()

    def complex_solve(p):
        p = ref.trim(list(p))
        n = len(p) - 1
        if n < 1:
            return []
        if n == 1:
            return [-p[1] / p[0]]
        ascending = (d * (n + 1))(*reversed(p))
        z = (d * (2 * n))()
        w = gsl.gsl_poly_complex_workspace_alloc(n + 1)
        status = gsl.gsl_poly_complex_solve(ascending, n + 1, w, z)
        gsl.gsl_poly_complex_workspace_free(w)
        if status != 0:
            return [math.nan]
        return [z[2 * i] for i in range(n) if z[2 * i + 1] == 0.0]

    out = []
    x0, x1, x2 = d(), d(), d()
    for solver, _, polys in rows:
        got = []
        for p in polys:
            if solver == "quadratic":
                n = gsl.gsl_poly_solve_quadratic(p[0], p[1], p[2], ctypes.byref(x0), ctypes.byref(x1))
                got.append([x0.value, x1.value][:n])
            elif solver == "cubic":
                n = gsl.gsl_poly_solve_cubic(p[1], p[2], p[3], ctypes.byref(x0), ctypes.byref(x1),
                                             ctypes.byref(x2))
                got.append([x0.value, x1.value, x2.value][:n])
            elif solver == "linear term":
                k, c = p[0], -p[3]
                n = gsl.gsl_poly_solve_cubic(0.0, 1.0 / k, -c / k, ctypes.byref(x0),
                                             ctypes.byref(x1), ctypes.byref(x2))
                got.append(linear_pick([x0.value, x1.value, x2.value][:n], k))
            else:
                got.append(complex_solve(p))
        out.append(got)
    return out


def run_numpy(rows):
    import numpy
    out = []
    for solver, _, polys in rows:
        got = []
        for p in polys:
            q = ref.trim(list(p))
            try:
                z = numpy.roots(q) if len(q) > 1 else []
                real = [float(x.real) for x in z if x.imag == 0.0]
            except numpy.linalg.LinAlgError:
                real = [math.nan]
            got.append(linear_pick(real, p[0]) if solver == "linear term" else real)
        out.append(got)
    return out


def run_boost(rows, build):
    driver = os.path.join(build, "soundness_sweep_boost")
    source = os.path.join(ROOT, "tests/accuracy/boost_roots_driver.cpp")
    if not os.path.exists(driver) or os.path.getmtime(driver) < os.path.getmtime(source):
        subprocess.run(["g++", "-std=c++20", "-O2", "-ffp-contract=off", source, "-o", driver],
                       check=True)
    lines = []
    for solver, _, polys in rows:
        for p in polys:
            q = p
            if solver == "dispatcher":
                q = ref.trim(list(p))
                q = q if len(q) >= 3 else [0.0] * (3 - len(q)) + q
            lines.append(f"{len(q) - 1} " + " ".join(float.hex(c) for c in q))
    result = subprocess.run([driver], input="\n".join(lines) + "\n", capture_output=True,
                            text=True, check=True).stdout.splitlines()
    out, i = [], 0
    for solver, _, polys in rows:
        got = []
        for p in polys:
            real = [float.fromhex(x) for x in result[i].split()]
            i += 1
            got.append(linear_pick(real, p[0]) if solver == "linear term" else real)
        out.append(got)
    return out


def linear_pick(real, k):
    """The root k*x^3 + x - c documents: the only real one, or for k < 0 the
    middle one of three."""
    real = sorted(x for x in real if not math.isnan(x))
    if not real:
        return [math.nan]
    if k < 0 and len(real) == 3:
        return [real[1]]
    return [real[0]] if len(real) == 1 else [real[len(real) // 2]]


# ---- the measures ------------------------------------------------------------

def reference_of(task):
    solver, p = task
    roots = ref.real_roots(p)
    if solver == "linear term" and roots is not None:
        picked = linear_pick([r for r, _ in roots], p[0])[0]
        roots = [(r, cond) for r, cond in roots if r == picked][:1]
    return roots


def measure(task):
    """(worst backward error, missing) of one call's roots."""
    p, got, roots = task
    worst = max((ref.backward_error(p, x) for x in got), default=0.0)
    return worst, ref.missing(p, got, roots)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("builds", nargs="+", help="one or two build directories")
    parser.add_argument("--labels", help="column labels for the builds, comma-separated")
    parser.add_argument("--cases", type=int, default=2000, help="polynomials per family")
    parser.add_argument("--jobs", type=int, default=6, help="processes for the exact roots")
    parser.add_argument("--markdown", action="store_true", help="a Markdown table")
    parser.add_argument("--worker", action="store_true", help=argparse.SUPPRESS)
    args = parser.parse_args()
    rows = families(random.Random(SEED), args.cases)
    if args.worker:  # one build per process: the libraries share their names
        json.dump(jsonable(run_ours(args.builds[0], rows)), sys.stdout)
        return

    names = (args.labels.split(",") if args.labels else
             [os.path.basename(os.path.normpath(b)) for b in args.builds])
    results = []
    for build, name in zip(args.builds, names):
        raw = subprocess.run([sys.executable, os.path.abspath(__file__), "--worker",
                              "--cases", str(args.cases), build],
                             check=True, capture_output=True, text=True).stdout
        label = f"ours ({name})" if len(args.builds) > 1 else "ours"
        results.append((label, unjson(json.loads(raw))))
    results.append(("GSL", run_gsl(rows)))
    results.append(("Boost", run_boost(rows, args.builds[0])))
    results.append(("numpy", run_numpy(rows)))

    with multiprocessing.Pool(args.jobs) as pool:
        tasks = [(solver, p) for solver, _, polys in rows for p in polys]
        references = pool.map(reference_of, tasks, chunksize=64)
        table = []
        for label, per_row in results:
            flat = [got for row in per_row for got in row]
            polys = [p for _, _, ps in rows for p in ps]
            measured = pool.map(measure, list(zip(polys, flat, references)), chunksize=64)
            table.append((label, measured))

    header = ["solver", "family", "cases", "code", "> 1e-12", "> 1e-10", "> 1e-6", "missing"]
    lines = []
    start = 0
    for solver, family, polys in rows:
        n = len(polys)
        for label, measured in table:
            part = measured[start:start + n]
            cells = [solver, family, str(n), label]
            for bound in BOUNDS:
                cells.append(f"{100.0 * sum(1 for w, _ in part if not w <= bound) / n:.2f} %")
            cells.append(f"{100.0 * sum(1 for _, m in part if m) / n:.2f} %")
            lines.append(cells)
        start += n
    if args.markdown:
        print("| " + " | ".join(header) + " |")
        print("|" + "---|" * len(header))
        for cells in lines:
            print("| " + " | ".join(cells) + " |")
    else:
        widths = [max(len(r[j]) for r in [header] + lines) for j in range(len(header))]
        for cells in [header] + lines:
            print("  ".join(c.ljust(w) if j < 4 else c.rjust(w)
                            for j, (c, w) in enumerate(zip(cells, widths))))


if __name__ == "__main__":
    main()
