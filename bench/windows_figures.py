#!/usr/bin/python3
"""Start-up time of the Windows program under wine, beside a bare Win32
window with the same controls and texts, and the program's size.

Starts its own Xvfb and a persistent wineserver, then runs the two programs
in turn, each timed from the start of `wine PROGRAM` until the X server
reports its window mapped, and closed as a window manager closes it. Prints
the medians and their ratio.

usage: bench/windows_figures.py [--runs N] [--prefix WINEPREFIX] [--against EXE] [BUILD_DIR]
       (run from the source folder after a build with the windows preset;
       --against times another build of the program in the same turns, such
       as the one before a change)
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_figures import alternate, start_xvfb  # noqa: E402
from Xlib import display as xdisplay  # noqa: E402


def stripped_size(exe):
    with tempfile.TemporaryDirectory() as scratch:
        out = os.path.join(scratch, 'stripped.exe')
        subprocess.run(['x86_64-w64-mingw32-strip', '-o', out, exe], check=True)
        return os.path.getsize(out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--runs', type=int, default=20)
    parser.add_argument('--prefix', default='build-windows/tests/win32/wine-prefix')
    parser.add_argument('--against', help='another build of the program, timed in the same turns')
    parser.add_argument('build', nargs='?', default='build-windows')
    args = parser.parse_args()
    program = os.path.join(args.build, 'win32', 'orvelkin-damage-calculator.exe')
    bare = os.path.join(args.build, 'bench', 'bare_win32_window.exe')

    env = dict(os.environ, WINEPREFIX=os.path.abspath(args.prefix), WINEDEBUG='-all', LANG='zh_CN.UTF-8')
    with tempfile.TemporaryDirectory() as runtime:
        xvfb, display = start_xvfb(runtime)
        env.update(DISPLAY=display, XDG_RUNTIME_DIR=runtime)
        subprocess.run(['wineserver', '-w'], env=env, check=True)
        server = subprocess.Popen(['wineserver', '-f', '-p'], env=env)
        try:
            d = xdisplay.Display(display)
            commands = {'calculator': ['wine', program], 'bare Win32 window': ['wine', bare]}
            if args.against:
                commands['the other build'] = ['wine', args.against]
            results = {name: [run[0] for run in runs]
                       for name, runs in alternate(d, commands, env, args.runs).items()}
        finally:
            subprocess.run(['wineserver', '-k'], env=env)
            server.wait()
            xvfb.kill()
            xvfb.wait()

    medians = {name: statistics.median(times) for name, times in results.items()}
    print(f'{"":28} {"start to map (ms)":>18}   ({args.runs} runs each, medians, under wine)')
    for name, ms in medians.items():
        print(f'{name:28} {ms:18.1f}')
    print(f'{"calculator / bare":28} {medians["calculator"] / medians["bare Win32 window"]:18.2f}   (goal: at most 1.2)')
    if args.against:
        print(f'{"the other build / bare":28} {medians["the other build"] / medians["bare Win32 window"]:18.2f}')
    print(f'exe size: {os.path.getsize(program) / 1024:.0f} KiB as built, {stripped_size(program) / 1024:.0f} KiB stripped')


if __name__ == '__main__':
    main()
