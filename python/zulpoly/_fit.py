"""Least-squares polynomial fits."""

import numpy as np

from . import _core
from ._coefficients import real_array


def polyfit(x, y, deg, w=None):
    """The least-squares polynomial of degree deg through (x, y), its
    coefficients highest power first, as numpy.polyfit gives them.

    deg = 3 without weights is the library's cubic fit (which falls back to
    the least-squares parabola, with a leading 0.0, when x has fewer than
    four distinct values).
    """
    xs = real_array(x, "x")
    ys = real_array(y, "y")
    if xs.ndim != 1:
        raise TypeError("expected 1D vector for x")
    if ys.ndim != 1:
        raise TypeError("expected 1D vector for y")
    if xs.shape[0] != ys.shape[0]:
        raise TypeError("expected x and y to have same length")
    deg = int(deg)
    if deg < 0:
        raise ValueError("expected deg >= 0")
    if deg == 3 and w is None:
        coefficients, _ = _core.fit_cubic(xs, ys)
        return coefficients
    raise NotImplementedError("only the cubic without weights for now")
