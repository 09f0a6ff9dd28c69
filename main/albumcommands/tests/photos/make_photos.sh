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
# A blackboard whose title and work type hold the characters XML must escape.
sed -e 's/photo:Title="[^"]*"/photo:Title="A\&amp;B \&lt;測点3\&gt; 完了"/' \
    -e 's#<photo:ConstructionType>[^<]*<#<photo:ConstructionType>道路\&amp;土工<#' "$xmp" > marks.xmp
cp camera.jpg blackboard_marks.jpg
exiftool -q -q -overwrite_original "-xmp<=marks.xmp" blackboard_marks.jpg
rm -f marks.xmp
convert -size 200x150 gradient:green-yellow picture.png
convert -size 200x150 gradient:purple-white -compress none picture.tif
echo done > made.txt
