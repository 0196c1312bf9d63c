"""The real roots of a polynomial as the accurate mode must report them, at
60 digits, for the table tests of tests/unit/cpp_accurate_test.cpp.

  python3 scripts/coincidence_reference.py 0x1.8p+0 -0x1p+2 ...

Coefficients are doubles (hexadecimal or decimal), highest power first,
taken as exact rationals. The roots come from mpmath.polyroots at 200 digits;
real ones (an imaginary part below 1e-40 of the modulus) are put in order,
and every run of neighbours within 2^-10 of their size is tried, longest
first, by the mode's coincidence test: at the run's centre (the root of
p^(k-1) in the run, as a double) each Taylor coefficient
|p^(j)(m) / j!| for j < k within 2^-50 16^j sum_i C(i, j) |c_i| |m|^(i-j).
A complex pair that close to the axis counts as two roots of the run. Each
root is printed at 60 digits with its multiplicity, a run that passes as its
centre (exact, not rounded); the test's margins are printed beside it, so that a case is not
taken where the answer is a matter of the last bits.

Needs python3-mpmath (Debian).
"""

import sys

import mpmath

TOLERANCE = [mpmath.mpf(2) ** e for e in (-50, -46, -42, -38)]
WINDOW = mpmath.mpf(2) ** -10


def taylor(low, m, j):
    """p^(j)(m) / j! and its bound sum C(i, j) |c_i| |m|^(i-j)."""
    n = len(low) - 1
    value = sum(mpmath.binomial(i, j) * low[i] * m ** (i - j) for i in range(j, n + 1))
    bound = sum(mpmath.binomial(i, j) * abs(low[i]) * abs(m) ** (i - j) for i in range(j, n + 1))
    return value, bound


def margins(low, m, k):
    """|t_j| / (tolerance_j b_j) for j < k: all at most 1 where the run passes."""
    out = []
    for j in range(k):
        value, bound = taylor(low, m, j)
        out.append(abs(value) / (TOLERANCE[j] * bound) if bound > 0 else mpmath.mpf(0))
    return out


def centre(low, members, k):
    """The root of p^(k-1) nearest the members' mean."""
    mean = sum(members) / len(members)
    if k == 1:
        return mean
    return mpmath.findroot(lambda x: taylor(low, x, k - 1)[0], mean)


def main(arguments):
    coefficients = [float.fromhex(a) if "x" in a.lower() else float(a) for a in arguments]
    mpmath.mp.dps = 200
    high = [mpmath.mpf(c) for c in coefficients]
    while high and high[0] == 0:
        high = high[1:]
    low = high[::-1]
    roots = mpmath.polyroots(high, maxsteps=2000, extraprec=2000)
    # Each near-real root by its real part (a pair near the axis is two).
    near = sorted(mpmath.re(r) for r in roots if abs(mpmath.im(r)) <= WINDOW * abs(r))
    real = [mpmath.re(r) for r in roots if abs(mpmath.im(r)) <= mpmath.mpf(10) ** -40 * abs(r)]
    i = 0
    while i < len(near):
        found = None
        for j in range(len(near) - 1, i - 1, -1):
            run = near[i : j + 1]
            k = len(run)
            if k > 1 and not (run[-1] - run[0] <= WINDOW * max(abs(run[0]), abs(run[-1]))):
                continue
            m = centre(low, run, k)
            test = margins(low, mpmath.mpf(float(m)), k)
            if k == 1 or all(t <= 1 for t in test):
                found = (j, m, k, test)
                break
        j, m, k, test = found
        # A lone pair that is no double root is no real root.
        if k > 1 or any(abs(r - near[i]) == 0 for r in real):
            value = m if k > 1 else near[i]
            note = "" if k == 1 else "  margins " + " ".join(mpmath.nstr(t, 3) for t in test)
            print(f"{mpmath.nstr(value, 60)} x{k}{note}")
        i = j + 1


if __name__ == "__main__":
    main(sys.argv[1:])
