#!/usr/bin/env python3
"""Stamps one version into the page's files and lists them for the offline copy.

The version is a hash of every file as built, so any changed byte gives a new
one. Each address the page loads carries it (`page.js?v=…`): a browser that
holds an older file, in its HTTP cache or in memory, never answers the new
page with it. page.js and calculation.js also carry it inside, so a page that
receives a module from another build can tell. The service worker (offline.js)
gets the version and every file's address with the hash its body must have:
it stores only files that arrive whole and as built.

usage: stamp.py STAGING_DIR OFFLINE_JS OUT_DIR
       Every file of STAGING_DIR goes to OUT_DIR with @VERSION@ filled in;
       OFFLINE_JS gets @VERSION@ and, for the string '@PAGE_FILES@', the
       list. index.html is also the
       folder's own address, the start page.
"""
import base64
import hashlib
import json
import os
import sys

TEXT = ('.html', '.js', '.css', '.webmanifest')


def digest(body):
    """What offline.js compares: the first 12 bytes of the SHA-256, base64."""
    return base64.b64encode(hashlib.sha256(body).digest()[:12]).decode('ascii')


def main(staging, offline, out):
    names = sorted(os.listdir(staging))
    bodies = {}
    for name in names:
        with open(os.path.join(staging, name), 'rb') as f:
            bodies[name] = f.read()
    whole = hashlib.sha256()
    for name in names:
        whole.update(name.encode() + b'\0' + bodies[name] + b'\0')
    version = whole.hexdigest()[:12]

    files = {}
    os.makedirs(out, exist_ok=True)
    for name in names:
        body = bodies[name]
        if name.endswith(TEXT):
            body = body.replace(b'@VERSION@', version.encode())
        with open(os.path.join(out, name), 'wb') as f:
            f.write(body)
        # The start page and the manifest keep their own addresses (others
        # link to them); every other file is asked for by its version.
        if name == 'index.html':
            files['./'] = files[name] = digest(body)
        elif name == 'manifest.webmanifest':
            files[name] = digest(body)
        else:
            files[f'{name}?v={version}'] = digest(body)
    with open(offline, encoding='utf-8') as f:
        worker = f.read()
    with open(os.path.join(out, 'offline.js'), 'w', encoding='utf-8', newline='\n') as f:
        # A minifier may have changed the placeholder's quotes.
        listed = json.dumps(files, separators=(',', ':'))
        for quote in '\'"':
            worker = worker.replace(f'{quote}@PAGE_FILES@{quote}', listed)
        f.write(worker.replace('@VERSION@', version))


if __name__ == '__main__':
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
