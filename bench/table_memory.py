#!/usr/bin/env python3
"""Peak memory of the table program for a short and a very long roster: the
rows stream through, so ten million rows should need no more than a
thousand (the goal: at most 1 MB more). The rows are made as they are piped
in, so the roster never sits on disk.

usage: bench/table_memory.py [PROGRAM] [--rows N ...]"""
import argparse
import os
import subprocess
import sys
import threading
import time

ROW = '{base},{count},{faces},0.06,{armor},1.00,{health}\n'


def feed(pipe, rows):
    header = '基础伤害,伤害股子数量,伤害股子面数,护甲减少伤害因子,护甲值,伤害类型百分比,目标生命值\n'
    pipe.write(header.encode())
    chunk = []
    for n in range(rows):
        chunk.append(ROW.format(base=n % 200, count=1 + n % 3, faces=1 + n % 12, armor=n % 30 - 5, health=50 + n % 5000))
        if len(chunk) == 10_000:
            pipe.write(''.join(chunk).encode())
            chunk.clear()
    pipe.write(''.join(chunk).encode())
    pipe.close()


def peak(program, rows):
    """(peak resident set in KiB, seconds) of one run over `rows` rows."""
    with open(os.devnull, 'wb') as sink:
        start = time.monotonic()
        child = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=sink)
        writer = threading.Thread(target=feed, args=(child.stdin, rows))
        writer.start()
        _, status, usage = os.wait4(child.pid, 0)
        writer.join()
        child.returncode = os.waitstatus_to_exitcode(status)
        if child.returncode != 0:
            sys.exit(f'{program} exited {child.returncode} on {rows} rows')
        return usage.ru_maxrss, time.monotonic() - start


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument('program', nargs='?', default=os.path.join(here, '..', 'build', 'command_line', 'orvelkin-damage-table'))
    parser.add_argument('--rows', type=int, nargs='+', default=[1_000, 10_000_000])
    args = parser.parse_args()
    results = [(rows, *peak(args.program, rows)) for rows in args.rows]
    for rows, kib, seconds in results:
        print(f'{rows:>12,} rows: peak RSS {kib / 1024:.1f} MiB, {seconds:.1f} s')
    grown = results[-1][1] - results[0][1]
    print(f'growth from {results[0][0]:,} to {results[-1][0]:,} rows: {grown} KiB (goal: at most 1024 KiB)')


if __name__ == '__main__':
    main()
