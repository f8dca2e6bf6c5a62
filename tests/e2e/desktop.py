"""What the end-to-end drivers share: the keyboard and mouse through
xdotool, and waiting for what the program shows."""
import subprocess
import time
import xml.etree.ElementTree as ET


failures = []


def check(ok, message):
    """Notes a failed check and goes on, so that one run reports them all."""
    if not ok:
        failures.append(message)
        print(f'FAIL: {message}', flush=True)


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
    """The window as form1.ui describes it: title, size, each control's class,
    place, text, state, accessible name and label, and the Tab order."""
    root = ET.parse(path).getroot()
    top = root.find('widget')
    form = {'title': top.find("property[@name='windowTitle']/string").text, 'controls': {}}
    rect = top.find("property[@name='geometry']/rect")
    form['size'] = [int(rect.findtext('width')), int(rect.findtext('height'))]
    labels = {w.findtext("property[@name='buddy']/cstring"): w.findtext("property[@name='text']/string")
              for w in top.findall('widget')}
    for w in top.findall('widget'):
        r = w.find("property[@name='geometry']/rect")
        enabled = w.find("property[@name='enabled']/bool")
        form['controls'][w.get('name')] = {
            'class': w.get('class'),
            'rect': [int(r.findtext(k)) for k in ('x', 'y', 'width', 'height')],
            'text': w.findtext("property[@name='text']/string") or '',
            'enabled': enabled is None or enabled.text == 'true',
            'name': w.findtext("property[@name='accessibleName']/string"),
            'label': labels.get(w.get('name')),
        }
    form['tabstops'] = [t.text for t in root.findall('tabstops/tabstop')]
    return form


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
