#!/usr/bin/env bash
# 500 photos of 4,000 x 3,000 pixels with Exif as a camera writes it (times, camera, a
# 160 x 120 thumbnail): ten different pictures, each in fifty files.
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"
rm -f ./*.jpg made.txt
for k in 0 1 2 3 4 5 6 7 8 9; do
  convert -seed $k -size 500x375 plasma:fractal -resize 4000x3000! -attenuate 0.4 +noise Gaussian \
          -quality 92 -sampling-factor 2x1 base_$k.jpg
  convert base_$k.jpg -resize 160x120 -quality 80 thumb_$k.jpg
  exiftool -q -q -overwrite_original -Make=Grayline -Model=G1 -ExifVersion=0230 -ISO=200 \
           -DateTimeOriginal="2024:05:0$((k % 9 + 1)) 10:00:00" "-ThumbnailImage<=thumb_$k.jpg" base_$k.jpg
  for n in $(seq -w 0 49); do
    cp base_$k.jpg "photo_${k}${n}.jpg"
  done
  rm -f base_$k.jpg thumb_$k.jpg
done
echo made > made.txt
