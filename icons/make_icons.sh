#!/usr/bin/env bash
# Draws the application icon (a dark tile with a rising candlestick chart) and
# writes every size the bundle uses. Needs ImageMagick and Python 3; run it again
# only to change the artwork, then commit the files.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# Master at 1024 x 1024: rounded tile, faint grid, three candles, trend line.
convert -size 1024x1024 xc:none \
  -fill '#0d1117' -draw 'roundrectangle 48,48 975,975 200,200' \
  -stroke '#30363d' -strokewidth 10 -fill none -draw 'roundrectangle 48,48 975,975 200,200' \
  -stroke '#21262d' -strokewidth 8 \
  -draw 'line 170,360 854,360' -draw 'line 170,560 854,560' -draw 'line 170,760 854,760' \
  -stroke '#f85149' -strokewidth 22 -draw 'line 300,430 300,760' \
  -stroke none -fill '#f85149' -draw 'roundrectangle 245,500 355,700 18,18' \
  -stroke '#3fb950' -strokewidth 22 -draw 'line 512,330 512,700' \
  -stroke none -fill '#3fb950' -draw 'roundrectangle 457,400 567,620 18,18' \
  -stroke '#3fb950' -strokewidth 22 -draw 'line 724,210 724,560' \
  -stroke none -fill '#3fb950' -draw 'roundrectangle 669,260 779,480 18,18' \
  -stroke '#58a6ff' -strokewidth 34 -fill none -draw 'line 190,850 400,760' -draw 'line 400,760 600,790' -draw 'line 600,790 840,610' \
  "PNG32:$tmp/master.png"

for size in 16 24 32 48 64 128 256 512; do
  convert "$tmp/master.png" -filter Lanczos -resize "${size}x${size}" "PNG32:$tmp/${size}.png"
done
cp "$tmp/32.png" 32x32.png
cp "$tmp/128.png" 128x128.png
cp "$tmp/256.png" 128x128@2x.png
convert "$tmp/16.png" "$tmp/24.png" "$tmp/32.png" "$tmp/48.png" "$tmp/64.png" "$tmp/256.png" icon.ico

# icns: "icns", total length, then PNG entries (ic07 128, ic08 256, ic09 512).
python3 - "$tmp" <<'PY'
import struct, sys
tmp = sys.argv[1]
body = b""
for kind, size in ((b"ic07", 128), (b"ic08", 256), (b"ic09", 512)):
    data = open(f"{tmp}/{size}.png", "rb").read()
    body += kind + struct.pack(">I", len(data) + 8) + data
open("icon.icns", "wb").write(b"icns" + struct.pack(">I", len(body) + 8) + body)
PY
echo "icons written"
