"""Every refusal raises TypeError or ValueError naming what is wrong and what is taken, before
anything is written: out keeps every byte it had."""
import math

import numpy as np
import pytest

import zqf

SHAPE = (6, 10, 4)
IMAGE = np.linspace(-0.5, 3.0, num=int(np.prod(SHAPE)), dtype=np.float32).reshape(SHAPE)


def unaligned(shape, dtype):
    """An array whose samples start one byte off their size."""
    raw = np.zeros(int(np.prod(shape)) * np.dtype(dtype).itemsize + 1, np.uint8)
    return raw[1:].view(dtype).reshape(shape)


# effect, keywords, the error, and words its message must hold.
KEYWORD_REFUSALS = [
    ("soft_clip", {"mode": "luma"}, ValueError, ["mode", "'Lightness', 'Luma', 'RGB', 'Value'"]),
    ("soft_clip", {"mode": 2}, TypeError, ["mode", "'Lightness', 'Luma', 'RGB', 'Value'"]),
    ("soft_clip", {"maximum": -0.5}, ValueError, ["maximum", "at least 0", "-0.5"]),
    ("soft_clip", {"maximum": math.nan}, ValueError, ["maximum", "at least 0"]),
    ("soft_clip", {"maximum": True}, TypeError, ["maximum", "number"]),
    ("soft_clip", {"maximum": "1"}, TypeError, ["maximum", "number"]),
    ("soft_clip", {"maximum": 1 + 2j}, TypeError, ["maximum", "number"]),
    ("soft_clip", {"maximum": 10 ** 400}, ValueError, ["maximum", "at least 0"]),
    ("soft_clip", {"knee_sharpness": 1.01}, ValueError, ["knee_sharpness", "from 0 to 1"]),
    ("soft_clip", {"knee_sharpness": -1e-9}, ValueError, ["knee_sharpness", "from 0 to 1"]),
    ("soft_clip", {"knee_sharpness": math.nan}, ValueError, ["knee_sharpness", "from 0 to 1"]),
    ("soft_clip", {"knee": 0.5}, TypeError, ["'knee'", "knee_sharpness"]),
    ("soft_clip", {"rgb_max": 0.5}, TypeError, ["'rgb_max'", "mode, maximum, knee_sharpness"]),
    ("clamp", {"maximum": 1.0}, TypeError, ["clamp()", "'maximum'", "rgb_max_type"]),
    ("clamp", {"enable_color_clamp": 1}, TypeError, ["enable_color_clamp", "True or False"]),
    ("clamp", {"enable_alpha_clamp": "yes"}, TypeError, ["enable_alpha_clamp", "True or False"]),
    ("clamp", {"rgb_max_type": "value"}, ValueError, ["rgb_max_type", "'Value'"]),
    ("clamp", {"rgb_max_type": 3}, TypeError, ["rgb_max_type", "'Value'"]),
    ("clamp", {"rgb_min": None}, TypeError, ["rgb_min", "any number"]),
    ("clamp", {"threads": 0}, ValueError, ["threads", "from 1 to 256"]),
    ("clamp", {"threads": 257}, ValueError, ["threads", "from 1 to 256"]),
    ("clamp", {"threads": 10 ** 30}, ValueError, ["threads", "from 1 to 256"]),
    ("clamp", {"threads": 2.0}, TypeError, ["threads", "whole number"]),
    ("clamp", {"threads": True}, TypeError, ["threads", "whole number"]),
    ("soft_clip", {"premultiplied": "yes"}, TypeError, ["premultiplied", "True or False"]),
    ("clamp", {"premultiplied": 1}, TypeError, ["premultiplied", "True or False"]),
]


def check_refusal(call, error, words):
    with pytest.raises(error) as raised:
        call()
    for word in words:
        assert word in str(raised.value)


@pytest.mark.parametrize("effect,keywords,error,words", KEYWORD_REFUSALS,
                         ids=lambda v: repr(v) if isinstance(v, dict) else None)
def test_bad_keyword_is_refused_and_nothing_written(effect, keywords, error, words):
    out = np.full(SHAPE, 9.0, np.float32)
    check_refusal(lambda: getattr(zqf, effect)(IMAGE, out=out, **keywords), error, words)
    assert np.all(out == 9.0)


# The image, the error and the words its message must hold.
IMAGE_REFUSALS = {
    "a list": (IMAGE.tolist(), TypeError, ["image", "numpy array", "list"]),
    "float64": (IMAGE.astype(np.float64), TypeError, ["image", "float32, uint8 or uint16",
                                                     "float64"]),
    "float16": (IMAGE.astype(np.float16), TypeError, ["float16"]),
    "int16": (IMAGE.astype(np.int16), TypeError, ["int16"]),
    "big-endian float32": (IMAGE.astype(">f4"), TypeError, ["native byte order", ">f4"]),
    "two dimensions": (IMAGE[:, :, 0], ValueError, ["(height, width, 4)", "(6, 10)"]),
    "two channels": (IMAGE[:, :, :2], ValueError, ["(height, width, 3)", "(6, 10, 2)"]),
    "four dimensions": (IMAGE[None], ValueError, ["(1, 6, 10, 4)"]),
    "every other pixel": (IMAGE[:, ::2], ValueError, ["strides", "ascontiguousarray"]),
    "channels backwards": (IMAGE[:, :, ::-1], ValueError, ["strides", "ascontiguousarray"]),
    "column-major": (np.asfortranarray(IMAGE), ValueError, ["strides", "ascontiguousarray"]),
    "unaligned": (unaligned(SHAPE, np.float32), ValueError, ["on their own size"]),
}


@pytest.mark.parametrize("case", IMAGE_REFUSALS)
def test_bad_image_is_refused_and_nothing_written(case):
    image, error, words = IMAGE_REFUSALS[case]
    out = np.full(SHAPE, 9.0, np.float32)
    check_refusal(lambda: zqf.soft_clip(image, out=out), error, words)
    assert np.all(out == 9.0)


def zero_row_stride(shape):
    base = np.full(shape[1:], 9.0, np.float32)
    return np.lib.stride_tricks.as_strided(base, shape, (0,) + base.strides, writeable=True)


def read_only(shape):
    out = np.full(shape, 9.0, np.float32)
    out.flags.writeable = False
    return out


def overlapping(shape):
    """image and out, views of one buffer a row apart."""
    buffer = np.full((shape[0] + 1,) + shape[1:], 9.0, np.float32)
    return buffer[1:], buffer[:-1], buffer


def mirrored(shape):
    """image and out, the same memory, rows in opposite orders."""
    buffer = np.full(shape, 9.0, np.float32)
    return buffer, buffer[::-1], buffer


def apart(out):
    return IMAGE, out, out


# image, out, and the buffer that must keep its bytes; the error and words its message must hold.
OUT_REFUSALS = {
    "another dtype": (apart(np.full(SHAPE, 9, np.uint16)), TypeError, ["out", "float32",
                                                                     "uint16"]),
    "another shape": (apart(np.full((6, 10, 3), 9.0, np.float32)), ValueError,
                      ["out", "(6, 10, 4)", "(6, 10, 3)"]),
    "a list": ((IMAGE, [[0.0]], None), TypeError, ["out", "numpy array", "list"]),
    "read-only": (apart(read_only(SHAPE)), ValueError, ["out", "read-only"]),
    "rows on one another": (apart(zero_row_stride(SHAPE)), ValueError, ["out", "overlap"]),
    "every other pixel": (apart(np.full((6, 20, 4), 9.0, np.float32)[:, ::2]), ValueError,
                          ["out", "ascontiguousarray"]),
    "overlapping image": (overlapping(SHAPE), ValueError, ["shares memory", "out=image"]),
    "image mirrored": (mirrored(SHAPE), ValueError, ["shares memory", "out=image"]),
}


@pytest.mark.parametrize("case", OUT_REFUSALS)
def test_bad_out_is_refused_and_nothing_written(case):
    (image, out, buffer), error, words = OUT_REFUSALS[case]
    before = None if buffer is None else buffer.copy()
    check_refusal(lambda: zqf.clamp(image, out=out), error, words)
    if buffer is not None:
        assert buffer.tobytes() == before.tobytes()


def test_parameters_have_the_plug_ins_names_in_snake_case():
    assert list(zqf.parameters("clamp")) == [
        "enable_color_clamp", "rgb_max_type", "rgb_min", "rgb_max", "enable_alpha_clamp",
        "alpha_min", "alpha_max"]
    assert list(zqf.parameters("soft_clip")) == ["mode", "maximum", "knee_sharpness"]
    assert zqf.parameters("clamp")["rgb_max_type"]["label"] == "RGB Max Type"


def test_parameters_of_an_unknown_effect_are_refused():
    check_refusal(lambda: zqf.parameters("softclip"), ValueError, ["'clamp', 'soft_clip'"])


def float_limits():
    for effect in ("clamp", "soft_clip"):
        for name, entry in zqf.parameters(effect).items():
            if entry["type"] != "float":
                continue
            low, high = entry["range"]
            for limit, outward in ((low, -math.inf), (high, math.inf)):
                yield effect, name, limit, outward


@pytest.mark.parametrize("effect,name,limit,outward", float_limits())
def test_a_sliders_range_is_the_one_parameters_tells(effect, name, limit, outward):
    """Each end of a valid range is taken; a number just past a finite end is refused."""
    render = getattr(zqf, effect)
    render(IMAGE, **{name: limit})
    if math.isinf(limit):
        return
    beyond = math.nextafter(limit, outward)
    check_refusal(lambda: render(IMAGE, **{name: beyond}), ValueError, [name])


def test_numpy_scalars_are_taken_as_the_numbers_and_truth_values_they_are():
    expected = zqf.clamp(IMAGE, rgb_max=0.75, enable_alpha_clamp=True)
    given = zqf.clamp(IMAGE, rgb_max=np.float32(0.75), enable_alpha_clamp=np.bool_(True))
    assert given.tobytes() == expected.tobytes()


def test_premultiplied_false_renders_straight_colour():
    assert zqf.soft_clip(IMAGE, premultiplied=False).tobytes() == zqf.soft_clip(IMAGE).tobytes()
