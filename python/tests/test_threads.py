"""The long calls release the GIL: another Python thread runs meanwhile."""

import threading
import time

import numpy as np
import pytest

import zulpoly


def longest_stall_during(call):
    """Runs `call` in a worker thread while this thread ticks a clock; returns
    the longest time between two ticks and the call's duration. Were the GIL
    held for the call, this thread would stall for all of it; released, it
    stalls only for the switch intervals of the worker's Python code."""
    started = threading.Event()
    span = {}

    def work():
        started.set()
        t0 = time.perf_counter()
        call()
        span["call"] = time.perf_counter() - t0

    worker = threading.Thread(target=work)
    # The clock starts before the worker: waiting for it to start gives up the
    # GIL, and a call that keeps it would run whole before this thread ticks.
    longest = 0.0
    last = time.perf_counter()
    worker.start()
    started.wait()
    while worker.is_alive():
        now = time.perf_counter()
        longest = max(longest, now - last)
        last = now
    # A stall that lasts until the worker ends leaves the loop at once: count
    # it too.
    longest = max(longest, time.perf_counter() - last)
    worker.join()
    return longest, span["call"]


rng = np.random.default_rng(3)
# Inputs made beforehand, so that the worker thread does little but the call.
POLYNOMIAL = rng.standard_normal(1000)
QUARTICS = rng.standard_normal((600_000, 5))
POINTS = rng.standard_normal(2_000_000)


@pytest.mark.parametrize(
    "call",
    [
        lambda: zulpoly.roots(POLYNOMIAL),
        lambda: zulpoly.real_roots(POLYNOMIAL),
        lambda: zulpoly.solve_quartic(QUARTICS),
        lambda: zulpoly.polyval(POLYNOMIAL[:50], POINTS),
        lambda: zulpoly.accurate_roots(QUARTICS),
        lambda: zulpoly.certified_roots(POLYNOMIAL),
        lambda: zulpoly.refine_root(POLYNOMIAL[:50], POINTS[:200_000]),
    ],
    ids=["roots", "real_roots", "solve_quartic", "polyval", "accurate_roots", "certified_roots",
         "refine_root"],
)
def test_long_calls_release_the_gil(call):
    # A call that keeps the GIL stalls this thread for all of it every time; a
    # loaded machine may stall it for a while now and then, so one attempt in
    # three showing the thread ran through most of the call is enough.
    attempts = []
    for _ in range(3):
        stall, duration = longest_stall_during(call)
        assert duration > 0.03  # long enough to tell the two apart
        attempts.append((stall, duration))
        if stall < 0.5 * duration:
            return
    pytest.fail(f"this thread stalled through the call: (stall, duration) = {attempts}")


def test_threads_at_once_give_the_same_results():
    rows = rng.standard_normal((20_000, 5))
    expected = zulpoly.solve_quartic(rows)
    out = [None] * 4

    def work(i):
        out[i] = zulpoly.solve_quartic(rows)

    threads = [threading.Thread(target=work, args=(i,)) for i in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for roots, counts in out:
        np.testing.assert_array_equal(roots, expected[0])
        np.testing.assert_array_equal(counts, expected[1])
