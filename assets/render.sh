#!/usr/bin/env bash
# Renders the drawings to the exact files the program ships. Needs rsvg-convert
# (librsvg2-bin), ImageMagick and icotool (icoutils); run it after editing an
# .svg and commit the results.
set -euo pipefail
cd "$(dirname "$0")"

# The window's background: 200 x 200 colour JPEG on white.
rsvg-convert -w 200 -h 200 -b white figure.svg | convert - -strip -quality 92 -sampling-factor 4:4:4 background.jpg
# The same pixels as a 24-bit bitmap, which the Windows program loads as a resource.
convert background.jpg -strip -type TrueColor BMP3:background.bmp

# The icon, from icon.svg at every size Windows and the desktops draw it,
# 32-bit with alpha; at 48 x 48 also the form's own 256-colour image, which
# the Windows icon keeps. Fully transparent pixels are black, so that the
# mask icotool writes from the alpha channel (fully transparent pixels only)
# lies over black and nothing behind the icon is inverted.
for size in 16 20 24 32 40 48 64 256; do
    out=icon-$size.png
    [ "$size" = 48 ] && out=icon-48-alpha.png
    rsvg-convert -w "$size" -h "$size" icon.svg | convert - -background black -alpha background -strip "PNG32:$out"
done
rsvg-convert -w 48 -h 48 icon.svg | convert - -background black -alpha background -strip -dither None \
    -colors 255 PNG8:icon-48.png
# The Windows icon holds them all, the form's own image at 48 x 48, the
# largest as PNG. The desktops on Linux take the 32-bit set, 48 included.
icotool --create --alpha-threshold=0 --output=icon.ico --bit-depth=32 icon-16.png icon-20.png icon-24.png \
    icon-32.png icon-40.png --bit-depth=8 icon-48.png --bit-depth=32 icon-64.png --raw=icon-256.png
