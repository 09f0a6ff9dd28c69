#!/usr/bin/env bash
# Makes the camera folder of the road test: 20 JPEG photos of 1280x960 pixels (the size the
# expressway photo rules ask for) with the camera's Exif entries and a GPS position, all but
# the first and the third also carrying the blackboard's XMP packet, its classification a
# chain of the work-type master.
set -euo pipefail
out=$1
xmp=$2
rm -rf "$out"
mkdir -p "$out"
cd "$out"
sed 's|<photo:SmallClassification>[^<]*</photo:SmallClassification>|<photo:SmallClassification>路体盛土</photo:SmallClassification>|' \
  "$xmp" > blackboard.xmp
for i in $(seq 1 20); do
  name=$(printf 'DSC%05d.JPG' "$i")
  convert -seed "$i" -size 640x480 plasma:fractal -resize 1280x960 -quality 85 "$name"
  args=(-Make=Tessaro -Model=Field10 "-DateTimeOriginal=2024:05:$(printf '%02d' "$i") 09:30:00"
        -GPSLatitude=35.45 -GPSLatitudeRef=N -GPSLongitude=139.45 -GPSLongitudeRef=E)
  if [ "$i" != 1 ] && [ "$i" != 3 ]; then args+=("-xmp<=blackboard.xmp"); fi
  exiftool -q -q -overwrite_original "${args[@]}" "$name"
done
rm blackboard.xmp
touch "$out/.done"
