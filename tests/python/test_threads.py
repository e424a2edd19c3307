"""Renders from several Python threads at once give the pixels each gives alone, and the
interpreter's lock is let go while the pixels are rendered."""
import threading
import time

import numpy as np

import zqf
from conftest import random_image

# Each thread's own render, different effects, depths and settings, all sharing the pool.
JOBS = [
    ("soft_clip", np.float32, {"mode": "RGB", "knee_sharpness": 0.3}),
    ("soft_clip", np.uint8, {"mode": "Value"}),
    ("clamp", np.float32, {"rgb_max_type": "Luma", "rgb_max": 0.6}),
    ("clamp", np.uint16, {"rgb_max_type": "Lightness", "rgb_max": 0.4}),
]


def test_threads_rendering_at_once_give_the_pixels_of_one_at_a_time():
    images = [random_image(dtype, (301, 257, 4), seed=i) for i, (_, dtype, _) in enumerate(JOBS)]
    alone = [getattr(zqf, effect)(image, **keywords)
             for image, (effect, _, keywords) in zip(images, JOBS)]
    rounds = 25
    failures = []
    start = threading.Barrier(len(JOBS))

    def render(i):
        effect, _, keywords = JOBS[i]
        out = np.empty_like(images[i])
        start.wait()
        for _ in range(rounds):
            getattr(zqf, effect)(images[i], out=out, threads=3, **keywords)
            if out.tobytes() != alone[i].tobytes():
                failures.append(JOBS[i])

    threads = [threading.Thread(target=render, args=(i,)) for i in range(len(JOBS))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert failures == []


def test_the_lock_is_let_go_while_pixels_render():
    """While one thread renders a large frame on one thread of its own, this one keeps running:
    no gap between its steps comes near the render's length, as it would if the render held the
    interpreter's lock."""
    image = random_image(np.float32, (2160, 3840, 4))
    out = np.empty_like(image)
    span = {}

    def render():
        span["start"] = time.perf_counter()
        zqf.soft_clip(image, out=out, mode="RGB", threads=1)
        span["end"] = time.perf_counter()

    steps = []
    worker = threading.Thread(target=render)
    worker.start()
    while worker.is_alive():
        steps.append(time.perf_counter())
    worker.join()
    during = [t for t in steps if span["start"] <= t <= span["end"]]
    length = span["end"] - span["start"]
    assert length > 0.01, "the render should take long enough to tell"
    gaps = np.diff([span["start"]] + during + [span["end"]])
    assert gaps.max() < length / 2
