"""The exceptions of zulpoly: a failed call of the library, with its status."""

import numpy as np

__all__ = ["ZulError", "NonFiniteError", "from_status"]

# The statuses that get their own class (the values of zulmthx142_x64.h).
_NONFINITE = "ZUL_E_NONFINITE"


class ZulError(Exception):
    """A call of the library failed.

    ``status`` is the library's negative status, unchanged; ``name`` its
    macro's name (``"CMATH_E_SINGULAR"``, ...); ``index`` the row of a batch
    or the point of an evaluation that failed, or None for a whole call.
    """

    def __init__(self, status, name, index=None):
        self.status = int(status)
        self.name = str(name)
        self.index = index
        where = "" if index is None else f" at index {index}"
        super().__init__(f"{self.name} ({self.status}){where}")

    def __reduce__(self):
        return (type(self), (self.status, self.name, self.index))


class NonFiniteError(ZulError, np.linalg.LinAlgError):
    """A NaN or infinite input. Also a numpy LinAlgError, which is what
    numpy.roots and numpy.polyfit raise for such input."""


def from_status(status, index=None):
    """The exception for a failed call's status (used by the C++ module)."""
    from . import _core

    name = _core.status_name(status)
    cls = NonFiniteError if name == _NONFINITE else ZulError
    return cls(status, name, index)
