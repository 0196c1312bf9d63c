"""The closed forms' accurate mode over batches of polynomials."""

from . import _core
from ._coefficients import real_array


def accurate_roots(coeffs):
    """Real roots, each with its multiplicity, of each row of an (N, k) array
    of coefficients, highest power first, 2 <= k <= 5 (degree one to four).

    Every real root is polished against the row's own coefficients to a
    backward error of a few units of rounding, and roots that coincide to
    working precision come back once with their multiplicity (x**2 - 2*x + 1
    gives 1 with multiplicity 2).

    Returns (roots, multiplicities, counts): roots an (N, k - 1) float64 array,
    each row's distinct real roots ascending and padded with NaN;
    multiplicities an int32 array of the same shape, padded with 0; counts an
    int32 array of N, the number of distinct roots of each row
    (``multiplicities.sum(axis=1)`` counts them with multiplicity). A single
    row may be given as a 1-D array.

    Unlike solve_cubic and solve_quartic, leading zeros are allowed: the row
    is solved at its lower degree. A row the mode refuses raises ZulError with
    the row as ``index``: NonFiniteError for a NaN or infinite coefficient,
    CMATH_E_SINGULAR for a constant or zero row. The loop runs in C++ without
    the GIL.
    """
    a = real_array(coeffs, "coefficients")
    if a.ndim == 1:
        a = a.reshape(1, -1)
    if a.ndim != 2 or not 2 <= a.shape[1] <= 5:
        raise ValueError(f"coefficients must be an (N, k) array with 2 <= k <= 5, got shape {a.shape}")
    return _core.accurate_roots(a)
