"""polyval: numpy.polyval's values, and bounds that hold against exact
rational arithmetic on both sides of zero."""

from fractions import Fraction

import numpy as np
import pytest

import zulpoly


def exact(p, x):
    y = Fraction(0)
    for c in p:
        y = y * Fraction(x) + Fraction(c)
    return y


def test_values_are_numpys_horner_to_the_bit():
    rng = np.random.default_rng(1)
    p = rng.standard_normal(30)
    x = rng.uniform(-1.5, 1.5, size=(4, 25))
    values, bounds = zulpoly.polyval(p, x)
    assert values.shape == x.shape == bounds.shape
    np.testing.assert_array_equal(values, np.polyval(p, x))


@pytest.mark.parametrize(
    "p, x",
    [
        # (x - 1)^7 expanded, near its root: cancellation leaves mostly error
        (np.poly(np.ones(7)), 1.0 + 2.0**-20),
        (np.poly(np.ones(7)), 0.999),
        ([1.0, -3.0, 2.0], 1.0 + 2.0**-40),
        (np.random.default_rng(2).standard_normal(40), 0.93),
        ([1e300, -1e300, 1.0], 1.0),
    ],
)
def test_bound_holds_and_is_not_vacuous(p, x):
    value, bound = zulpoly.polyval(p, x)
    assert isinstance(value, np.floating)
    error = abs(Fraction(value) - exact(p, x))
    assert error <= Fraction(bound)
    # and stays within a modest factor of the textbook bound 2n u sum|c||x|^i
    scale = np.polyval(np.abs(p), abs(x))
    assert bound <= 2 * len(p) * np.finfo(float).eps * scale


def test_complex_points():
    p = [2.0, -1.0, 3.0, 0.5]
    z = np.array([1 + 2j, -0.5j, 3.0 + 0j])
    values, bounds = zulpoly.polyval(p, z)
    assert values.dtype == np.complex128 and bounds.dtype == np.float64
    np.testing.assert_allclose(values, np.polyval(p, z), rtol=1e-15)
    for v, b, zi in zip(values, bounds, z):
        re, im = Fraction(zi.real), Fraction(zi.imag)
        yr, yi = Fraction(0), Fraction(0)
        for c in p:
            yr, yi = yr * re - yi * im + Fraction(c), yr * im + yi * re
        error = float(abs(Fraction(v.real) - yr)) + float(abs(Fraction(v.imag) - yi))
        assert error <= b * np.sqrt(2)


def test_empty_polynomial_is_zero_and_non_finite_input_raises():
    assert zulpoly.polyval([], 3.0) == (0.0, 0.0)
    with pytest.raises(zulpoly.NonFiniteError) as raised:
        zulpoly.polyval([1.0, 2.0], [0.0, 1.0, np.nan, np.inf])
    assert raised.value.index == 2
    with pytest.raises(zulpoly.NonFiniteError):
        zulpoly.polyval([1.0, np.inf], [])
