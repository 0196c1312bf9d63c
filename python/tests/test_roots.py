"""roots and real_roots against numpy.roots' conventions and accuracy."""

import numpy as np
import pytest
from hypothesis import given, settings
from hypothesis import strategies as st

import zulpoly

EPS = np.finfo(float).eps


def backward_error(p, z):
    """|p(z)| / sum |c_i| |z|^i in extended precision."""
    c = np.asarray(p, dtype=np.longdouble)
    zz = np.asarray(z, dtype=np.clongdouble)
    value = abs(np.polyval(c, zz))
    scale = np.polyval(np.abs(c), np.abs(zz))
    return 0.0 if value == 0 else float(value / scale)


def assert_same_roots(found, expected, tol):
    """Every expected root has its own found root within tol (relative)."""
    found = list(np.asarray(found, dtype=complex))
    assert len(found) == len(expected)
    for r in expected:
        j = int(np.argmin([abs(f - r) for f in found]))
        assert abs(found[j] - r) <= tol * max(1.0, abs(r)), (r, found)
        found.pop(j)


@pytest.mark.parametrize(
    "p",
    [
        [1, -3, 2],
        [2, 0, 8],  # ±2i
        [1, -6, 11, -6],
        [1, 0, 0, 0, -1],  # fourth roots of unity
        [3, -2, 5, 7, -11, 13, 1.5],
        [1e-8, 1, 1],  # one huge root, one near -1
        [1, -1e8, 1],  # roots 1e8 and 1e-8: cancellation in the naive formula
    ],
)
def test_roots_match_numpy(p):
    found = zulpoly.roots(p)
    assert found.dtype == np.complex128
    assert_same_roots(found, np.roots(p), 1e-9)
    for z in found:
        assert backward_error(p, z) <= 8 * len(p) * EPS + 16 * EPS


# Leading zeros dropped, trailing zeros as roots 0, nothing for a constant:
# numpy.roots' conventions, compared case by case.
@pytest.mark.parametrize(
    "p",
    [
        [0, 0, 1, -3, 2],
        [1, -3, 2, 0, 0, 0],
        [0, 1, 0, 1, 0, 0],
        [-0.0, 2, -0.0],
        [0, 0, 5, 0],
        [5],
        [0, 0, 0],
        [],
        [0, 7],
    ],
)
def test_zero_conventions_match_numpy(p):
    found = zulpoly.roots(p)
    expected = np.roots(p)
    assert found.shape == expected.shape
    assert np.count_nonzero(found == 0) == np.count_nonzero(expected == 0)
    assert_same_roots(found, expected, 1e-12)


def test_trailing_zeros_are_exact_zeros_at_the_end():
    found = zulpoly.roots([1, 0, 1, 0, 0])
    assert np.all(found[-2:] == 0) and np.all(found[:2] != 0)


def test_degree_one_and_conjugate_pairs_are_exact():
    assert zulpoly.roots([3.0, 1.0])[0] == complex(-1.0 / 3.0, 0.0)
    found = zulpoly.roots([1, 0, 0, 0, 0, 1])  # x^5 + 1: two pairs and -1
    pairs = [i for i in range(len(found) - 1) if found[i].imag > 0]
    assert len(pairs) == 2
    for i in pairs:
        assert found[i + 1] == np.conj(found[i])


@pytest.mark.parametrize("bad", [np.nan, np.inf, -np.inf])
@pytest.mark.parametrize("where", [0, 1, 2])
def test_non_finite_coefficients_raise(bad, where):
    p = [1.0, -3.0, 2.0]
    p[where] = bad
    for call in (zulpoly.roots, zulpoly.real_roots):
        with pytest.raises(zulpoly.NonFiniteError) as raised:
            call(p)
        assert isinstance(raised.value, np.linalg.LinAlgError)
        assert raised.value.name == "ZUL_E_NONFINITE"


def test_argument_errors():
    with pytest.raises(ValueError, match="rank-1"):
        zulpoly.roots([[1, 2], [3, 4]])
    with pytest.raises(TypeError):
        zulpoly.roots([1, 1j])
    assert zulpoly.roots(np.array(4.0)).shape == (0,)  # a scalar is a constant


def test_ill_conditioned_roots_meet_the_backward_error_bound():
    # (x - 1)(x - 2)...(x - 20), the classic ill-conditioned case: its roots
    # move far under rounding of the coefficients, but every root found must
    # still meet the library's backward-error guarantee.
    p = np.poly(np.arange(1, 21))
    for z in zulpoly.roots(p):
        assert backward_error(p, z) <= 8 * 20 * EPS + 16 * EPS


# Zero or of magnitude 1e-6 ... 1e3, either sign: inside the range where the
# library guarantees its backward error.
coefficient = st.one_of(
    st.just(0.0),
    st.builds(lambda m, s: s * m, st.floats(1e-6, 1e3), st.sampled_from([-1.0, 1.0])),
)


@settings(max_examples=60, deadline=None)
@given(st.lists(coefficient, min_size=2, max_size=40).filter(lambda c: c[0] != 0))
def test_every_root_has_a_small_backward_error(p):
    found = zulpoly.roots(p)
    assert found.shape == (len(p) - 1,)
    for z in found:
        assert backward_error(p, z) <= 8 * len(p) * EPS + 16 * EPS


@pytest.mark.parametrize(
    "p, expected",
    [
        ([1, -3, 2], [1, 2]),
        ([1, 0, 1], []),
        ([1, 0, 0], [0, 0]),  # x^2: the double root 0 twice
        ([0, 0, 1, -6, 11, -6], [1, 2, 3]),
        ([1, 0, 0, -1e6, 0], None),  # x^4 - 1e6 x: roots 0 and 100
        ([4], []),
        ([], []),
    ],
)
def test_real_roots(p, expected):
    found = zulpoly.real_roots(p)
    assert found.dtype == np.float64
    assert np.all(np.diff(found) >= 0)
    if expected is None:
        expected = [0.0, 100.0]
    np.testing.assert_allclose(found, expected, rtol=1e-12, atol=1e-12)
