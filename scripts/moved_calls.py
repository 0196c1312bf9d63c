#!/usr/bin/env python3
"""Which calls of the stored reference a change moved, and whether each was
unsound before it.

    python3 scripts/moved_calls.py [GIT-REVISION]

Compares tests/identity/stored_results.txt in the work tree with the one at
GIT-REVISION (default HEAD) and, for every call whose line differs, judges
the old result as scripts/soundness_sweep.py does (scripts/root_reference.py):
unsound when a reported root has a backward error above 1e-10 (a NaN or
infinite root included) or a real root of condition below 1e8 is missing.
The dispatcher's result is judged against the polynomial of the degree it
chose (its negligible leading coefficients dropped, as it documents);
k*x^3 + x - c's against the root it documents (the only real one, or the
middle one of three for k < 0). Prints per function the calls that moved
and how many of them were unsound, how many calls are unsound before and
after over the whole corpus, then every moved call that was not unsound.

Needs python3-mpmath; run from anywhere inside the repository.
"""

import math
import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import root_reference as ref  # noqa: E402

REFERENCE = "tests/identity/stored_results.txt"


def f64(h):
    return struct.unpack(">d", bytes.fromhex(h.rjust(16, "0")))[0]


def parse(text):
    calls = {}
    for line in text.splitlines():
        if not line or line[0] == "#":
            continue
        fields = line.split()
        calls[fields[0]] = fields
    return calls


def dispatcher_polynomial(a, b, c, d, e):
    s = max(abs(d), abs(e))
    for v in (c, b, a):
        s = max(abs(v), s) if not math.isnan(v) else s
    s *= 1e-12
    for i, v in enumerate((a, b, c, d)):
        if abs(v) > s:
            return [a, b, c, d, e][i:]
    return []


def documented_linear_root(c, k):
    roots = sorted(r for r, _ in ref.real_roots([k, 0.0, 1.0, -c]))
    if not roots:
        return None
    if k < 0 and len(roots) == 3:
        return roots[1]
    return roots[0] if len(roots) == 1 else min(roots, key=lambda r: abs(r - c))


def judge(fields):
    """(function, verdict) for one old line: verdict 'unsound', 'missing' or 'sound'."""
    function = fields[1]
    arrow = fields.index("->")
    inputs = [f64(h) for h in fields[2:arrow - 2]]
    out = fields[arrow + 1:]
    if function == "cmath_solveQuadratic":
        a, b, c = inputs
        count = int(out[1])
        x1, x2 = f64(out[2]), f64(out[3])
        p, got = [a, b, c], ([] if count == 0 else [x1, x2])
    elif function == "cmath_solveCubic":
        p, got = [1.0] + inputs, [f64(h) for h in out[2:]]
    elif function == "cmath_solveQuartic":
        p, got = [1.0] + inputs, [f64(h) for h in out[2:]]
    elif function == "cmath_solveMaxDegreeQuartic":
        p, got = dispatcher_polynomial(*inputs), [f64(h) for h in out[2:]]
    elif function == "cmath_solveForYEqualsXPlusXXXKMinusC":
        c, k = inputs
        x = f64(out[1])
        p = [k, 0.0, 1.0, -c]
        if any(not math.isfinite(v) for v in (c, k)):
            return function, "sound"
        if ref.backward_error(p, x) > 1e-10:
            return function, "unsound"
        want = documented_linear_root(c, k)
        if want is not None and abs(x - want) > 1e-6 * max(abs(want), 1e-300):
            return function, "missing"
        return function, "sound"
    else:
        return function, "other"
    if any(not math.isfinite(v) for v in p):
        return function, "sound"  # the documented non-finite results
    if any(ref.backward_error(p, x) > 1e-10 for x in got):
        return function, "unsound"
    if len(p) > 1 and ref.missing(p, got):
        return function, "missing"
    return function, "sound"


def main():
    revision = sys.argv[1] if len(sys.argv) > 1 else "HEAD"
    top = subprocess.run(["git", "rev-parse", "--show-toplevel"], check=True,
                         capture_output=True, text=True).stdout.strip()
    old = parse(subprocess.run(["git", "show", f"{revision}:{REFERENCE}"], check=True,
                               capture_output=True, text=True, cwd=top).stdout)
    with open(os.path.join(top, REFERENCE)) as f:
        new = parse(f.read())
    tally = {}
    sound = []
    for index, fields in old.items():
        if new.get(index) == fields:
            continue
        function, verdict = judge(fields)
        row = tally.setdefault(function, {"moved": 0, "unsound": 0, "missing": 0, "sound": 0})
        row["moved"] += 1
        row[verdict] = row.get(verdict, 0) + 1
        if verdict not in ("unsound", "missing"):
            sound.append(" ".join(fields))
    print("| function | moved | unsound root before | missing root before | sound before |")
    print("|---|---|---|---|---|")
    for function, row in sorted(tally.items()):
        print(f"| {function} | {row['moved']} | {row['unsound']} | {row['missing']} | "
              f"{row['sound']} |")
    print()
    print("| function | calls | unsound before | unsound after |")
    print("|---|---|---|---|")
    totals = {}
    for calls, column in ((old, 1), (new, 2)):
        for fields in calls.values():
            function, verdict = judge(fields)
            if verdict == "other":
                continue
            row = totals.setdefault(function, [0, 0, 0])
            if column == 1:
                row[0] += 1
            row[column] += verdict in ("unsound", "missing")
    for function, row in sorted(totals.items()):
        print(f"| {function} | {row[0]} | {row[1]} | {row[2]} |")
    for line in sound:
        print("sound before:", line)


if __name__ == "__main__":
    main()
