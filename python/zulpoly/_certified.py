"""Roots with a proof: inclusion discs, clusters and realness, and Newton's
refinement that knows multiplicity."""

import enum
from typing import NamedTuple

import numpy as np

from . import _core
from ._coefficients import coefficients


class Enclosure(enum.IntEnum):
    """What a root's disc proves about where the root is."""

    ISOLATED = 0    # the disc holds exactly one root
    CLUSTER = 1     # one of a component of m >= 2 discs holding m roots
    UNRESOLVED = 2  # nothing is proven


class Realness(enum.IntEnum):
    """What is proven about whether a root is real."""

    UNDECIDED = 0
    REAL = 1
    NON_REAL = 2


class Component(NamedTuple):
    """A connected component of discs: every one of its `multiplicity` roots
    is within `radius` of `centre`."""

    centre: complex
    radius: float
    multiplicity: int
    realness: Realness
    holds_real_root: bool


class CertifiedRoots:
    """The discs around the roots of a polynomial and what they prove.

    Per root, arrays in the finder's order (or the approximations' order),
    exact zero roots last:
      roots            complex128, the centres of the discs
      radii            float64, the radii (infinity when nothing is proven)
      component        int64, the index of the root's component (-1 when
                       nothing is proven)
      component_roots  int64, the roots in that component (1 when isolated)
      enclosure        int8, an Enclosure value
      realness         int8, a Realness value
      relative_error   float64, radius / |root| for an isolated root (0 for an
                       exact zero), infinity otherwise
    Per component: component_centres, component_radii,
    component_multiplicity, component_realness, component_holds_real_root;
    `components` gives them as Component tuples and `clusters` those of two
    roots or more.

    `proven` is the reliability flag: True when every disc was bounded, so
    that every claim above holds for the polynomial as stored; when False,
    nothing is claimed (every root UNRESOLVED, no component). `status` is the
    finder's success status (0, or a positive warning).
    """

    __slots__ = (
        "roots", "radii", "component", "component_roots", "enclosure", "realness",
        "relative_error", "component_centres", "component_radii", "component_multiplicity",
        "component_realness", "component_holds_real_root", "proven", "status",
    )

    def __init__(self, fields):
        for name in self.__slots__:
            setattr(self, name, fields[name])
        self.proven = bool(self.proven)
        self.status = int(self.status)

    def __len__(self):
        return self.roots.size

    @property
    def components(self):
        return [
            Component(complex(c), float(r), int(m), Realness(int(k)), bool(h))
            for c, r, m, k, h in zip(
                self.component_centres, self.component_radii, self.component_multiplicity,
                self.component_realness, self.component_holds_real_root)
        ]

    @property
    def clusters(self):
        return [c for c in self.components if c.multiplicity >= 2]

    def __repr__(self):
        if not self.proven:
            return f"CertifiedRoots({len(self)} roots, nothing proven)"
        isolated = int(np.count_nonzero(self.enclosure == Enclosure.ISOLATED))
        real = int(np.count_nonzero(self.realness == Realness.REAL))
        non_real = int(np.count_nonzero(self.realness == Realness.NON_REAL))
        parts = [f"{isolated} isolated", f"{real} real", f"{non_real} non-real"]
        for c in self.clusters:
            parts.append(f"cluster of {c.multiplicity} within {c.radius:.3g} of {c.centre:.17g}")
        return f"CertifiedRoots({len(self)} roots: " + ", ".join(parts) + ")"


_EFFORTS = {"thorough": True, "quick": False}


def certified_roots(p, approximations=None, *, effort="thorough"):
    """A disc around every root of the polynomial with coefficients p (highest
    power first) that provably holds a root of p as stored: the discs' union
    holds every root, and a connected component of m discs exactly m,
    counted with multiplicity. Returns a CertifiedRoots.

    The discs are built around the library's finder's roots, or around
    `approximations` (one per root of p once leading zeros are dropped, real
    or complex, in any order). Exact zero roots (trailing zero coefficients)
    are proven zeros, reported last. `effort` is "thorough" (the default:
    further passes with compensated evaluation where the first leave roots in
    clusters or undecided) or "quick" (at most three cheap passes).

    A NaN or infinite coefficient raises NonFiniteError; the zero (or empty)
    polynomial, or a count of approximations that is not the degree, raises
    ZulError (ZUL_E_INVALID_ARGUMENT); a constant has no root. The work runs
    without the GIL.
    """
    if effort not in _EFFORTS:
        raise ValueError(f"effort must be 'thorough' or 'quick', got {effort!r}")
    c = coefficients(p)
    z = None
    if approximations is not None:
        z = np.ascontiguousarray(np.atleast_1d(approximations), dtype=np.complex128)
        if z.ndim != 1:
            raise ValueError("approximations must be a rank-1 array")
    return CertifiedRoots(_core.certified_roots(c, z, _EFFORTS[effort]))


class Refinement(NamedTuple):
    """The outcome of refine_root, each field of the starting points' shape."""

    root: np.ndarray          # the refined roots (a start no step improved, unchanged)
    value: np.ndarray         # p at the root by Horner's rule
    bound: np.ndarray         # the bound on that value's rounding error
    steps: np.ndarray         # Newton steps taken
    multiplicity: np.ndarray  # the multiplicity the steps used
    converged: np.ndarray     # |p| (or |p^(m-1)| for m >= 2) within its bound


def refine_root(p, x0, *, multiplicity=0, max_steps=32):
    """Newton's method on the polynomial with coefficients p (highest power
    first) from each start in x0, knowing multiplicity: the step is
    x - m p(x) / p'(x), with m = `multiplicity`, or, for 0 (the default),
    estimated from p p'' / p'**2 as it goes. A step is taken only when it
    makes |p| smaller, and the iteration stops once |p| is within the running
    bound of Horner's rule or after `max_steps`; for m >= 2 it goes on with
    Newton's method on the (m - 1)-th derivative, whose root is simple, so a
    double root comes out to full precision rather than half.

    x0 may have any shape and may be complex (a complex root is refined in
    complex arithmetic; a real start stays real). Returns a Refinement whose
    fields have x0's shape (numpy scalars for a scalar x0). A NaN or infinite
    coefficient or start raises NonFiniteError (``index``: the first such
    start, flat); a negative multiplicity or max_steps raises ZulError
    (ZUL_E_INVALID_ARGUMENT). The loop runs without the GIL.
    """
    c = coefficients(p)
    x = np.asarray(x0)
    if np.iscomplexobj(x):
        flat = np.ascontiguousarray(x, dtype=np.complex128).reshape(-1)
        fields = _core.refine_complex(c, flat, int(max_steps), int(multiplicity))
    else:
        flat = np.ascontiguousarray(x, dtype=np.float64).reshape(-1)
        fields = _core.refine_real(c, flat, int(max_steps), int(multiplicity))
    shaped = [f.reshape(x.shape) for f in fields]
    if x.ndim == 0:
        shaped = [f[()] for f in shaped]
    return Refinement(*shaped)
