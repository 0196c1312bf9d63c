"""Argument handling shared by the functions: numpy's conventions for a
polynomial given as coefficients, highest power first."""

import numpy as np


def coefficients(p):
    """p as a 1-D float64 array in C order. Complex coefficients are refused
    (the library's polynomials are real); numpy's message for other ranks."""
    a = np.atleast_1d(np.asarray(p))
    if a.ndim != 1:
        raise ValueError("Input must be a rank-1 array.")
    return real_array(a, "coefficients")


def real_array(a, what):
    a = np.asarray(a)
    if np.iscomplexobj(a):
        raise TypeError(f"{what} must be real")
    return np.ascontiguousarray(a, dtype=np.float64)
