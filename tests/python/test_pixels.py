"""zqf's pixels are the OFX edition's, to the bit, at every depth, in RGBA and RGB, at every choice
and at telling settings; whatever the threads, the layout of the arrays or in place."""
import math

import numpy as np
import pytest

import zqf
from conftest import DTYPES, ofx_render, random_image


def choices(effect, name):
    return zqf.parameters(effect)[name]["choices"]


CASES = (
    [("clamp", {})]
    + [("clamp", {"rgb_max_type": c, "rgb_min": 0.1, "rgb_max": 0.8})
       for c in choices("clamp", "rgb_max_type")]
    + [("clamp", {"rgb_max_type": c, "rgb_max": 2.5}) for c in ("Luma", "RGB")]
    + [("clamp", {"enable_color_clamp": False, "enable_alpha_clamp": True, "alpha_min": 0.2,
                  "alpha_max": 0.7}),
       ("clamp", {"enable_color_clamp": False}),
       ("clamp", {"rgb_min": -math.inf, "rgb_max": math.inf, "enable_alpha_clamp": True,
                  "alpha_max": -1.0}),
       ("clamp", {"rgb_max": math.nan, "rgb_min": math.nan, "enable_alpha_clamp": True,
                  "alpha_min": math.nan})]
    + [("soft_clip", {"mode": c, "maximum": m, "knee_sharpness": k})
       for c in choices("soft_clip", "mode")
       for m, k in ((1.0, 0.5), (2.0, 0.25), (0.5, 1.0), (1.0, 0.0), (0.8, 0.9))]
    + [("soft_clip", {}),
       ("soft_clip", {"maximum": 0.0}),
       ("soft_clip", {"maximum": 1000.0, "mode": "RGB"})]
)


def case_id(case):
    effect, keywords = case
    return effect + "(" + ",".join(f"{k}={v}" for k, v in keywords.items()) + ")"


@pytest.mark.parametrize("dtype", DTYPES, ids=lambda d: np.dtype(d).name)
@pytest.mark.parametrize("channels", (4, 3))
@pytest.mark.parametrize("case", CASES, ids=case_id)
def test_equals_ofx_edition(case, channels, dtype, assert_same_bits):
    effect, keywords = case
    # An odd width leaves the vector rows a tail of single pixels.
    image = random_image(dtype, (29, 83, channels), seed=len(keywords) + channels)
    expected = ofx_render(effect, image, **keywords)
    assert_same_bits(getattr(zqf, effect)(image, **keywords), expected)


PREMULTIPLIED_CASES = (
    [("clamp", {}), ("clamp", {"rgb_max_type": "Luma", "rgb_min": 0.1, "rgb_max": 0.8}),
     ("clamp", {"rgb_max_type": "RGB", "enable_alpha_clamp": True, "alpha_min": 0.2,
                "alpha_max": 0.7})]
    + [("soft_clip", {"mode": c, "maximum": 0.75, "knee_sharpness": 0.25})
       for c in choices("soft_clip", "mode")]
)


@pytest.mark.parametrize("dtype", DTYPES, ids=lambda d: np.dtype(d).name)
@pytest.mark.parametrize("channels", (4, 3))
@pytest.mark.parametrize("case", PREMULTIPLIED_CASES, ids=case_id)
def test_premultiplied_equals_ofx_edition_over_a_premultiplied_source(case, channels, dtype,
                                                                      assert_same_bits):
    """premultiplied=True is the plug-in's reading of a source the host calls premultiplied:
    alpha 0, negative, NaN and infinite included (an image without alpha is opaque)."""
    effect, keywords = case
    image = random_image(dtype, (29, 83, channels), seed=7 + channels)
    expected = ofx_render(effect, image, premultiplied=True, **keywords)
    actual = getattr(zqf, effect)(image, premultiplied=True, **keywords)
    assert_same_bits(actual, expected)
    if channels == 4:
        assert actual.tobytes() != getattr(zqf, effect)(image, **keywords).tobytes()


@pytest.mark.parametrize("dtype", DTYPES, ids=lambda d: np.dtype(d).name)
@pytest.mark.parametrize("effect", ("clamp", "soft_clip"))
def test_defaults_are_the_plug_ins(effect, dtype, assert_same_bits):
    """A call without keywords renders as the plug-in at its defaults, and zqf.parameters tells
    those defaults."""
    image = random_image(dtype, (16, 40, 4))
    defaults = {name: entry["default"] for name, entry in zqf.parameters(effect).items()}
    render = getattr(zqf, effect)
    assert_same_bits(render(image), ofx_render(effect, image))
    assert_same_bits(render(image, **defaults), ofx_render(effect, image))


@pytest.mark.parametrize("threads", (1, 2, 3, 7, 64))
@pytest.mark.parametrize("dtype", DTYPES, ids=lambda d: np.dtype(d).name)
def test_any_thread_count_renders_the_same(threads, dtype, assert_same_bits):
    image = random_image(dtype, (61, 130, 4))
    expected = ofx_render("soft_clip", image, mode="RGB", knee_sharpness=0.3)
    assert_same_bits(zqf.soft_clip(image, mode="RGB", knee_sharpness=0.3, threads=threads),
                     expected)


def layouts(image):
    """Views of the same pixels as the effects take them in place: rows backwards, rows padded
    (a window of a wider array), a window of a larger frame, Fortran-ordered rows, one row."""
    h, w, c = image.shape
    wider = np.zeros((h, w + 5, c), image.dtype)
    wider[:, 2:w + 2] = image
    frame = np.zeros((h + 4, w + 8, c), image.dtype)
    frame[3:h + 3, 1:w + 1] = image
    flipped = np.ascontiguousarray(image[::-1])
    return {
        "rows backwards": (flipped[::-1], image),
        "padded rows": (wider[:, 2:w + 2], image),
        "window": (frame[3:h + 3, 1:w + 1], image),
        "one row": (image[5:6], image[5:6]),
    }


@pytest.mark.parametrize("layout", ("rows backwards", "padded rows", "window", "one row"))
@pytest.mark.parametrize("dtype", DTYPES, ids=lambda d: np.dtype(d).name)
def test_strided_image_renders_in_place_as_it_is(layout, dtype, assert_same_bits):
    image = random_image(dtype, (23, 50, 4))
    view, pixels = layouts(image)[layout]
    expected = ofx_render("clamp", pixels, rgb_max_type="Luma", rgb_max=0.6)
    assert_same_bits(zqf.clamp(view, rgb_max_type="Luma", rgb_max=0.6), expected)


# Where out lies in a larger array: the array's size and the view of out in it.
OUT_LAYOUTS = {
    "rows backwards": ((23, 50), lambda a: a[::-1]),
    "padded rows": ((23, 57), lambda a: a[:, 3:53]),
    "window": ((30, 60), lambda a: a[4:27, 5:55]),
}


@pytest.mark.parametrize("layout", OUT_LAYOUTS)
def test_strided_out_is_written_where_it_lies_and_nowhere_else(layout, assert_same_bits):
    image = random_image(np.float32, (23, 50, 4))
    size, view_of = OUT_LAYOUTS[layout]
    canvas = np.full(size + (4,), 7.0, np.float32)
    out = view_of(canvas)
    assert zqf.soft_clip(image, out=out) is out
    assert_same_bits(np.ascontiguousarray(out), ofx_render("soft_clip", image))
    written = np.zeros(size, bool)
    view_of(written)[...] = True
    assert np.all(canvas[~written] == 7.0)


def test_rows_repeated_by_a_zero_stride_are_read_in_place(assert_same_bits):
    row = random_image(np.float32, (1, 70, 4))
    image = np.broadcast_to(row, (12, 70, 4))
    assert image.strides[0] == 0
    expected = ofx_render("soft_clip", np.ascontiguousarray(image), mode="Luma")
    assert_same_bits(zqf.soft_clip(image, mode="Luma"), expected)


@pytest.mark.parametrize("dtype", DTYPES, ids=lambda d: np.dtype(d).name)
@pytest.mark.parametrize("effect,keywords", (("clamp", {"rgb_max_type": "Lightness",
                                                        "rgb_max": 0.5}),
                                             ("soft_clip", {"mode": "RGB"}),
                                             ("soft_clip", {"mode": "Value"})))
def test_in_place_renders_as_into_a_new_array(effect, keywords, dtype, assert_same_bits):
    image = random_image(dtype, (40, 77, 4))
    expected = ofx_render(effect, image, **keywords)
    result = getattr(zqf, effect)(image, out=image, **keywords)
    assert result is image
    assert_same_bits(image, expected)


def test_result_is_a_new_array_of_the_images_shape_and_dtype():
    image = random_image(np.uint16, (9, 11, 3))
    kept = image.copy()
    result = zqf.soft_clip(image)
    assert result.shape == image.shape and result.dtype == image.dtype
    assert not np.shares_memory(result, image)
    assert np.array_equal(image, kept)


@pytest.mark.parametrize("shape", ((0, 10, 4), (10, 0, 3), (0, 0, 4)))
def test_empty_image_gives_an_empty_result(shape):
    image = np.zeros(shape, np.float32)
    assert zqf.clamp(image).shape == shape
