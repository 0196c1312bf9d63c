"""zulpoly: roots, evaluation and fits of real polynomials, numpy-style.

Every polynomial is given by its coefficients highest power first, as numpy
orders them: [1, -3, 2] is x**2 - 3*x + 2.

    roots(p)            every root, complex128 (as numpy.roots)
    real_roots(p)       the real roots, float64, ascending
    solve_quadratic(c)  an (N, 3) batch of quadratics: (roots, counts)
    solve_cubic(c)      an (N, 4) batch of cubics
    solve_quartic(c)    an (N, 5) batch of quartics
    polyfit(x, y, deg, w=None)   least-squares fit, highest power first
    fit(x, y, deg, w=None)       the same with its centred form, residual,
                                 rank and condition (a Fit)
    polyval(p, x)       (values, error bounds)
    accurate_roots(c)   an (N, k) batch, k = 2 ... 5, by the accurate mode:
                        (roots, multiplicities, counts)
    certified_roots(p)  discs that prove where every root is (CertifiedRoots)
    refine_root(p, x0)  Newton's method that knows multiplicity (Refinement)

A failed call raises ZulError (``.status``, ``.name``); a NaN or infinite
input raises its subclass NonFiniteError, which is a numpy LinAlgError too.
"""

from . import _core
from ._accurate import accurate_roots
from ._certified import (CertifiedRoots, Component, Enclosure, Realness, Refinement,
                         certified_roots, refine_root)
from ._closed_forms import solve_cubic, solve_quadratic, solve_quartic
from ._evaluation import polyval
from ._fit import Fit, fit, polyfit
from ._roots import real_roots, roots
from .errors import NonFiniteError, ZulError

__version__ = _core.__version__
status_name = _core.status_name

__all__ = [
    "roots",
    "real_roots",
    "solve_quadratic",
    "solve_cubic",
    "solve_quartic",
    "polyfit",
    "fit",
    "Fit",
    "polyval",
    "accurate_roots",
    "certified_roots",
    "CertifiedRoots",
    "Component",
    "Enclosure",
    "Realness",
    "refine_root",
    "Refinement",
    "status_name",
    "ZulError",
    "NonFiniteError",
    "__version__",
]
