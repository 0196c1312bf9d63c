#!/usr/bin/env python3
"""The third-order fit next to numpy.polyfit, over centres, scales and data.

    scripts/install-deps.sh sweep
    cmake --preset release && cmake --build --preset release -j 8
    python3 scripts/fit_sweep.py build/release [OTHER_BUILD]
        [--labels before,after] [--markdown]

Each BUILD is a build directory holding src/libzulmthv142_x64.so (the fit is
called through ctypes). With two builds (say the branch point and this
change) both are run over the same points and the tables give both side by
side. About a minute per build. numpy is Debian's python3-numpy: run the
script with the system's python3 (/usr/bin/python3) where another one comes
first on the PATH.

The points are x = h * (c + t) with t drawn uniformly from [-1, 1] (seeded):
the spread h from 1e-100 to 1e100, the centre c (in units of h) from 0 to
1e4; y a cubic in t (0.5 t^3 - t^2 + 2 t + 3) or a parabola (-t^2 + 2 t + 3),
exact or with N(0, 1e-3) noise; 4, 12, 200 or 2000 points, 200 points on 50
x values each taken four times, and 9 points on 3 x values.

The reference is the least-squares fit of degree min(3, distinct x - 1) by
Householder QR in long double on the centred variable (x - m) / s, m the
midpoint and s the half-range of the x values. The error of a fit is the
largest difference, at the points, between its values (Horner in long
double on its coefficients in powers of x) and the reference's. numpy's
error is that of numpy.polyfit(x, y, 3) measured the same way; where numpy
fails (its column scaling underflows or overflows) it counts as infinite.

Counted per build and per centre and per spread:
  - "refused": status < 0 with four or more distinct x;
  - "parabola": a3 = +0.0 with status >= 0 and four or more distinct x;
  - "wrong": status >= 0 and an error above 1e-3 of the range of y;
  - "goal": of the cases where numpy's error is below 1e-3 of the range, how
    many have an error above 10 times numpy's; "worst" is the largest ratio
    of the fit's error to numpy's on those cases.
"""
import argparse
import ctypes
import math
import os
import sys
import warnings

import numpy as np

L = np.longdouble
EPS = 2.0 ** -52

CENTRES = [0, 0.5, 1, 3, 10, 30, 100, 300, 1000, 2020, 1e4]
SPREADS = [1e-100, 1e-55, 1e-20, 1e-3, 1.0, 1e3, 1e20, 1e60, 1e100]
SHAPES = {"cubic": (0.5, -1.0, 2.0, 3.0), "parabola": (0.0, -1.0, 2.0, 3.0)}
NOISES = [0.0, 1e-3]
LAYOUTS = ["4", "12", "200", "2000", "200 on 50 x", "9 on 3 x"]


class Vect(ctypes.Structure):
    _fields_ = [("x", ctypes.c_double), ("y", ctypes.c_double)]


def load(build):
    lib = ctypes.CDLL(os.path.join(build, "src", "libzulmthv142_x64.so"))
    f = lib.cmath_fitThirdOrderPolynomial
    f.restype = ctypes.c_int32
    f.argtypes = [ctypes.POINTER(Vect), ctypes.c_int32] + [ctypes.POINTER(ctypes.c_double)] * 4
    return f


def call(fit, x, y):
    n = len(x)
    points = np.ascontiguousarray(np.stack([x, y], axis=1), dtype=np.float64)
    out = [ctypes.c_double(0.0) for _ in range(4)]
    status = fit(points.ctypes.data_as(ctypes.POINTER(Vect)), n, *[ctypes.byref(o) for o in out])
    return status, [o.value for o in out]


def reference(x, y, degree):
    xl = x.astype(L)
    m = (xl.max() + xl.min()) / 2
    s = (xl.max() - xl.min()) / 2
    t = (xl - m) / s
    a = np.stack([t ** k for k in range(degree + 1)], axis=1)
    b = y.astype(L).copy()
    for k in range(degree + 1):
        v = a[k:, k].copy()
        norm = np.sqrt((v * v).sum())
        alpha = -norm if v[0] >= 0 else norm
        v[0] -= alpha
        vv = (v * v).sum()
        if vv == 0:
            continue
        a[k:, k:] -= np.outer(v, 2 * (v @ a[k:, k:]) / vv)
        b[k:] -= v * (2 * (v @ b[k:]) / vv)
    c = np.zeros(degree + 1, dtype=L)
    for k in range(degree, -1, -1):
        c[k] = (b[k] - (a[k, k + 1:degree + 1] * c[k + 1:]).sum()) / a[k, k]
    value = np.zeros_like(t)
    for k in range(degree, -1, -1):
        value = value * t + c[k]
    return value


def evaluate(coefficients, x):
    xl = x.astype(L)
    value = np.zeros_like(xl)
    for a in coefficients:
        value = value * xl + L(a)
    return value


def error(coefficients, x, ref):
    if not all(math.isfinite(a) for a in coefficients):
        return math.inf
    with np.errstate(all="ignore"):
        e = np.max(np.abs(evaluate(coefficients, x) - ref))
    return float(e) if np.isfinite(e) else math.inf


def cases():
    rng = np.random.default_rng(20260118)
    for h in SPREADS:
        for c in CENTRES:
            for shape, p in SHAPES.items():
                for noise in NOISES:
                    for layout in LAYOUTS:
                        if layout == "200 on 50 x":
                            t = np.repeat(rng.uniform(-1, 1, 50), 4)
                        elif layout == "9 on 3 x":
                            t = np.repeat(rng.uniform(-1, 1, 3), 3)
                        else:
                            t = rng.uniform(-1, 1, int(layout))
                        x = h * (c + t)
                        y = ((p[0] * t + p[1]) * t + p[2]) * t + p[3]
                        y = y + noise * rng.standard_normal(len(t))
                        yield dict(h=h, c=c, shape=shape, noise=noise, layout=layout, x=x, y=y)


def numpy_fit(x, y):
    # numpy scales each column of the Vandermonde matrix by its norm; where
    # that norm underflows to 0 or overflows the scaled matrix holds NaN, and
    # the least-squares solver is not called with it (it may not return).
    with np.errstate(all="ignore"):
        columns = np.vander(x, 4)
        scale = np.sqrt((columns * columns).sum(axis=0))
    if not np.all(np.isfinite(scale)) or np.any(scale == 0):
        return [math.inf] * 4
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        try:
            with np.errstate(all="ignore"):
                return [float(a) for a in np.polyfit(x, y, 3)]
        except (np.linalg.LinAlgError, ValueError):
            return [math.inf] * 4


def run(builds):
    fits = [load(b) for b in builds]
    rows = []
    for case in cases():
        x, y = case["x"], case["y"]
        distinct = len(np.unique(x))
        ref = reference(x, y, min(3, distinct - 1))
        spread = float(y.max() - y.min())
        row = dict(case, distinct=distinct, range=spread,
                   numpy=error(numpy_fit(x, y), x, ref), ours=[])
        for fit in fits:
            status, a = call(fit, x, y)
            row["ours"].append(dict(
                status=status,
                parabola=status >= 0 and math.copysign(1.0, a[0]) > 0 and a[0] == 0.0,
                error=error(a, x, ref) if status >= 0 else math.inf))
        rows.append(row)
    return rows


def tally(rows, index):
    t = dict(cases=0, refused=0, parabola=0, wrong=0, goal=0, goalFailed=0, worst=0.0)
    for r in rows:
        o = r["ours"][index]
        t["cases"] += 1
        if r["distinct"] >= 4 and o["status"] < 0:
            t["refused"] += 1
        if r["distinct"] >= 4 and o["parabola"]:
            t["parabola"] += 1
        if o["status"] >= 0 and o["error"] > 1e-3 * r["range"]:
            t["wrong"] += 1
        if r["numpy"] < 1e-3 * r["range"]:
            t["goal"] += 1
            ratio = o["error"] / r["numpy"] if r["numpy"] > 0 else (math.inf if o["error"] > 0 else 0.0)
            t["worst"] = max(t["worst"], ratio)
            if ratio > 10:
                t["goalFailed"] += 1
    return t


def table(rows, labels, key, title, markdown):
    values = sorted({r[key] for r in rows})
    head = ["%s" % title, "cases"]
    for label in labels:
        head += ["%s: refused" % label, "parabola", "wrong, status 0", "above 10x numpy", "worst / numpy"]
    lines = []
    fmt = lambda v: ("%.3g" % v) if isinstance(v, float) else str(v)
    for v in values + ["all"]:
        sel = [r for r in rows if v == "all" or r[key] == v]
        cells = [fmt(v) if v != "all" else "all", str(len(sel))]
        for i in range(len(labels)):
            t = tally(sel, i)
            cells += [str(t["refused"]), str(t["parabola"]), str(t["wrong"]),
                      "%d of %d" % (t["goalFailed"], t["goal"]),
                      "%.3g" % t["worst"] if math.isfinite(t["worst"]) else "inf"]
        lines.append(cells)
    if markdown:
        print("| " + " | ".join(head) + " |")
        print("|" + "---|" * len(head))
        for cells in lines:
            print("| " + " | ".join(cells) + " |")
    else:
        print("  ".join(head))
        for cells in lines:
            print("  ".join(cells))
    print()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("builds", nargs="+")
    parser.add_argument("--labels", default=None)
    parser.add_argument("--markdown", action="store_true")
    parser.add_argument("--failures", action="store_true", help="list the cases that miss the goal")
    args = parser.parse_args()
    labels = args.labels.split(",") if args.labels else [os.path.basename(b.rstrip("/")) for b in args.builds]
    rows = run(args.builds)
    table(rows, labels, "c", "centre c / h", args.markdown)
    table(rows, labels, "h", "spread h", args.markdown)
    if args.failures:
        for r in rows:
            for i, o in enumerate(r["ours"]):
                bad_goal = r["numpy"] < 1e-3 * r["range"] and o["error"] > 10 * r["numpy"]
                wrong = o["status"] >= 0 and o["error"] > 1e-3 * r["range"]
                if bad_goal or wrong:
                    print(labels[i], "h=%g c=%g %s noise=%g %s: status %d error %.3g numpy %.3g" % (
                        r["h"], r["c"], r["shape"], r["noise"], r["layout"], o["status"],
                        o["error"], r["numpy"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
