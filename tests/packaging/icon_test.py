"""The Windows icon as Windows draws it: every size it asks for, the form's
48 x 48 image in 256 colours, and in each bitmap an AND mask that marks
exactly the transparent pixels, over black, so that nothing behind the icon
is inverted.

usage: icon_test.py ICO PNG48"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from checks import check, failures, finish  # noqa: E402,F401


def png_pixels(data):
    """(width, height, [(r, g, b, a)]) of an 8-bit RGBA or palette PNG."""
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    chunks, at = {}, 8
    idat = b''
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b'IDAT':
            idat += body
        else:
            chunks[kind] = body
        at += 12 + length
    width, height, depth, colour = struct.unpack('>IIBB', chunks[b'IHDR'][:10])
    assert depth == 8 and colour in (3, 6), f'PNG depth {depth}, colour type {colour}'
    step = 4 if colour == 6 else 1
    raw = zlib.decompress(idat)
    rows, previous, stride = [], bytearray(width * step), width * step
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up, corner = previous[i], previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xff
            elif kind == 2:
                line[i] = (line[i] + up) & 0xff
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xff
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xff
        rows.append(bytes(line))
        previous = line
    if colour == 6:
        return width, height, [tuple(row[i:i + 4]) for row in rows for i in range(0, stride, 4)]
    palette = chunks[b'PLTE']
    alpha = chunks.get(b'tRNS', b'')
    colours = [tuple(palette[3 * i:3 * i + 3]) + (alpha[i] if i < len(alpha) else 255,)
               for i in range(len(palette) // 3)]
    return width, height, [colours[index] for row in rows for index in row]


def bitmap_pixels(data):
    """(width, height, bits, [(r, g, b)], [masked]) of an icon's bitmap, top row first."""
    size, width, double_height, _, bits = struct.unpack('<IiiHH', data[:16])
    height = double_height // 2
    at = size
    palette = []
    if bits <= 8:
        count = struct.unpack('<I', data[32:36])[0] or 1 << bits
        palette = [tuple(data[at + 4 * i:at + 4 * i + 3][::-1]) for i in range(count)]
        at += 4 * count
    row = ((width * bits + 31) // 32) * 4
    mask_row = ((width + 31) // 32) * 4
    mask_at = at + row * height
    colours, masked = [], []
    for y in reversed(range(height)):
        line = data[at + y * row:at + (y + 1) * row]
        mask = data[mask_at + y * mask_row:mask_at + (y + 1) * mask_row]
        for x in range(width):
            if bits == 32:
                colours.append(tuple(line[4 * x:4 * x + 3][::-1]) + (line[4 * x + 3],))
            else:
                colours.append(palette[line[x]] + (None,))
            masked.append(bool(mask[x // 8] & (0x80 >> (x % 8))))
    return width, height, bits, colours, masked


def main(ico_path, png48_path):
    data = open(ico_path, 'rb').read()
    reserved, kind, count = struct.unpack('<HHH', data[:6])
    check((reserved, kind) == (0, 1), 'not an icon file')
    sizes = {}
    for i in range(count):
        width, height, _, _, _, bits, length, offset = struct.unpack('<BBBBHHII', data[6 + 16 * i:22 + 16 * i])
        image = data[offset:offset + length]
        if image.startswith(b'\x89PNG'):
            w, h, pixels = png_pixels(image)
            sizes[w] = 'png'
            check((w, h) == (256, 256), f'a PNG image of {w} x {h}')
            continue
        w, h, bits, colours, masked = bitmap_pixels(image)
        sizes[w] = bits
        if bits == 32:
            transparent = [c[3] == 0 for c in colours]
        else:
            # The palette image's transparency is the form's PNG's.
            pw, ph, reference = png_pixels(open(png48_path, 'rb').read())
            check((pw, ph) == (w, h), f'the {w} x {h} palette image against a {pw} x {ph} PNG')
            transparent = [c[3] == 0 for c in reference]
        wrong = sum(m != t for m, t in zip(masked, transparent))
        check(wrong == 0, f'{w} x {h} at {bits} bits: the mask differs from the transparency at {wrong} pixels')
        not_black = sum(1 for m, c in zip(masked, colours) if m and c[:3] != (0, 0, 0))
        check(not_black == 0, f'{w} x {h} at {bits} bits: {not_black} masked pixels are not black')
        check(any(masked) and not all(masked), f'{w} x {h}: mask is all one way')
    expected = {16: 32, 20: 32, 24: 32, 32: 32, 40: 32, 48: 8, 64: 32, 256: 'png'}
    check(sizes == expected, f'the icon holds {sizes}, expected {expected}')
    finish('every image of the icon is there, masked exactly over black')


if __name__ == '__main__':
    main(*sys.argv[1:])
