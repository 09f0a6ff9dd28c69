#!/usr/bin/env bash
# Makes the camera folder of the road test: 20 JPEG photos with the camera's Exif entries,
# the even-numbered ones also carrying the blackboard's XMP packet.
set -euo pipefail
out=$1
xmp=$2
rm -rf "$out"
mkdir -p "$out"
cd "$out"
for i in $(seq 1 20); do
  name=$(printf 'DSC%05d.JPG' "$i")
  convert -seed "$i" -size 640x480 plasma:fractal -quality 92 "$name"
  args=(-Make=Tessaro -Model=Field10 "-DateTimeOriginal=2024:05:$(printf '%02d' "$i") 09:30:00")
  if [ $((i % 2)) = 0 ]; then args+=("-xmp<=$xmp"); fi
  exiftool -q -q -overwrite_original "${args[@]}" "$name"
done
touch "$out/.done"
