"""The batched closed forms: layout of the results, agreement with the
per-polynomial solvers, and failures reported by row."""

import numpy as np
import pytest
from hypothesis import given, settings
from hypothesis import strategies as st

import zulpoly

SOLVERS = {3: zulpoly.solve_quadratic, 4: zulpoly.solve_cubic, 5: zulpoly.solve_quartic}


def reference_real_roots(row):
    r = np.roots(row)
    return np.sort(r[np.abs(r.imag) <= 1e-7 * np.maximum(1.0, np.abs(r))].real)


@pytest.mark.parametrize(
    "rows, roots, counts",
    [
        # quadratics: two roots, the linear case (a = 0), a double root once, none
        ([[1, -3, 2], [0, 2, -4], [1, 2, 1], [1, 0, 1]],
         [[1, 2], [2, np.nan], [-1, np.nan], [np.nan, np.nan]], [2, 1, 1, 0]),
        # cubics: three roots, one, and the monic form of a leading 2
        ([[1, -6, 11, -6], [1, 0, 0, -8], [2, -12, 22, -12]],
         [[1, 2, 3], [2, np.nan, np.nan], [1, 2, 3]], [3, 1, 3]),
        # quartics: four whole roots (given in the solver's own order, here
        # ascending), two, none
        ([[1, -10, 35, -50, 24], [1, 0, -5, 0, 4], [1, 0, -1, 0, -2], [1, 0, 0, 0, 1]],
         [[1, 2, 3, 4], [-2, -1, 1, 2], [-np.sqrt(2), np.sqrt(2), np.nan, np.nan],
          [np.nan] * 4],
         [4, 4, 2, 0]),
    ],
)
def test_batch_layout(rows, roots, counts):
    k = len(rows[0])
    found, n = SOLVERS[k](np.array(rows, dtype=float))
    assert found.shape == (len(rows), k - 1) and found.dtype == np.float64
    assert n.dtype == np.int32
    np.testing.assert_array_equal(n, counts)
    np.testing.assert_allclose(found, roots, rtol=1e-14, atol=1e-14)  # NaN where NaN


@pytest.mark.parametrize("k", [3, 4, 5])
def test_batch_agrees_with_numpy_row_by_row(k):
    rng = np.random.default_rng(k)
    rows = rng.standard_normal((400, k))
    found, counts = SOLVERS[k](rows)
    for row, r, n in zip(rows, found, counts):
        expected = reference_real_roots(row)
        assert n == len(expected)
        np.testing.assert_allclose(r[:n], expected, rtol=1e-6, atol=1e-9)
        assert np.all(np.isnan(r[n:]))


def test_batch_gives_the_bits_of_single_calls_and_of_its_contiguous_copy():
    rng = np.random.default_rng(7)
    rows = rng.standard_normal((50, 5))
    whole = zulpoly.solve_quartic(rows)
    strided = zulpoly.solve_quartic(np.asfortranarray(rows))
    for i in range(len(rows)):
        one = zulpoly.solve_quartic(rows[i])  # a single row as a 1-D array
        np.testing.assert_array_equal(one[0][0], whole[0][i])
        np.testing.assert_array_equal(strided[0][i], whole[0][i])


@pytest.mark.parametrize(
    "k, bad_row, name",
    [
        (4, [0.0, 1.0, 2.0, 3.0], "ZUL_E_INVALID_ARGUMENT"),  # not a cubic
        (5, [0.0, 1.0, 2.0, 3.0, 4.0], "ZUL_E_INVALID_ARGUMENT"),
        (3, [0.0, 0.0, 1.0], "CMATH_E_SINGULAR"),  # no equation at all
        (3, [1.0, np.nan, 1.0], "ZUL_E_NONFINITE"),
        (5, [1.0, 0.0, np.inf, 0.0, 1.0], "ZUL_E_NONFINITE"),
    ],
)
def test_failure_names_its_row(k, bad_row, name):
    rows = np.ones((6, k))
    rows[4] = bad_row
    with pytest.raises(zulpoly.ZulError) as raised:
        SOLVERS[k](rows)
    e = raised.value
    assert (e.name, e.index) == (name, 4)
    assert e.status < 0 and zulpoly.status_name(e.status) == name
    assert isinstance(e, np.linalg.LinAlgError) == (name == "ZUL_E_NONFINITE")


def test_shape_errors_and_empty_batch():
    with pytest.raises(ValueError, match=r"\(N, 5\)"):
        zulpoly.solve_quartic(np.ones((3, 4)))
    with pytest.raises(ValueError):
        zulpoly.solve_cubic(np.ones(5))
    with pytest.raises(TypeError):
        zulpoly.solve_quadratic(np.ones((2, 3), dtype=complex))
    roots, counts = zulpoly.solve_cubic(np.empty((0, 4)))
    assert roots.shape == (0, 3) and counts.shape == (0,)


# Zero or of magnitude 1e-3 ... 1e3, either sign, with a leading one that is
# not zero.
magnitude = st.builds(lambda m, s: s * m, st.floats(1e-3, 1e3), st.sampled_from([-1.0, 1.0]))
coefficient = st.one_of(st.just(0.0), magnitude)


@settings(max_examples=200, deadline=None)
@given(st.integers(3, 5).flatmap(
    lambda k: st.tuples(magnitude, st.lists(coefficient, min_size=k - 1, max_size=k - 1))))
def test_every_reported_root_is_a_root(row):
    # The closed forms' promise: each root they report has a backward error
    # |p(x)| / sum |c_i| |x|^i of at most 1e-10.
    p = [row[0], *row[1]]
    roots, counts = SOLVERS[len(p)](np.array([p]))
    c = np.array(p, dtype=np.longdouble)
    for x in roots[0, : counts[0]]:
        xl = np.longdouble(x)
        assert abs(np.polyval(c, xl)) <= 1e-10 * np.polyval(np.abs(c), abs(xl))
    assert np.all(np.isnan(roots[0, counts[0]:]))
