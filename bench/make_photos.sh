#!/usr/bin/env bash
# make_photos.sh OUT COPIES [SIZE]: ten different photos of SIZE pixels (default 4000x3000) with
# Exif as a camera writes it (times, camera, a thumbnail of at most 160 x 120), each in COPIES
# files, named photo_<picture><copy>.jpg with the copy number zero-padded to the width of
# COPIES - 1.
set -euo pipefail
out=$1
copies=$2
size=${3:-4000x3000}
mkdir -p "$out"
cd "$out"
rm -f ./*.jpg made.txt
for k in 0 1 2 3 4 5 6 7 8 9; do
  convert -seed $k -size 500x375 plasma:fractal -resize "$size"! -attenuate 0.4 +noise Gaussian \
          -quality 92 -sampling-factor 2x1 base_$k.jpg
  convert base_$k.jpg -resize "160x120>" -quality 80 thumb_$k.jpg
  exiftool -q -q -overwrite_original -Make=Grayline -Model=G1 -ExifVersion=0230 -ISO=200 \
           -DateTimeOriginal="2024:05:0$((k % 9 + 1)) 10:00:00" "-ThumbnailImage<=thumb_$k.jpg" base_$k.jpg
  for n in $(seq -w 0 $((copies - 1))); do
    cp base_$k.jpg "photo_${k}${n}.jpg"
  done
  rm -f base_$k.jpg thumb_$k.jpg
done
echo made > made.txt
