"""Least-squares polynomial fits."""

import numpy as np

from . import _core
from ._coefficients import real_array
from ._evaluation import polyval


class Fit:
    """A least-squares polynomial fit (what fit() returns).

    coefficients             in powers of x, highest first (numpy.polyfit's)
    centred                  in t = (x - centre) / scale, highest first
    centre, scale            the change of variable (scale maps the points'
                             x range onto [-1, 1])
    residual_sum_of_squares  sum (w_i (y_i - p(x_i)))^2
    rank                     of the scaled Vandermonde matrix; below
                             degree + 1 the fit is not determined by the
                             points, and the centred coefficients of the
                             columns left out are 0
    condition                estimate of that matrix's condition number

    Calling the fit evaluates it in the centred form, which holds it to
    working accuracy where powers of x cannot (points far from 0 or close
    together).
    """

    __slots__ = ("coefficients", "centred", "centre", "scale", "residual_sum_of_squares",
                 "rank", "condition")

    def __init__(self, parts):
        for name in self.__slots__:
            setattr(self, name, parts[name])

    @property
    def degree(self):
        return len(self.centred) - 1

    def __call__(self, x):
        t = (np.asarray(x, dtype=np.float64) - self.centre) / self.scale
        return polyval(self.centred, t)[0]

    def __repr__(self):
        return (f"Fit(degree={self.degree}, rank={self.rank}, centre={self.centre!r}, "
                f"scale={self.scale!r}, residual_sum_of_squares={self.residual_sum_of_squares!r})")


def fit(x, y, deg, w=None):
    """The least-squares polynomial of degree deg (0 ... 20) through (x, y),
    as a Fit: coefficients in powers of x and in the centred variable, the
    residual sum of squares, the rank and the condition estimate.

    Weights multiply the residuals, as numpy.polyfit's do (1/sigma, not
    1/sigma**2): the fit minimises sum (w_i (y_i - p(x_i)))**2. It is made by
    a QR of the centred and scaled Vandermonde matrix, without the GIL.

    Raises TypeError and ValueError for the arguments numpy.polyfit refuses
    (deg < 0, x or y not 1-D, lengths that differ, no point), NonFiniteError
    for a NaN or infinite x, y or weight, and ZulError (ZUL_E_INVALID_ARGUMENT)
    for a degree above 20, a negative weight, or fewer points than deg + 1
    (where numpy gives a minimum-norm solution with a warning).
    """
    xs = real_array(x, "x")
    ys = real_array(y, "y")
    deg = int(deg)
    if deg < 0:
        raise ValueError("expected deg >= 0")
    if xs.ndim != 1:
        raise TypeError("expected 1D vector for x")
    if xs.size == 0:
        raise TypeError("expected non-empty vector for x")
    if ys.ndim != 1:
        raise TypeError("expected 1D vector for y (one fit per call)")
    if xs.shape[0] != ys.shape[0]:
        raise TypeError("expected x and y to have same length")
    ws = None
    if w is not None:
        ws = real_array(w, "w")
        if ws.ndim != 1:
            raise TypeError("expected a 1-d array for weights")
        if ws.shape[0] != ys.shape[0]:
            raise TypeError("expected w and y to have the same length")
    return Fit(_core.polyfit(xs, ys, deg, ws))


def polyfit(x, y, deg, w=None):
    """The coefficients of the least-squares polynomial of degree deg through
    (x, y), highest power first, as numpy.polyfit(x, y, deg, w=w) gives them:
    fit(x, y, deg, w).coefficients (see fit(), which also gives the centred
    form, the residual, the rank and the condition).

    Far from x = 0 (x = 1e6 +- 1) or with the points close together, values
    computed from any coefficients in powers of x lose most of their digits
    (numpy's as well); evaluate fit(...) itself there, in its centred form.
    """
    return fit(x, y, deg, w).coefficients
