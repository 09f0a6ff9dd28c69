#!/usr/bin/env bash
# make_blackboard_photos.sh MAKE_PHOTOS OUT: the ten camera-size photos of MAKE_PHOTOS, each
# given the electronic-blackboard information (XMP) of its own place in a sorting tree.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../shared/testing/xmp/blackboard_xmp.sh"
make_photos=$1
out=$2
bash "$make_photos" "$out" 1
cd "$out"
rm -f made.txt
types=(道路土工 舗装工 排水構造物工 擁壁工 道路土工)
for k in 0 1 2 3 4 5 6 7 8 9; do
  xmp=bb_$k.xmp
  {
    bb_xmp_head
    printf '   <photo:ConstructionName>県道改良工事</photo:ConstructionName>\n'
    printf '   <photo:LargeClassification>工事</photo:LargeClassification>\n'
    printf '   <photo:PhotoClassification>施工状況写真</photo:PhotoClassification>\n'
    printf '   <photo:ConstructionType>%s</photo:ConstructionType>\n' "${types[$((k % 5))]}"
    printf '   <photo:MiddleClassification>種別%d</photo:MiddleClassification>\n' $((k % 3))
    printf '   <photo:SmallClassification>細別%d</photo:SmallClassification>\n' "$k"
    printf '   <photo:Title>状況 %d</photo:Title>\n' "$k"
    bb_xmp_tail
  } > "$xmp"
  exiftool -q -q -overwrite_original "-xmp<=$xmp" "photo_${k}0.jpg"
  rm -f "$xmp"
done
echo made > made.txt
