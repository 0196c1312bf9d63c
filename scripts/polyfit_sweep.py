#!/usr/bin/env python3
"""The fit of any degree (cmathx_polyfit) next to numpy.polyfit, against an
mpmath least-squares reference.

    scripts/install-deps.sh sweep
    cmake --preset release && cmake --build --preset release -j 4
    /usr/bin/python3 scripts/polyfit_sweep.py build/release [--markdown] [--quick]

BUILD is a build directory holding extension/libzulmthx142_x64.so (called
through ctypes). numpy is Debian's python3-numpy: run the script with the
system's python3 where another one comes first on the PATH. A few minutes;
--quick takes every third case.

The point sets (seeded), each with y = cos(2t) + t + N(0, 1e-3) noise in the
points' own centred variable t = (x - m) / h (m the midpoint, h the
half-range of x), so that every set asks for the same curve:
  plain        200 points uniform in [-1, 1]
  wide         200 points uniform in [0, 100]
  offset       1000 points at 1e6 +- 1
  tiny         200 points at 1e-150 * (2 +- 1)
  huge         200 points at 1e150 * (2 +- 1)
  coincident   200 points, pairs 1e-9 apart on 100 places of [0, 1]
at the degrees 1, 2, 3, 5, 8, 12 and 20, without weights and with weights
uniform in [0.5, 2] (numpy's convention: they multiply the residuals).

The reference is the weighted least-squares polynomial of the degree in t,
from the normal equations solved in mpmath at 80 digits (the squared
condition numbers here stay below 1e40). The error of a fit is the largest
difference, at the points, between its values and the reference's, over the
range of y; a fit's values are computed in mpmath from its coefficients as
returned (powers of x), so the error is the fit's own, not that of an
evaluation in double. For this library the centred form (powers of t with
its centre and scale) is measured too, and the status column shows where the
call reported CMATHX_POLYFIT_POWER_FORM_INEXACT (the power form off by more
than 1e-8 of the values). numpy's error counts as infinite
where its call fails or returns NaN, and where its column scaling under- or
overflows (its SVD is then handed NaNs and may never return: not called).

The goal column: the error in powers of x at most twice numpy's ("ok"), or
above ("OVER"); where numpy fails, any result is ok. The script fails when a
row is over.
"""
import argparse
import ctypes
import math
import os
import sys
import warnings

import mpmath
import numpy as np

mpmath.mp.dps = 80

DEGREES = [1, 2, 3, 5, 8, 12, 20]


class Summary(ctypes.Structure):
    _fields_ = [("count", ctypes.c_int32), ("rank", ctypes.c_int32),
                ("centre", ctypes.c_double), ("scale", ctypes.c_double),
                ("residualSumOfSquares", ctypes.c_double), ("condition", ctypes.c_double)]


def load(build):
    lib = ctypes.CDLL(os.path.join(build, "extension", "libzulmthx142_x64.so"))
    f = lib.cmathx_polyfit
    dp = ctypes.POINTER(ctypes.c_double)
    f.argtypes = [dp, dp, dp, ctypes.c_int32, ctypes.c_int32, dp, dp, ctypes.c_int32,
                  ctypes.POINTER(Summary)]
    f.restype = ctypes.c_int32
    return f


def ours(polyfit, x, y, w, degree):
    n = len(x)
    arr = ctypes.c_double * n
    xs, ys = arr(*x), arr(*y)
    ws = arr(*w) if w is not None else None
    coefficients = (ctypes.c_double * (degree + 1))()
    centred = (ctypes.c_double * (degree + 1))()
    s = Summary()
    status = polyfit(xs, ys, ws, n, degree, coefficients, centred, degree + 1, ctypes.byref(s))
    if status < 0:
        return None
    return list(coefficients), list(centred), s, status


def point_set(name, rng):
    if name == "plain":
        x = rng.uniform(-1, 1, 200)
    elif name == "wide":
        x = rng.uniform(0, 100, 200)
    elif name == "offset":
        x = 1e6 + rng.uniform(-1, 1, 1000)
    elif name == "tiny":
        x = 1e-150 * (2 + rng.uniform(-1, 1, 200))
    elif name == "huge":
        x = 1e150 * (2 + rng.uniform(-1, 1, 200))
    elif name == "coincident":
        base = np.linspace(0, 1, 100)
        x = np.concatenate([base, base + 1e-9])
    else:
        raise ValueError(name)
    x = [float(v) for v in x]
    lo, hi = min(x), max(x)
    m, h = (lo + hi) / 2, (hi - lo) / 2
    y = [math.cos(2 * ((v - m) / h)) + (v - m) / h + 1e-3 * rng.standard_normal() for v in x]
    return x, y


def numpy_scaling(x, w, degree):
    """numpy.polyfit's column scaling, checked before the call: where it
    underflows to 0 or overflows (x near 1e-150 or 1e150 at degree 2 or more)
    the least-squares call gets NaNs, and its SVD may then not return at
    all; such a call counts as failed."""
    lhs = np.vander(np.array(x), degree + 1)
    if w is not None:
        lhs *= np.array(w)[:, np.newaxis]
    scale = np.sqrt((lhs * lhs).sum(axis=0))
    if not np.all(np.isfinite(scale)) or np.any(scale == 0):
        raise ValueError("numpy's column scaling is out of range")


def reference(x, y, w, degree):
    """Fitted values of the weighted least-squares polynomial, in mpmath."""
    mx = [mpmath.mpf(v) for v in x]
    lo, hi = min(mx), max(mx)
    m, h = (lo + hi) / 2, (hi - lo) / 2
    t = [(v - m) / h for v in mx]
    ww = [mpmath.mpf(1)] * len(x) if w is None else [mpmath.mpf(v) for v in w]
    n = degree + 1
    powers = [[ti ** k for k in range(n)] for ti in t]
    g = mpmath.matrix(n, n)
    r = mpmath.matrix(n, 1)
    for i, row in enumerate(powers):
        w2 = ww[i] * ww[i]
        yi = mpmath.mpf(y[i])
        for a in range(n):
            r[a] += w2 * row[a] * yi
            for b in range(a, n):
                g[a, b] += w2 * row[a] * row[b]
    for a in range(n):
        for b in range(a):
            g[a, b] = g[b, a]
    c = mpmath.lu_solve(g, r)
    return [sum(c[k] * row[k] for k in range(n)) for row in powers]


def power_values(coefficients, x):
    """Values of highest-first coefficients at the x, exactly (mpmath)."""
    out = []
    for v in x:
        xv = mpmath.mpf(v)
        acc = mpmath.mpf(0)
        for c in coefficients:
            acc = acc * xv + mpmath.mpf(c)
        out.append(acc)
    return out


def centred_values(centred, centre, scale, x):
    out = []
    for v in x:
        t = (mpmath.mpf(v) - mpmath.mpf(centre)) / mpmath.mpf(scale)
        acc = mpmath.mpf(0)
        for c in centred:
            acc = acc * t + mpmath.mpf(c)
        out.append(acc)
    return out


def error(values, ref, span):
    if any(not mpmath.isfinite(v) for v in values):
        return math.inf
    return float(max(abs(a - b) for a, b in zip(values, ref)) / span)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build")
    parser.add_argument("--markdown", action="store_true")
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("--only", help="comma-separated point sets (default: all)")
    args = parser.parse_args()
    polyfit = load(args.build)
    rng = np.random.default_rng(2027)

    rows = []
    index = 0
    for name in ["plain", "wide", "offset", "tiny", "huge", "coincident"]:
        x, y = point_set(name, rng)
        span = mpmath.mpf(max(y) - min(y))
        weights = [float(v) for v in rng.uniform(0.5, 2, len(x))]
        if args.only and name not in args.only.split(","):
            continue  # after the draws, so that each set is the same either way
        for degree in DEGREES:
            for w in (None, weights):
                index += 1
                if args.quick and index % 3:
                    continue
                ref = reference(x, y, w, degree)
                with warnings.catch_warnings():
                    warnings.simplefilter("ignore")
                    try:
                        numpy_scaling(x, w, degree)
                        p = np.polyfit(np.array(x), np.array(y), degree,
                                       w=None if w is None else np.array(w))
                        e_numpy = error(power_values([float(c) for c in p], x), ref, span)
                    except (np.linalg.LinAlgError, ValueError):
                        e_numpy = math.inf
                    if math.isnan(e_numpy):
                        e_numpy = math.inf
                got = ours(polyfit, x, y, w, degree)
                if got is None:
                    e_power = e_centred = math.inf
                    rank = -1
                    flag = "refused"
                else:
                    coefficients, centred, s, status = got
                    flag = "inexact" if status == 1 else "-"
                    e_power = error(power_values(coefficients, x), ref, span)
                    e_centred = error(centred_values(centred, s.centre, s.scale, x), ref, span)
                    rank = s.rank
                ok = e_power <= 2 * e_numpy
                rows.append((name, degree, "w" if w else "-", e_numpy, e_power, e_centred, rank,
                             flag, "ok" if ok else "OVER"))
                if not args.markdown:
                    print("%-10s %2d %s  numpy %9.2e  ours %9.2e  centred %9.2e  rank %2d  %-7s  %s"
                          % rows[-1], flush=True)

    if args.markdown:
        print("| points | degree | weights | numpy.polyfit | powers of x | centred | rank | status | goal |")
        print("|---|---|---|---|---|---|---|---|---|")
        for r in rows:
            print("| %s | %d | %s | %.2e | %.2e | %.2e | %d | %s | %s |" % r)
    over = [r for r in rows if r[-1] != "ok"]
    worst = max((r[4] / r[3] for r in rows if r[3] > 0 and math.isfinite(r[3])), default=0.0)
    print("\n%d cases, %d over twice numpy's error; largest ratio to numpy's error (where numpy "
          "succeeds): %.3g" % (len(rows), len(over), worst))
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
