#!/usr/bin/env python3
"""Gives the members of Debian packages (ar archives) the mode 0644.

usage: deb_member_modes.py PACKAGE.deb...

cpack writes each member's mode as the umask left its temporary file; dpkg
ignores it, but two builds under different umasks would differ there alone.
Only the mode fields of the member headers are rewritten.
"""
import sys

MODE = b'100644'.ljust(8)


def normalise(path):
    with open(path, 'r+b') as package:
        data = bytearray(package.read())
        if not data.startswith(b'!<arch>\n'):
            sys.exit(f'{path}: not an ar archive')
        at = 8
        while at + 60 <= len(data):
            size = int(data[at + 48:at + 58])
            data[at + 40:at + 48] = MODE
            at += 60 + size + (size & 1)
        if at != len(data):
            sys.exit(f'{path}: a member runs past the end')
        package.seek(0)
        package.write(data)


for name in sys.argv[1:]:
    normalise(name)
