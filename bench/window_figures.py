#!/usr/bin/python3
"""Start-up time, peak memory and idle cost of the calculator's window.

Starts its own Xvfb, then runs the calculator and a bare Qt window (with and
without the calculator's Song face on its labels) in turn. Each run is timed
from the start of the process until the X server reports its window mapped
(MapNotify, read off the root window); then the window is closed the way a
window manager closes it, and the peak resident memory is read from the
finished process. Prints the medians and the ratios. Last, it leaves one
calculator alone for ten seconds and counts the CPU time and wake-ups of all
its threads.

usage: bench/window_figures.py [--runs N] [PROGRAM [BARE_WINDOW]]
       (run from the source folder after ./dev.sh test or a default build)
"""
import argparse
import os
import select
import statistics
import subprocess
import tempfile
import time

from Xlib import X, display as xdisplay, protocol


def start_xvfb(workdir):
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(['Xvfb', '-displayfd', str(write_end), '-screen', '0', '1024x768x24',
                             '-nolisten', 'tcp'], pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = os.read(read_end, 16).decode().strip()
    os.close(read_end)
    # The number comes as the server starts listening; it may still refuse
    # a client for a moment.
    for _ in range(100):
        try:
            xdisplay.Display(':' + number).close()
            break
        except Exception:
            time.sleep(0.05)
    return xvfb, ':' + number


def close(d, window):
    protocols = d.intern_atom('WM_PROTOCOLS')
    event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                         data=(32, [d.intern_atom('WM_DELETE_WINDOW'), X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
    d.flush()


def thread_counters(pid):
    """CPU time (ms) and context switches of all threads of a process."""
    ticks = os.sysconf('SC_CLK_TCK')
    cpu = switches = 0
    for task in os.listdir(f'/proc/{pid}/task'):
        with open(f'/proc/{pid}/task/{task}/stat') as f:
            fields = f.read().rsplit(')', 1)[1].split()
        cpu += (int(fields[11]) + int(fields[12])) * 1000 / ticks
        with open(f'/proc/{pid}/task/{task}/status') as f:
            for line in f:
                if 'ctxt_switches:' in line:
                    switches += int(line.split()[1])
    return cpu, switches


def run_once(d, command, env, idle_seconds=0):
    root = d.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    while d.pending_events():
        d.next_event()
    start = time.perf_counter()
    proc = subprocess.Popen(command, env=env)
    mapped = None
    deadline = start + 30
    while mapped is None:
        if not d.pending_events():
            select.select([d.fileno()], [], [], max(0.0, deadline - time.perf_counter()))
            if time.perf_counter() > deadline:
                proc.kill()
                raise SystemExit(f'{command}: no window mapped within 30 s')
        while d.pending_events():
            event = d.next_event()
            if event.type == X.MapNotify and not event.override:
                mapped = time.perf_counter()
                window = event.window
                break
    idle = None
    if idle_seconds:
        time.sleep(1)  # let the first paint and the accessibility probe settle
        before = thread_counters(proc.pid)
        time.sleep(idle_seconds)
        after = thread_counters(proc.pid)
        idle = (after[0] - before[0], after[1] - before[1])
    close(d, window)
    _, status, usage = os.wait4(proc.pid, 0)
    if status != 0:
        raise SystemExit(f'{command}: ended with status {status}')
    return (mapped - start) * 1000, usage.ru_maxrss / 1024, idle


def alternate(d, commands, env, runs):
    """Each command `runs` times, in turns whose order flips every round, after
    one warm-up run each (which fills the page cache and fontconfig's)."""
    for command in commands.values():
        run_once(d, command, env)
    results = {name: [] for name in commands}
    for i in range(runs):
        order = list(commands) if i % 2 == 0 else list(reversed(list(commands)))
        for name in order:
            results[name].append(run_once(d, commands[name], env))
    return results


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--runs', type=int, default=30)
    parser.add_argument('program', nargs='?', default='build/qt/orvelkin-damage-calculator')
    parser.add_argument('bare', nargs='?', default='build/bench/bare_window')
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as runtime:
        xvfb, display = start_xvfb(runtime)
        try:
            env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM='xcb')
            env.pop('QT_LINUX_ACCESSIBILITY_ALWAYS_ON', None)
            d = xdisplay.Display(display)
            commands = {'calculator': [args.program], 'bare window': [args.bare],
                        'bare window, Song labels': [args.bare, '--song']}
            results = alternate(d, commands, env, args.runs)
            idle_seconds = 10
            _, _, (idle_cpu, idle_switches) = run_once(d, commands['calculator'], env, idle_seconds)
        finally:
            xvfb.kill()
            xvfb.wait()

    medians = {name: (statistics.median(r[0] for r in runs), statistics.median(r[1] for r in runs))
               for name, runs in results.items()}
    print(f'{"":36} {"start to map (ms)":>18} {"peak RSS (MiB)":>15}   ({args.runs} runs each, medians)')
    for name, (ms, mib) in medians.items():
        print(f'{name:36} {ms:18.1f} {mib:15.1f}')
    app_ms, app_mib = medians['calculator']
    for name in ('bare window', 'bare window, Song labels'):
        ms, mib = medians[name]
        print(f'{"calculator / " + name:36} {app_ms / ms:18.2f} {app_mib / mib:15.2f}')
    print('goal: at most 1.2 for the time and 1.15 for the memory against the bare window')
    print(f'calculator left alone for {idle_seconds} s: {idle_cpu:.0f} ms of CPU, '
          f'{idle_switches} context switches over all threads')


if __name__ == '__main__':
    main()
