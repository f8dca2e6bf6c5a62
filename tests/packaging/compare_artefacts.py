#!/usr/bin/env python3
"""Compares two builds' artefacts byte for byte and names what differs.

usage: compare_artefacts.py A B

A and B are two files or two folders. Where they differ, the comparison goes
inside what it can open (a Debian package's ar members, tar archives,
compressed or not, and zips) and names each member whose bytes or stored
metadata (mode, owner, time) differ, down to the innermost. Exits 1 on any
difference.
"""
import gzip
import io
import lzma
import pathlib
import sys
import tarfile
import zipfile


def ar_members(data):
    if not data.startswith(b'!<arch>\n'):
        raise ValueError('not an ar archive')
    members, at = {}, 8
    while at < len(data):
        header = data[at:at + 60]
        name = header[:16].decode().strip().rstrip('/')
        size = int(header[48:58])
        meta = header[16:48].decode()
        members[name] = (meta, data[at + 60:at + 60 + size])
        at += 60 + size + (size & 1)
    return members


def tar_members(data):
    members = {}
    with tarfile.open(fileobj=io.BytesIO(data)) as tar:
        for info in tar:
            content = tar.extractfile(info).read() if info.isfile() else b''
            meta = f'{info.mode:o} {info.uid}:{info.gid} {info.uname}:{info.gname} {info.mtime} {info.type} {info.linkname}'
            members[info.name] = (meta, content)
    return members


def zip_members(data):
    members = {}
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        order = [info.filename for info in archive.infolist()]
        for info in archive.infolist():
            meta = f'{info.date_time} {info.external_attr:o} {info.create_system} {info.extra.hex()} #{order.index(info.filename)}'
            members[info.filename] = (meta, archive.read(info))
    return members


def decompressed(name, data):
    if name.endswith('.gz'):
        return gzip.decompress(data)
    if name.endswith('.xz'):
        return lzma.decompress(data)
    return None


def opened(name, data):
    """The members of an archive as {name: (metadata, bytes)}, or None."""
    try:
        if name.endswith('.deb'):
            return ar_members(data)
        if name.endswith('.zip'):
            return zip_members(data)
        if '.tar' in name:
            return tar_members(data)
    except (ValueError, tarfile.TarError, zipfile.BadZipFile, EOFError, lzma.LZMAError, OSError):
        return None
    return None


def compare(path, a, b, differences):
    """Compares two blobs named `path`, appending what differs."""
    if a == b:
        return
    inner_a = decompressed(path, a)
    inner_b = decompressed(path, b)
    if inner_a is not None and inner_b is not None and inner_a == inner_b and '.tar' not in path:
        differences.append(f'{path}: the compressed bytes differ, not what they hold')
        return
    members_a, members_b = opened(path, a), opened(path, b)
    if members_a is None or members_b is None:
        differences.append(f'{path}: the bytes differ')
        return
    before = len(differences)
    for name in sorted(members_a.keys() | members_b.keys()):
        inner = f'{path}/{name}'
        if name not in members_b or name not in members_a:
            differences.append(f'{inner}: only in {"the first" if name in members_a else "the second"} build')
            continue
        (meta_a, data_a), (meta_b, data_b) = members_a[name], members_b[name]
        if meta_a != meta_b:
            differences.append(f'{inner}: stored as "{meta_a}" against "{meta_b}"')
        compare(inner, data_a, data_b, differences)
    if len(differences) == before:
        differences.append(f'{path}: the same members, the bytes differ (order or archive headers)')


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    a, b = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    differences = []
    if a.is_dir():
        names_a = {p.relative_to(a).as_posix() for p in a.rglob('*') if p.is_file()}
        names_b = {p.relative_to(b).as_posix() for p in b.rglob('*') if p.is_file()}
        for name in sorted(names_a ^ names_b):
            differences.append(f'{a.name}/{name}: only in {"the first" if name in names_a else "the second"} build')
        for name in sorted(names_a & names_b):
            compare(f'{a.name}/{name}', (a / name).read_bytes(), (b / name).read_bytes(), differences)
    else:
        compare(a.name, a.read_bytes(), b.read_bytes(), differences)
    for line in differences:
        print(f'DIFFERS {line}')
    if not differences:
        print(f'same: {a.name}')
    return 1 if differences else 0


if __name__ == '__main__':
    sys.exit(main())
