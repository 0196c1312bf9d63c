"""The accurate mode over batches: layout with multiplicities, exact
backward errors on hard quartics, rows solved independently, and failures
reported by row."""

from fractions import Fraction

import numpy as np
import pytest

import zulpoly


def test_layout_and_multiplicities():
    nan = np.nan
    rows = {
        2: ([[2, -1], [0, 3]],  # a linear row; a zero leading coefficient leaves a constant
            None),
        3: ([[1, -2, 1], [1, 0, 1], [0, 2, -4]],
            ([[1, nan], [nan, nan], [2, nan]], [[2, 0], [0, 0], [1, 0]], [1, 0, 1])),
        4: ([[1, -1, 0, 0], [1, -3, 3, -1]],
            ([[0, 1, nan], [1, nan, nan]], [[2, 1, 0], [3, 0, 0]], [2, 1])),
        5: ([[1, -7, 17, -17, 6], [0, 0, 1, -3, 2], [1, -4000, 6e6, -4e9, 1e12]],
            ([[1, 2, 3, nan], [1, 2, nan, nan], [1000, nan, nan, nan]],
             [[2, 1, 1, 0], [1, 1, 0, 0], [4, 0, 0, 0]], [3, 2, 1])),
    }
    for k, (given, expected) in rows.items():
        if expected is None:
            found, times, counts = zulpoly.accurate_roots(np.array(given[:1], dtype=float))
            assert found.shape == (1, 1) and found[0, 0] == 0.5 and times[0, 0] == 1
            with pytest.raises(zulpoly.ZulError) as raised:
                zulpoly.accurate_roots(given)
            assert raised.value.name == "CMATH_E_SINGULAR" and raised.value.index == 1
            continue
        found, times, counts = zulpoly.accurate_roots(np.array(given, dtype=float))
        assert found.shape == times.shape == (len(given), k - 1)
        assert found.dtype == np.float64 and times.dtype == np.int32 and counts.dtype == np.int32
        np.testing.assert_array_equal(found, expected[0])  # exact, NaN where NaN
        np.testing.assert_array_equal(times, expected[1])
        np.testing.assert_array_equal(counts, expected[2])


def test_cluster_keeps_its_bits():
    # (x - 2)(x - 2.001)(x - 2.002)(x - 2.003) as rounded to double: four
    # roots with condition numbers near 6e10, each the C++ layer's own bits.
    found, times, counts = zulpoly.accurate_roots([1, -8.006, 24.036011, -32.072044006, 16.048044012])
    assert found[0].tolist() == [1.9999988183252391, 2.0010035629219725, 2.0019964332862039,
                                 2.0030011854665828]
    assert times[0].tolist() == [1, 1, 1, 1] and counts[0] == 4


def _monic_from_roots(real, pairs):
    """The exact expansion of prod (x - r) prod (x^2 - 2 a x + a^2 + b^2),
    each coefficient then rounded once: highest power first."""
    c = [Fraction(1)]
    factors = [[Fraction(1), -Fraction(r)] for r in real]
    factors += [[Fraction(1), -2 * Fraction(a), Fraction(a) ** 2 + Fraction(b) ** 2] for a, b in pairs]
    for f in factors:
        out = [Fraction(0)] * (len(c) + len(f) - 1)
        for i, x in enumerate(c):
            for j, y in enumerate(f):
                out[i + j] += x * y
        c = out
    return [float(x) for x in c]


def _backward_error(c, x):
    """|p(x)| / sum |c_i| |x|^i in exact rational arithmetic."""
    x = Fraction(x)
    value = bound = Fraction(0)
    for ci in map(Fraction, c):
        value = value * x + ci
        bound = bound * abs(x) + abs(ci)
    return abs(value) / bound


# A handful of the published hard quartics: widely spread, clustered and
# double real roots, real roots beside complex pairs.
HARD_QUARTICS = [
    ([1e9, 1e6, 1e3, 1.0], []),
    ([2.003, 2.002, 2.001, 2.0], []),
    ([1e14, 2.0, 1.0, -1.0], []),
    ([1e7, -1e6], [(1.0, 1.0)]),
    ([-7.0, -4.0], [(-1e6, 1e5)]),
    ([1e44, 1e30, 1e30, 1.0], []),
    ([10100.0, 10010.0, 10001.0, 10000.0], []),
    ([], [(1e4, 3.0), (-7.0, 1e3)]),
]


@pytest.mark.parametrize("real, pairs", HARD_QUARTICS)
def test_hard_quartics_to_a_few_units_of_rounding(real, pairs):
    c = _monic_from_roots(real, pairs)
    found, times, counts = zulpoly.accurate_roots(c)
    roots = found[0, : counts[0]]
    assert times[0].sum() == len(real)
    assert np.all(np.diff(roots) > 0)
    for r in roots:
        assert _backward_error(c, r) <= Fraction(1, 10**15), r
    # Well separated simple roots come out to the last few bits.
    for r in real:
        if real.count(r) == 1 and min([abs(r - s) for s in real if s != r], default=np.inf) > 1e-2 * abs(r):
            assert abs(roots[np.argmin(np.abs(roots - r))] - r) <= 8 * np.spacing(abs(r)), r


def test_rows_are_solved_independently():
    rng = np.random.default_rng(7)
    for k in (2, 3, 4, 5):
        rows = rng.standard_normal((64, k))
        if k > 2:
            rows[::5, 0] = 0.0  # rows of a lower degree in between
        rows[::7] = np.poly(np.repeat(rng.standard_normal(1), k - 1))  # a root of multiplicity k - 1
        found, times, counts = zulpoly.accurate_roots(rows)
        for i, row in enumerate(rows):
            alone = zulpoly.accurate_roots(row)
            np.testing.assert_array_equal(found[i], alone[0][0])
            np.testing.assert_array_equal(times[i], alone[1][0])
            assert counts[i] == alone[2][0] == np.count_nonzero(times[i])


def test_refusals():
    with pytest.raises(zulpoly.NonFiniteError) as raised:
        zulpoly.accurate_roots([[1, 2, 3], [1, np.inf, 3], [np.nan, 0, 1]])
    assert raised.value.index == 1 and isinstance(raised.value, np.linalg.LinAlgError)
    with pytest.raises(zulpoly.ZulError, match="CMATH_E_SINGULAR") as raised:
        zulpoly.accurate_roots([[1, -1, 0], [0, 0, 0]])
    assert raised.value.index == 1
    for shape in [(3, 1), (3, 6), (2, 2, 3)]:
        with pytest.raises(ValueError):
            zulpoly.accurate_roots(np.ones(shape))
    with pytest.raises(TypeError):
        zulpoly.accurate_roots([[1, 1j, 1]])
