"""Exact measures of computed roots, for scripts/soundness_sweep.py and
scripts/moved_calls.py.

A polynomial is a list of doubles, highest power first, taken as exact
rationals. Everything here is computed with mpmath at 40 digits, so neither
overflow nor rounding of the double range gets in the way:

  backward_error(p, x)  |p(x)| / sum |c_i| |x|^i; inf for a NaN or infinite x
  real_roots(p)         the real roots of p (mpmath.polyroots on p scaled
                        to roots near 1, polished by Newton's method on p and
                        confirmed by Vieta's sum and product), with their
                        condition numbers sum |c_i| |x|^i / |x p'(x)|; None
                        when they cannot be confirmed (real_roots_mp: the
                        roots at 40 digits; all_roots_mp: the complex ones
                        too)
  missing(p, got)       whether a well-conditioned real root (condition below
                        1e8) has no reported value near it

A reported value is "near" a real root r when it lies within
max(1e-6, 10 * condition * 1e-10) of |r|: as close as a root with a backward
error of 1e-10 must lie, or closer. Each reported value stands for one root
(a double root is reported twice). A root at exactly 0 (a zero constant term)
counts as found by a value within 1e-6 of the size of the other roots.

Needs python3-mpmath (Debian).
"""

import math

import mpmath

DIGITS = 40
WELL_CONDITIONED = 1e8


def _mp(p):
    return [mpmath.mpf(c) for c in p]


def trim(p):
    """Leading zeros removed."""
    i = 0
    while i < len(p) and p[i] == 0:
        i += 1
    return p[i:]


def backward_error(p, x):
    if not math.isfinite(x):
        return math.inf
    with mpmath.workdps(DIGITS):
        c = _mp(p)
        v = mpmath.mpf(x)
        value = mpmath.mpf(0)
        size = mpmath.mpf(0)
        for ci in c:
            value = value * v + ci
            size = size * abs(v) + abs(ci)
        if size == 0:
            return 0.0
        return float(abs(value) / size)


def condition(p, x):
    """sum |c_i| |x|^i / |x p'(x)| at a real x (mpf); 0 for a simple root at 0."""
    n = len(p) - 1
    c = _mp(p)
    size = mpmath.mpf(0)
    slope = mpmath.mpf(0)
    for i, ci in enumerate(c):
        size = size * abs(x) + abs(ci)
        if i < n:
            slope = slope * x + ci * (n - i)
    if x == 0:
        return 0.0 if slope != 0 else math.inf
    if slope == 0:
        return math.inf
    return float(size / abs(x * slope))


def _attempt(c, extraprec):
    """All roots of c (mpf, c[0] != 0): mpmath.polyroots on the cubic scaled to
    roots near 1 (x = 2^e y), each root then polished by Newton's method on c
    itself, and whether Vieta's sum and product confirm them."""
    n = len(c) - 1
    m = [x / c[0] for x in c]
    sizes = [abs(m[i]) ** (mpmath.mpf(1) / i) for i in range(1, n + 1) if m[i] != 0]
    e = int(mpmath.floor(mpmath.log(max(sizes), 2))) if sizes else 0
    scaled = [m[i] * mpmath.ldexp(1, -e * i) for i in range(n + 1)]
    try:
        found = mpmath.polyroots(scaled, maxsteps=200, extraprec=extraprec)
    except mpmath.libmp.NoConvergence:
        return [], False
    if not isinstance(found, (list, tuple)):
        found = [found]
    slope = [c[i] * (n - i) for i in range(n)]
    out = []
    for z in found:
        z = mpmath.mpc(z) * mpmath.ldexp(1, e)
        for _ in range(60):
            dv = mpmath.polyval(slope, z)
            if dv == 0:
                break
            step = mpmath.polyval(c, z) / dv
            z -= step
            if abs(step) <= abs(z) * mpmath.mpf(10) ** (5 - DIGITS):
                break
        out.append(z)
    product = mpmath.mpf(1)
    for z in out:
        product *= z
    want = (-1) ** n * m[n]
    tolerance = mpmath.mpf(10) ** -20
    ok = want == 0 or abs(product - want) <= tolerance * abs(want)
    ok = ok and abs(sum(out) + m[1]) <= tolerance * sum(abs(z) for z in out)
    return out, ok


def real_roots(p):
    """[(root as float, condition)] of the real roots of p; None where the
    roots could not be confirmed (coefficients of wildly different sizes)."""
    found = real_roots_mp(p)
    return None if found is None else [(float(r), cond) for r, cond in found]


def real_roots_mp(p):
    """The same with each root as an mpmath number of DIGITS digits."""
    found = all_roots_mp(p)
    if found is None:
        return None
    real = [z.real for z in found if abs(z.imag) <= mpmath.mpf(10) ** -30 * abs(z)]
    with mpmath.workdps(DIGITS):
        return [(r, condition(p, r)) for r in real]


def all_roots_mp(p):
    """All the roots of p, complex ones included, as mpmath numbers of DIGITS
    digits (a root at exactly 0 as 0); None where they cannot be confirmed."""
    p = trim(list(p))
    n = len(p) - 1
    if n < 1:
        return []
    with mpmath.workdps(DIGITS):
        c = _mp(p)
        zeros = 0
        while n >= 1 and c[-1] == 0:  # roots at exactly 0
            c = c[:-1]
            n -= 1
            zeros += 1
        found = [mpmath.mpc(0)] * zeros
        if n >= 1:
            for extraprec in (100, 1000, 4000):
                roots, ok = _attempt(c, extraprec)
                if ok:
                    break
            if not ok:
                return None
            found += [mpmath.mpc(z) for z in roots]
        return found


def missing(p, got, reference=None):
    """Whether a real root of condition below 1e8 has no reported value."""
    ref = real_roots(p) if reference is None else reference
    if ref is None:
        return False  # not confirmed: counted as found
    scale = max([abs(r) for r, _ in ref] + [0.0])
    unused = [x for x in got if math.isfinite(x)]
    for r, cond in sorted(ref, key=lambda rc: rc[1]):
        if not math.isfinite(r) or not cond < WELL_CONDITIONED:
            continue
        reach = max(1e-6, 10.0 * cond * 1e-10) * (abs(r) if r != 0 else scale)
        best = None
        for i, x in enumerate(unused):
            if abs(x - r) <= reach and (best is None or abs(x - r) < abs(unused[best] - r)):
                best = i
        if best is None:
            return True
        unused.pop(best)
    return False
