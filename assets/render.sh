#!/usr/bin/env bash
# Renders the drawings to the exact files the program ships. Needs rsvg-convert
# (librsvg2-bin) and ImageMagick; run it after editing an .svg and commit the results.
set -euo pipefail
cd "$(dirname "$0")"

# The window's background: 200 x 200 colour JPEG on white.
rsvg-convert -w 200 -h 200 -b white figure.svg | convert - -strip -quality 92 -sampling-factor 4:4:4 background.jpg
# The same pixels as a 24-bit bitmap, which the Windows program loads as a resource.
convert background.jpg -strip -type TrueColor BMP3:background.bmp

# The icon: 48 x 48 with a palette of 256 colours, as PNG and as a Windows .ico.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rsvg-convert -w 48 -h 48 icon.svg -o "$tmp/icon.png"
convert "$tmp/icon.png" -strip -dither None -colors 255 PNG8:icon-48.png
convert icon-48.png -background white -alpha remove -type Palette -colors 256 -compress None BMP3:"$tmp/icon.bmp"
convert icon-48.png -alpha extract -depth 8 gray:"$tmp/alpha.gray"
python3 ico8.py "$tmp/icon.bmp" "$tmp/alpha.gray" icon.ico
