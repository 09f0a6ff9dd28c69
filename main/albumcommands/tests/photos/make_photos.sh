#!/usr/bin/env bash
# Makes the photos of the album command tests: ImageMagick draws them, exiftool writes the
# camera's Exif data (shooting time, orientation) and the blackboard XMP packet.
set -euo pipefail
out=$1
xmp=$2
mkdir -p "$out"
cd "$out"
rm -f ./*.jpg ./*.png ./*.tif made.txt

convert -size 320x240 gradient:navy-orange -fill white -draw "rectangle 20,20 120,90" camera.jpg
exiftool -q -q -overwrite_original -Make="Test" -Model="Camera" -DateTimeOriginal="2026:04:01 09:30:00" camera.jpg
cp camera.jpg turned.jpg
exiftool -q -q -overwrite_original -n -Orientation=6 turned.jpg
cp camera.jpg blackboard.jpg
exiftool -q -q -overwrite_original "-xmp<=$xmp" blackboard.jpg
convert -size 200x150 gradient:green-yellow picture.png
convert -size 200x150 gradient:purple-white -compress none picture.tif
echo done > made.txt
