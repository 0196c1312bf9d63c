"""Roots of a polynomial of any degree."""

import numpy as np

from . import _core
from ._coefficients import coefficients


def roots(p):
    """Every root of the polynomial with coefficients p (highest power first),
    as a complex128 array, like numpy.roots.

    As numpy.roots does: leading zeros are dropped, trailing zeros give that
    many roots 0 (exactly, at the end), and a constant, zero or empty p has
    no root. The roots come in the eigenvalue iteration's order, a complex
    pair as neighbours (positive imaginary part first, the second the exact
    conjugate). Unlike numpy.roots the result is complex even when every root
    is real. A NaN or infinite coefficient raises NonFiniteError (a numpy
    LinAlgError too). The iteration runs without the GIL.
    """
    a = coefficients(p)
    nonzero = np.flatnonzero(a)
    if nonzero.size == 0:
        return np.zeros(0, dtype=np.complex128)
    trailing = a.size - 1 - int(nonzero[-1])
    core = np.ascontiguousarray(a[int(nonzero[0]) : int(nonzero[-1]) + 1])
    found = _core.complex_roots(core)
    if trailing == 0:
        return found
    return np.concatenate((found, np.zeros(trailing, dtype=np.complex128)))


def real_roots(p):
    """The real roots of the polynomial with coefficients p (highest power
    first), ascending, as float64.

    The library's numerical solver: the companion matrix's eigenvalues that
    are real to its tolerance (|Im z| <= 1e-5 |z|), with multiplicity (x^2
    gives 0, 0; a double root may come back as two close values). Leading
    zeros are dropped; a constant or empty p has no root.
    """
    found = _core.real_roots(coefficients(p))
    found.sort()
    return found
