"""What the end-to-end drivers share: the keyboard and mouse through
xdotool, and waiting for what the program shows."""
import subprocess
import time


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
