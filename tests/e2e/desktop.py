"""What the end-to-end drivers share: the keyboard and mouse through
xdotool, and waiting for what the program shows."""
import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from checks import check, failures, finish  # noqa: E402,F401


def read_rows():
    """The rule book's rows the end-to-end tests type (tests/rows.json):
    [(texts, lowest, highest)]."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'rows.json'), encoding='utf-8') as f:
        return [(row['texts'], row['lowest'], row['highest']) for row in json.load(f)['rows']]


def xdotool(*args):
    return subprocess.run(['xdotool', *map(str, args)], check=True, capture_output=True,
                          text=True, timeout=30).stdout


def wait_for(what, probe, seconds=20):
    """The first value of `probe()` that is not None, polled for `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        value = probe()
        if value is not None:
            return value
        if time.monotonic() > deadline:
            raise SystemExit(f'FAIL: timed out waiting for {what}')
        time.sleep(0.1)


def read_form(path):
    """The window as the generator describes it (form.json): title, size, each
    control's class, place, text, state, accessible name and label, the Tab
    order, the order a click reads the fields, and the shared texts."""
    with open(path, encoding='utf-8') as f:
        return json.load(f)


def contrast(a, b):
    """The WCAG 2 contrast ratio of two 0xRRGGBB colours."""
    def luminance(colour):
        channels = [((colour >> shift) & 0xff) / 255 for shift in (16, 8, 0)]
        r, g, b = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
        return 0.2126 * r + 0.7152 * g + 0.0722 * b
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def ink_contrast(pixels, width, height, inset=4):
    """How far the strongest ink inside a field stands out from its commonest
    colour, its background: (ratio, background). The frame is left out."""
    inside = [pixels[y * width + x] for y in range(inset, height - inset) for x in range(inset, width - inset)]
    background = max(set(inside), key=inside.count)
    return max(contrast(p, background) for p in set(inside)), background
