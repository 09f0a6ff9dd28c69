#!/usr/bin/env bash
# Makes the fixture photos of the photo metadata tests: ImageMagick draws the picture,
# exiftool writes the Exif dates and the XMP packets. expected.txt lists, per photo, the
# DateTimeOriginal exactly as exiftool reads it back (empty when it has none).
set -euo pipefail
out=$1
src=$2
mkdir -p "$out"
cd "$out"
rm -f ./*.jpg expected.txt.tmp

convert -size 64x48 xc:gray plain.jpg

photo() {  # photo NAME exiftool-arguments...
  local name=$1; shift
  cp plain.jpg "$name"
  exiftool -q -q -overwrite_original "$@" "$name"
}
photo exif_be.jpg -ExifByteOrder=MM -DateTimeOriginal="2018:05:01 10:20:30" -CreateDate="2017:12:31 23:59:59"
photo exif_le.jpg -ExifByteOrder=II -DateTimeOriginal="2018:05:01 10:20:30" -CreateDate="2017:12:31 23:59:59"
photo digitized_only.jpg -CreateDate="2017:12:31 23:59:59"
photo year0018.jpg -DateTimeOriginal="0018:05:01 10:20:30"
# -n writes the texts unchecked: exiftool itself refuses blank and out-of-range dates.
photo blank_original.jpg -n -DateTimeOriginal="    :  :     :  :  " -CreateDate="2017:12:31 23:59:59"
photo both_blank.jpg -n -DateTimeOriginal="    :  :     :  :  " -CreateDate="    :  :     :  :  "
photo month13.jpg -n -DateTimeOriginal="2018:13:01 00:00:00" -CreateDate="2017:12:31 23:59:59"
photo other_exif.jpg -Make="Gray" -Model="Box"
photo blackboard.jpg "-xmp<=$src/blackboard.xmp" -DateTimeOriginal="2018:05:01 10:20:30"
photo blackboard_le.jpg "-xmp<=$src/blackboard.xmp" -ExifByteOrder=II -DateTimeOriginal="2019:02:03 04:05:06"
photo blackboard_nodate.jpg "-xmp<=$src/blackboard.xmp"
photo no_fields.jpg "-xmp<=$src/no_fields.xmp" -DateTimeOriginal="2018:05:01 10:20:30"

for f in *.jpg; do
  printf '%s\t%s\n' "$f" "$(exiftool -s3 -DateTimeOriginal "$f")" >> expected.txt.tmp
done
mv expected.txt.tmp expected.txt
