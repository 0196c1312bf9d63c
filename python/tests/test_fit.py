"""fit and polyfit against the exact least-squares solution (rational
arithmetic), next to numpy.polyfit's error on the same points."""

import warnings
from fractions import Fraction

import numpy as np
import pytest

import zulpoly

EPS = np.finfo(float).eps


def exact_fit(x, y, deg, w=None):
    """The exact weighted least-squares fit (lowest power first), from the
    normal equations in rationals."""
    n = deg + 1
    X = [Fraction(v) for v in x]
    Y = [Fraction(v) for v in y]
    W = [Fraction(1)] * len(X) if w is None else [Fraction(v) ** 2 for v in w]
    a = [[sum(wi * xi ** (i + j) for xi, wi in zip(X, W)) for j in range(n)] for i in range(n)]
    b = [sum(wi * yi * xi**i for xi, yi, wi in zip(X, Y, W)) for i in range(n)]
    for c in range(n):
        pivot = next(r for r in range(c, n) if a[r][c] != 0)
        a[c], a[pivot], b[c], b[pivot] = a[pivot], a[c], b[pivot], b[c]
        for r in range(n):
            if r != c and a[r][c] != 0:
                f = a[r][c] / a[c][c]
                a[r] = [u - f * v for u, v in zip(a[r], a[c])]
                b[r] -= f * b[c]
    return [b[i] / a[i][i] for i in range(n)]


def exact_values(lowest, x):
    return [sum(c * Fraction(xi) ** k for k, c in enumerate(lowest)) for xi in x]


def value_error(coefficients, reference, x):
    """Largest |p(x_i) - reference_i| of highest-first coefficients, exactly."""
    got = exact_values([Fraction(c) for c in reversed(list(coefficients))], x)
    return float(max(abs(g - r) for g, r in zip(got, reference)))


def centred_error(f, reference, x):
    centre, scale = Fraction(f.centre), Fraction(f.scale)
    t = [(Fraction(xi) - centre) / scale for xi in x]
    got = exact_values([Fraction(c) for c in reversed(list(f.centred))], t)
    return float(max(abs(g - r) for g, r in zip(got, reference)))


def points(kind, seed, n=30):
    rng = np.random.default_rng(seed)
    u = np.sort(rng.uniform(-1, 1, n))
    x = {
        "plain": 2.5 * u + 0.5,
        "tiny": 1e-7 * u,
        "huge": 1e7 * u,
        "offset 1e3": 1e3 + u,
        "offset 1e6": 1e6 + u,
        "close together": 1 + 1e-9 * np.arange(n) + 1e-12 * rng.uniform(size=n),
    }[kind]
    t = (x - x.mean()) / np.ptp(x)
    y = 3 * t**3 - t + 0.5 + 0.01 * rng.standard_normal(n)
    return x, y


# The sweep of docs/python.md: points near 0, tiny, huge, far from 0 next to
# their spread, and close together.
KINDS = ["plain", "tiny", "huge", "offset 1e3", "offset 1e6", "close together"]


@pytest.mark.parametrize("deg", [1, 3, 5])
@pytest.mark.parametrize("kind", KINDS)
def test_coefficients_are_as_close_as_numpys(kind, deg):
    for seed in range(3):
        x, y = points(kind, seed)
        reference = exact_values(exact_fit(x, y, deg), x)
        ours = value_error(zulpoly.polyfit(x, y, deg), reference, x)
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", np.RankWarning)
            theirs = value_error(np.polyfit(x, y, deg), reference, x)
        assert ours <= 2 * theirs + 8 * EPS * np.ptp(y), (seed, ours, theirs)


@pytest.mark.parametrize("kind", KINDS)
def test_centred_form_holds_the_fit(kind):
    x, y = points(kind, 0)
    f = zulpoly.fit(x, y, 3)
    reference = exact_values(exact_fit(x, y, 3), x)
    assert f.rank == 4 and f.degree == 3 and f.condition >= 1
    assert centred_error(f, reference, x) <= 64 * EPS * np.ptp(y)
    # evaluating the fit (in t) keeps that accuracy, up to the rounding of t
    assert np.max(np.abs(f(x) - np.array([float(r) for r in reference]))) <= 1e-12 * np.ptp(y)
    residual = float(sum((Fraction(v) - r) ** 2 for v, r in zip(y, reference)))
    assert f.residual_sum_of_squares == pytest.approx(residual, rel=1e-9)


def test_weights_multiply_the_residuals_as_numpys_do():
    x, y = points("plain", 4)
    w = np.random.default_rng(5).uniform(0.1, 3.0, x.size)
    w[7] = 0.0  # a point with weight 0 is left out
    reference = exact_values(exact_fit(x, y, 2, w), x)
    f = zulpoly.fit(x, y, 2, w=w)
    assert centred_error(f, reference, x) <= 64 * EPS * np.ptp(y)
    without = zulpoly.fit(np.delete(x, 7), np.delete(y, 7), 2, w=np.delete(w, 7))
    np.testing.assert_allclose(f.coefficients, without.coefficients, rtol=1e-12, atol=1e-13)
    np.testing.assert_allclose(f.coefficients, np.polyfit(x, y, 2, w=w), rtol=1e-10, atol=1e-12)


def test_rank_below_the_degree_still_fits():
    x = np.repeat([0.0, 1.0, 2.0], 4)  # three distinct x for a cubic
    y = x**2 + np.tile([0.1, -0.1, 0.05, -0.05], 3)
    f = zulpoly.fit(x, y, 3)
    assert f.rank == 3
    np.testing.assert_allclose(f(np.array([0.0, 1.0, 2.0])), [0.0, 1.0, 4.0], atol=1e-12)


@pytest.mark.parametrize(
    "args, kwargs, error",
    [
        (([1, 2, 3], [1, 2, 3], -1), {}, ValueError),
        (([[1, 2]], [1, 2], 1), {}, TypeError),
        (([], [], 1), {}, TypeError),
        (([1, 2, 3], [1, 2], 1), {}, TypeError),
        (([1, 2, 3], [[1, 2, 3]], 1), {}, TypeError),
        (([1, 2, 3], [1, 2, 3], 1), {"w": [1, 2]}, TypeError),
        (([1, 2, 3], [1, 2, 3], 1), {"w": [[1, 2, 3]]}, TypeError),
        (([1, 2, 3], [1j, 2, 3], 1), {}, TypeError),
        (([1, 2, 3], [1, 2, 3], 3), {}, "ZUL_E_INVALID_ARGUMENT"),  # fewer points than deg + 1
        ((np.arange(30.0), np.arange(30.0), 21), {}, "ZUL_E_INVALID_ARGUMENT"),
        (([1, 2, 3], [1, 2, 3], 1), {"w": [1, -1, 1]}, "ZUL_E_INVALID_ARGUMENT"),
        (([1, np.nan, 3], [1, 2, 3], 1), {}, "ZUL_E_NONFINITE"),
        (([1, 2, 3], [1, 2, np.inf], 1), {}, "ZUL_E_NONFINITE"),
        (([1, 2, 3], [1, 2, 3], 1), {"w": [1, np.nan, 1]}, "ZUL_E_NONFINITE"),
    ],
)
def test_refused_arguments(args, kwargs, error):
    if isinstance(error, str):
        with pytest.raises(zulpoly.ZulError) as raised:
            zulpoly.polyfit(*args, **kwargs)
        assert raised.value.name == error
        assert isinstance(raised.value, np.linalg.LinAlgError) == (error == "ZUL_E_NONFINITE")
    else:
        with pytest.raises(error):
            zulpoly.polyfit(*args, **kwargs)
