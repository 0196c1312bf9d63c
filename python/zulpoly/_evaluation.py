"""Evaluation of a polynomial with a bound on its rounding error."""

import numpy as np

from . import _core
from ._coefficients import coefficients


def polyval(p, x):
    """p(x) by Horner's rule, p highest power first as for numpy.polyval, and
    a bound on the rounding error of each value.

    Returns (values, bounds), both of x's shape (numpy scalars for a scalar x):
    |values - p(x)| <= bounds for the exact p(x), to first order in the unit
    roundoff, with the coefficients and x taken as exact. A value with
    |value| <= bound is indistinguishable from zero. x may be real or complex
    (values then complex, bounds real). An empty p is the zero polynomial.
    A NaN or infinite coefficient or point raises NonFiniteError (``index``:
    the first such point, flat). The loop runs without the GIL.
    """
    c = coefficients(p)
    z = np.asarray(x)
    if np.iscomplexobj(z):
        values, bounds = _core.polyval_complex(c, np.asarray(z, dtype=np.complex128, order="C"))
    else:
        values, bounds = _core.polyval_real(c, np.asarray(z, dtype=np.float64, order="C"))
    if z.ndim == 0:
        return values[()], bounds[()]
    return values, bounds
