"""What the zqf module's tests share: the OFX edition's render of the same image, and test
images."""
import math
import re

import numpy as np
import pytest

import zqf
import zqf_ofx_render

OFX_IDENTIFIERS = {"clamp": "com.quillonworks.ZQFClamp",
                   "soft_clip": "com.quillonworks.ZQFSoftClip"}
DTYPES = (np.float32, np.uint16, np.uint8)


def ofx_values(effect, keywords):
    """The keywords as the OFX parameters hold them: under the script name, a boolean as 0 or 1,
    a choice as its index from 0."""
    table = zqf.parameters(effect)
    values = {}
    for name, value in keywords.items():
        script_name = re.sub(r"_([a-z])", lambda m: m.group(1).upper(), name)
        entry = table[name]
        if entry["type"] == "choice":
            value = entry["choices"].index(value)
        values[script_name] = float(value)
    return values


def ofx_render(effect, image, premultiplied=False, **keywords):
    return zqf_ofx_render.render(OFX_IDENTIFIERS[effect], np.ascontiguousarray(image),
                                 ofx_values(effect, keywords), premultiplied=premultiplied)


def random_image(dtype, shape, seed=1):
    """Every integer value equally likely; floats mostly from -0.5 to 4, with zeros, ones, NaNs,
    infinities, subnormals and values far beyond white strewn in."""
    rng = np.random.default_rng(seed)
    if dtype != np.float32:
        return rng.integers(0, np.iinfo(dtype).max, size=shape, endpoint=True, dtype=dtype)
    image = rng.uniform(-0.5, 4.0, size=shape).astype(np.float32)
    specials = np.array([0.0, -0.0, 1.0, math.nan, math.inf, -math.inf, 1e-40, -1e-40, 1e30,
                         1e-5, 2.0 ** -24], dtype=np.float32)
    strewn = rng.random(shape) < 0.05
    image[strewn] = rng.choice(specials, size=int(strewn.sum()))
    return image


def same_bits(a, b):
    """Equal to the bit, NaNs included."""
    return a.shape == b.shape and a.dtype == b.dtype and a.tobytes() == b.tobytes()


@pytest.fixture
def assert_same_bits():
    def check(actual, expected):
        assert actual.shape == expected.shape and actual.dtype == expected.dtype
        differ = np.argwhere(actual.view(np.uint8).reshape(actual.shape[:2] + (-1,))
                             != expected.view(np.uint8).reshape(expected.shape[:2] + (-1,)))
        assert differ.size == 0, (
            f"{len(differ)} bytes differ; first at (row, column) {tuple(differ[0][:2])}: "
            f"{actual[tuple(differ[0][:2])]} against {expected[tuple(differ[0][:2])]}")
    return check
