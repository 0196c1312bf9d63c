"""The exception classes: status, name, and numpy's class for non-finite
input."""

import pickle

import numpy as np
import pytest

import zulpoly
from zulpoly.errors import from_status


def test_status_names_and_classes():
    e = None
    try:
        zulpoly.solve_quadratic([[0.0, 0.0, 1.0]])
    except zulpoly.ZulError as raised:
        e = raised
    assert e is not None and type(e) is zulpoly.ZulError
    assert e.name == "CMATH_E_SINGULAR" and zulpoly.status_name(e.status) == e.name
    assert str(e) == f"CMATH_E_SINGULAR ({e.status}) at index 0"

    nonfinite = from_status(_nonfinite_status())
    assert type(nonfinite) is zulpoly.NonFiniteError
    assert isinstance(nonfinite, np.linalg.LinAlgError) and nonfinite.index is None
    assert zulpoly.status_name(0) == "success" and zulpoly.status_name(-12345) == "unknown failure"


def _nonfinite_status():
    with pytest.raises(zulpoly.NonFiniteError) as raised:
        zulpoly.roots([np.nan, 1.0])
    return raised.value.status


def test_errors_survive_pickling():
    e = from_status(_nonfinite_status(), 3)
    again = pickle.loads(pickle.dumps(e))
    assert (type(again), again.status, again.name, again.index) == (
        type(e), e.status, e.name, e.index)
