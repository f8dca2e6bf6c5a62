#!/usr/bin/env python3
"""Writes the calculation's script: emscripten's loader with the WebAssembly
module inside it, gzipped and in base64.

The page must also work opened from disk, where a browser fetches nothing,
so the module travels inside a script. Compressed (by zopfli, whose gzip is
a tenth smaller than gzip -9's and carries no time or name, so the same
module gives the same bytes), it is about half the size of emscripten's own
single-file form; the browser's DecompressionStream inflates it before the
loader compiles it.
The loader carries the page's version (filled in by stamp.py), so that
page.js can tell a module from another build.

usage: pack_module.py ZOPFLI LOADER.js MODULE.wasm OUT.js
"""
import base64
import subprocess
import sys

WRAPPER = """
createCalculation=((create,packed)=>async(options)=>{const text=atob(packed),bytes=new Uint8Array(text.length);\
for(let i=0;i<text.length;i++)bytes[i]=text.charCodeAt(i);\
const inflated=new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));\
return create(Object.assign({},options,{wasmBinary:await new Response(inflated).arrayBuffer()}))})(createCalculation,'%s');\
createCalculation.version='@VERSION@';\
if(typeof module==='object'&&module.exports)module.exports=createCalculation;
"""


def main(zopfli, loader_path, module_path, out_path):
    compressed = subprocess.run([zopfli, '--gzip', '-c', module_path], check=True, capture_output=True).stdout
    packed = base64.b64encode(compressed).decode('ascii')
    with open(loader_path, encoding='utf-8') as f:
        loader = f.read().rstrip()
    with open(out_path, 'w', encoding='utf-8', newline='\n') as f:
        f.write(loader + WRAPPER % packed)


if __name__ == '__main__':
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
