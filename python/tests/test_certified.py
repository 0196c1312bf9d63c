"""Certified roots: what the discs claim checked against roots known
exactly, clusters and realness both ways, the reliability flag, and Newton's
refinement that knows multiplicity."""

import numpy as np
import pytest

import zulpoly
from zulpoly import Enclosure, Realness


def _contains(c, i, z):
    return abs(c.roots[i] - z) <= c.radii[i]


def test_discs_hold_the_exact_roots():
    # Integer roots, so the stored coefficients are exact and so are the roots.
    exact = np.arange(1.0, 7.0)
    c = zulpoly.certified_roots(np.poly(exact))
    assert c.proven and len(c) == 6 and c.roots.dtype == np.complex128
    assert np.all(c.enclosure == Enclosure.ISOLATED) and np.all(c.realness == Realness.REAL)
    np.testing.assert_array_equal(c.component_roots, 1)
    assert sorted(c.component.tolist()) == list(range(6)) and c.clusters == []
    for i in range(6):
        inside = [k for k in exact if _contains(c, i, k)]
        assert len(inside) == 1  # exactly one root in each isolated disc
        assert abs(c.roots[i] - inside[0]) <= c.relative_error[i] * abs(c.roots[i])
        assert c.relative_error[i] < 1e-10


def test_cluster_real_and_non_real_by_proof():
    # (x - 1)^2 (x - 2) (x^2 - 6x + 10): a double root, a real root, a pair 3 +- i.
    c = zulpoly.certified_roots(np.poly([1, 1, 2, 3 + 1j, 3 - 1j]).real)
    assert c.proven and len(c) == 5
    (cluster,) = c.clusters
    assert cluster.multiplicity == 2 and abs(cluster.centre - 1) <= cluster.radius < 1e-5
    assert cluster.realness == Realness.UNDECIDED  # a real double root or a close complex pair
    members = np.flatnonzero(c.enclosure == Enclosure.CLUSTER)
    assert len(members) == 2 and np.all(c.component_roots[members] == 2)
    assert np.all(c.component[members] == c.components.index(cluster))
    assert np.all(np.isinf(c.relative_error[members]))

    two = int(np.argmin(np.abs(c.roots - 2)))
    assert c.enclosure[two] == Enclosure.ISOLATED and c.realness[two] == Realness.REAL
    assert _contains(c, two, 2.0)
    pair = np.flatnonzero(np.abs(c.roots.imag) > 0.5)
    assert np.all(c.realness[pair] == Realness.NON_REAL)
    assert sorted(_contains(c, i, 3 + 1j) for i in pair) == [False, True]
    assert "cluster of 2" in repr(c)


@pytest.mark.parametrize(
    "roots, multiplicity, holds_real_root",
    [
        ([1, 1, 2, 3 + 1j, 3 - 1j], 2, False),  # an even cluster proves no real root
        ([1, 1, 1, -2], 3, True),                # an odd one closed under conjugation does
        ([0.5] * 5 + [3], 5, True),
    ],
)
def test_cluster_of_a_multiple_root(roots, multiplicity, holds_real_root):
    c = zulpoly.certified_roots(np.poly(roots).real)
    (cluster,) = c.clusters
    assert cluster.multiplicity == multiplicity and cluster.holds_real_root == holds_real_root
    assert abs(cluster.centre - roots[0]) <= cluster.radius
    assert np.count_nonzero(c.enclosure == Enclosure.CLUSTER) == multiplicity


def test_zero_roots_and_constants():
    c = zulpoly.certified_roots([1, -1, 0, 0])  # x^3 - x^2: 1, then the exact double zero
    assert c.roots.tolist() == [1, 0, 0] and np.all(c.realness == Realness.REAL)
    zero = c.components[c.component[1]]
    assert (zero.centre, zero.radius, zero.multiplicity) == (0, 0, 2)
    assert len(zulpoly.certified_roots([0.0, 3.0])) == 0  # a constant has no root


def test_effort_and_given_approximations():
    # (x - 1) ... (x - 20): the quick passes leave a cluster that the
    # compensated evaluation of the thorough ones takes apart.
    w = np.poly(np.arange(1.0, 21.0))
    quick = zulpoly.certified_roots(w, effort="quick")
    thorough = zulpoly.certified_roots(w)
    assert quick.proven and np.count_nonzero(quick.enclosure == Enclosure.ISOLATED) < 20
    assert np.all(thorough.enclosure == Enclosure.ISOLATED)

    given = zulpoly.certified_roots([1, -3, 2], [2.1, 0.9])  # discs about these, in this order
    assert given.proven and given.roots.tolist() == [2.1, 0.9]
    assert _contains(given, 0, 2.0) and _contains(given, 1, 1.0)


def test_nothing_proven_is_said_so():
    c = zulpoly.certified_roots([1, -3, 2], [1.0, np.nan])
    assert not c.proven and c.components == [] and np.all(np.isinf(c.radii))
    assert np.all(c.enclosure == Enclosure.UNRESOLVED) and np.all(c.component == -1)
    assert "nothing proven" in repr(c)


def test_certified_refusals():
    with pytest.raises(zulpoly.NonFiniteError):
        zulpoly.certified_roots([1, np.inf, 1])
    for zero in ([], [0.0, 0.0]):
        with pytest.raises(zulpoly.ZulError, match="ZUL_E_INVALID_ARGUMENT"):
            zulpoly.certified_roots(zero)
    with pytest.raises(zulpoly.ZulError, match="ZUL_E_INVALID_ARGUMENT"):
        zulpoly.certified_roots([1, -3, 2], [1.0])
    with pytest.raises(ValueError):
        zulpoly.certified_roots([1, -3, 2], effort="fast")


def test_refinement_knows_multiplicity():
    p = np.poly([1.0, 1.0, 2.0])  # a double root at 1
    found = zulpoly.refine_root(p, 1.01)
    assert found.multiplicity == 2 and found.converged
    assert abs(found.root - 1) <= 4 * np.spacing(1.0)
    # Told the root is simple, Newton's method drowns in rounding at about
    # the square root of the precision.
    simple = zulpoly.refine_root(p, 1.01, multiplicity=1)
    assert simple.multiplicity == 1 and 1e-12 < abs(simple.root - 1) < 1e-6
    assert abs(zulpoly.refine_root(p, 2.2).root - 2) <= np.spacing(2.0)


def test_refinement_shapes_and_complex_starts():
    p = [1.0, 0.0, 4.0]  # x^2 + 4
    r = zulpoly.refine_root(p, [[0.1 + 1.9j, -0.2 - 2.1j], [0.3 + 2.2j, 1j]])
    assert r.root.shape == (2, 2) and r.root.dtype == np.complex128 and r.steps.dtype == np.int32
    np.testing.assert_allclose(r.root, [[2j, -2j], [2j, 2j]], atol=1e-15)
    assert np.all(r.converged) and np.all(np.abs(r.value) <= r.bound)
    scalar = zulpoly.refine_root([1.0, -2.0], 0.0)
    assert np.ndim(scalar.root) == 0 and scalar.root == 2.0 and scalar.steps == 1


def test_refinement_refusals():
    with pytest.raises(zulpoly.NonFiniteError) as raised:
        zulpoly.refine_root([1.0, -2.0], [0.0, 1.0, np.nan])
    assert raised.value.index == 2
    with pytest.raises(zulpoly.NonFiniteError):
        zulpoly.refine_root([np.nan, -2.0], 1.0)
    with pytest.raises(zulpoly.ZulError, match="ZUL_E_INVALID_ARGUMENT"):
        zulpoly.refine_root([1.0, -2.0], 1.0, multiplicity=-1)
