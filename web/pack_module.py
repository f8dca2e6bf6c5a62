#!/usr/bin/env python3
"""Writes the calculation's script: emscripten's loader with the WebAssembly
module inside it, gzipped and in base64.

The page must also work opened from disk, where a browser fetches nothing,
so the module travels inside a script. Compressed, it is about half the size
of emscripten's own single-file form; the browser's DecompressionStream
inflates it before the loader compiles it. The gzip header carries no time
or name, so the same module gives the same bytes.

usage: pack_module.py LOADER.js MODULE.wasm OUT.js
"""
import base64
import gzip
import sys

WRAPPER = """
createCalculation=((create,packed)=>async(options)=>{const bytes=Uint8Array.from(atob(packed),(c)=>c.charCodeAt(0));\
const inflated=new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));\
return create(Object.assign({},options,{wasmBinary:await new Response(inflated).arrayBuffer()}))})(createCalculation,'%s');\
if(typeof module==='object'&&module.exports)module.exports=createCalculation;
"""


def main(loader_path, module_path, out_path):
    with open(module_path, 'rb') as f:
        packed = base64.b64encode(gzip.compress(f.read(), compresslevel=9, mtime=0)).decode('ascii')
    with open(loader_path, encoding='utf-8') as f:
        loader = f.read().rstrip()
    with open(out_path, 'w', encoding='utf-8', newline='\n') as f:
        f.write(loader + WRAPPER % packed)


if __name__ == '__main__':
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
