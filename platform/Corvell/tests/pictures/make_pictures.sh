#!/usr/bin/env bash
# Makes the picture fixtures of the library's tests: ImageMagick draws, exiftool writes Exif,
# make_hostile.py writes the PNG with transparency, JPEG 2000 signatures and the damaged files.
set -euo pipefail
out=$1
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
cd "$out"
rm -f ./*.jpg ./*.png ./*.gif ./*.tif ./*.bmp ./*.jp2 ./*.j2k ./*.txt

ex() { exiftool -q -q -overwrite_original "$@"; }

# A red 640 x 480 photo whose Exif thumbnail is green, so a test sees which one was read.
convert -size 160x120 xc:lime thumb_green.jpg
convert -size 640x480 xc:red -quality 90 photo.jpg
ex -n -Orientation=6 -DateTimeOriginal="2021:06:15 09:30:45" -CreateDate="2021:06:15 09:30:45" \
   -ModifyDate="2021:06:15 09:30:45" -ExifVersion=0231 -Make=Grayline -Model=G1 \
   -GPSLatitude=35.68 -GPSLatitudeRef=N -GPSLongitude=139.76 -GPSLongitudeRef=E \
   -ExposureTime=0.004 -FNumber=5.6 -ISO=200 "-ThumbnailImage<=thumb_green.jpg" photo.jpg

# Photos of the delivery checks: the expressway standard wants 1024-1280 x 768-1024,
# Exif 2.1 or later, at most 500 KB and a GPS position.
convert -size 1280x960 gradient:gray30-gray70 -quality 60 plain_1280.jpg
cp plain_1280.jpg standard.jpg
ex -DateTimeOriginal="2020:01:02 03:04:05" -ModifyDate="2020:01:02 03:04:05" -ExifVersion=0220 \
   -GPSLatitude=35.1 -GPSLatitudeRef=N -GPSLongitude=139.1 -GPSLongitudeRef=E standard.jpg
cp plain_1280.jpg old_exif_edited.jpg
ex -DateTimeOriginal="2020:01:02 03:04:05" -ModifyDate="2020:02:01 10:00:00" -ExifVersion=0200 old_exif_edited.jpg
cp plain_1280.jpg no_exif.jpg
ex -all= no_exif.jpg
convert -size 640x480 gradient:gray30-gray70 small.jpg
ex -DateTimeOriginal="2020:01:02 03:04:05" -ExifVersion=0230 small.jpg
# Drawings: TIFF at 200 dpi and at 72 dpi.
convert -size 64x32 xc:orange -density 200 -units PixelsPerInch drawing_200.tif
convert -size 64x32 xc:orange -density 72 -units PixelsPerInch drawing_72.tif

# Three pictures of an animation, 100, 200 and 300 ms, played twice.
convert -delay 10 -size 8x6 xc:red -delay 20 xc:lime -delay 30 xc:blue -loop 2 anim.gif
convert -size 12x10 xc:navy BMP3:plain.bmp
# A TIFF of three pages of different colours and sizes.
convert -size 20x10 xc:red -size 30x15 xc:lime -size 40x20 xc:blue +compress pages.tif

python3 "$here/make_hostile.py" "$out"
echo made > made.txt
