"""An 8K float frame renders with no memory beyond its output: none at all in place. Measured
twice: numpy's allocations as tracemalloc traces them, and the peak resident memory of a process
of its own."""
import subprocess
import sys
import textwrap
import tracemalloc

import numpy as np
import pytest

import zqf

SHAPE = (4320, 7680, 4)
FRAME_BYTES = int(np.prod(SHAPE)) * 4
# Python's own small objects, the arguments and the result's header; far below one row of 8K.
SLACK_TRACED = 64 * 1024
# Resident memory also holds thread stacks and the code paged in on first use.
SLACK_RESIDENT = 32 * 1024 * 1024


def frame():
    """A float frame of ramps from -0.5 to 4, every page written."""
    image = np.empty(SHAPE, np.float32)
    image[...] = np.linspace(-0.5, 4.0, SHAPE[1] * 4, dtype=np.float32).reshape(1, SHAPE[1], 4)
    return image


@pytest.fixture(scope="module")
def image():
    return frame()


def traced_peak(call):
    """The most memory traced at once during call, beyond what was traced before it."""
    tracemalloc.start()
    try:
        before = tracemalloc.get_traced_memory()[0]
        tracemalloc.reset_peak()
        result = call()
        peak = tracemalloc.get_traced_memory()[1] - before
    finally:
        tracemalloc.stop()
    return peak, result


@pytest.mark.parametrize("effect", ("soft_clip", "clamp"))
def test_traced_allocations_are_the_output_alone(image, effect):
    peak, out = traced_peak(lambda: getattr(zqf, effect)(image))
    assert out.nbytes == FRAME_BYTES
    assert FRAME_BYTES <= peak <= FRAME_BYTES + SLACK_TRACED


@pytest.mark.parametrize("effect", ("soft_clip", "clamp"))
def test_traced_allocations_in_place_are_none(image, effect):
    peak, _ = traced_peak(lambda: getattr(zqf, effect)(image, out=image))
    assert peak <= SLACK_TRACED


# The peak resident memory of the process's own memory map (VmHWM): getrusage's ru_maxrss would
# start from the parent's at the fork, a pytest process holding frames of its own.
RESIDENT_SCRIPT = textwrap.dedent("""
    import sys
    import zqf
    from test_memory import frame

    def peak():
        with open("/proc/self/status") as status:
            return next(int(line.split()[1]) * 1024 for line in status
                        if line.startswith("VmHWM:"))

    image = frame()
    before = peak()
    result = zqf.soft_clip(image, out=image if sys.argv[1] == "in place" else None)
    print(peak() - before)
""")


@pytest.mark.parametrize("where,expected", (("new", FRAME_BYTES), ("in place", 0)))
def test_peak_resident_memory_grows_by_the_output_alone(where, expected):
    grown = subprocess.run([sys.executable, "-c", RESIDENT_SCRIPT, where], check=True,
                           capture_output=True, text=True, cwd=__file__.rsplit("/", 1)[0])
    growth = int(grown.stdout)
    assert expected <= growth + SLACK_RESIDENT and growth <= expected + SLACK_RESIDENT
