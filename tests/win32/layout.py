"""Runs the layout test program under wine at a system DPI.

usage: layout.py PROGRAM --dpi N [PROGRAM'S ARGUMENTS...]
Run by run.sh inside an X server of its own, with WINEPREFIX set."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_settings import set_desktop  # noqa: E402


def main():
    program, flag, dpi, *rest = sys.argv[1:]
    if flag != '--dpi':
        raise SystemExit(__doc__)
    set_desktop(int(dpi))
    sys.exit(subprocess.run(['wine', program, *rest]).returncode)


if __name__ == '__main__':
    main()
