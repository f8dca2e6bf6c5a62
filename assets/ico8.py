#!/usr/bin/env python3
"""Packs an 8-bit BMP and an alpha plane into a single-image 256-colour .ico.

usage: ico8.py ICON.bmp ALPHA.gray OUT.ico
ICON.bmp is a BMP3 with a palette of at most 256 colours; ALPHA.gray holds one
byte of opacity a pixel, top row first. Pixels under half opacity are masked.
"""
import struct
import sys


def main(bmp_path, alpha_path, out_path):
    bmp = open(bmp_path, 'rb').read()
    pixels_at = struct.unpack_from('<I', bmp, 10)[0]
    header_size, width, height, planes, bits = struct.unpack_from('<IiiHH', bmp, 14)
    if bits != 8 or header_size != 40:
        sys.exit(f'{bmp_path}: expected an 8-bit BMP3, got {bits} bits')
    colours = struct.unpack_from('<I', bmp, 14 + 32)[0] or 256
    palette = bmp[14 + 40:14 + 40 + 4 * colours].ljust(4 * 256, b'\0')
    stride = (width + 3) & ~3
    xor = bmp[pixels_at:pixels_at + stride * height]

    alpha = open(alpha_path, 'rb').read()
    mask_stride = ((width + 31) // 32) * 4
    mask = bytearray()
    for row in range(height - 1, -1, -1):  # bottom row first, like the pixels
        bits_row = bytearray(mask_stride)
        for x in range(width):
            if alpha[row * width + x] < 128:
                bits_row[x // 8] |= 0x80 >> (x % 8)
        mask += bits_row

    info = struct.pack('<IiiHHIIiiII', 40, width, 2 * height, 1, 8, 0,
                       len(xor) + len(mask), 0, 0, 256, 0)
    image = info + palette + xor + bytes(mask)
    directory = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', width % 256, height % 256, 0, 0, 1, 8, len(image), 6 + 16)
    open(out_path, 'wb').write(directory + entry + image)


if __name__ == '__main__':
    main(*sys.argv[1:])
