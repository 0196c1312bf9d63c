"""The closed-form solvers over batches of polynomials."""

import numpy as np

from . import _core
from ._coefficients import real_array


def _batch(solve, coeffs, k):
    a = real_array(coeffs, "coefficients")
    if a.ndim == 1 and a.shape[0] == k:
        a = a.reshape(1, k)
    if a.ndim != 2 or a.shape[1] != k:
        raise ValueError(f"coefficients must be an (N, {k}) array, got shape {a.shape}")
    return solve(a)


_DOC = """Real roots of each row of an (N, {k}) array of coefficients, highest
    power first ({row}), by the library's closed form{note}.

    Returns (roots, counts): roots an (N, {m}) float64 array, each row's real
    roots ascending and padded with NaN; counts an int32 array of N, the number
    of roots of each row (a double root that the solver reports once counts
    once). A single row of {k} may be given as a 1-D array. The loop runs in
    C++ without the GIL. A row the solver refuses (a NaN or infinite
    coefficient: NonFiniteError{refuse}) raises ZulError with its status and
    the row as ``index``.
    """


def solve_quadratic(coeffs):
    return _batch(_core.solve_quadratic, coeffs, 3)


def solve_cubic(coeffs):
    return _batch(_core.solve_cubic, coeffs, 4)


def solve_quartic(coeffs):
    return _batch(_core.solve_quartic, coeffs, 5)


solve_quadratic.__doc__ = _DOC.format(
    k=3, m=2, row="a, b, c", note=" (a = 0 is the linear equation; a = b = 0 raises CMATH_E_SINGULAR)",
    refuse="")
solve_cubic.__doc__ = _DOC.format(
    k=4, m=3, row="a, b, c, d", note=" on the monic form (b/a, c/a, d/a)",
    refuse="; a = 0: ZUL_E_INVALID_ARGUMENT")
solve_quartic.__doc__ = _DOC.format(
    k=5, m=4, row="a, ..., e", note=" on the monic form (b/a, ..., e/a)",
    refuse="; a = 0: ZUL_E_INVALID_ARGUMENT")
