#!/usr/bin/env bash
# Makes the construction-camera photos of the sorting tests: ImageMagick draws the pictures,
# exiftool writes the electronic-blackboard photo information (XMP) that the camera writes,
# with the classification levels given per photo. levels.txt lists, per photo, its file name
# and its six levels separated by tabs, as the sorting must find them.
#   make_fixtures.sh OUT
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../../shared/testing/xmp/blackboard_xmp.sh"
out=$1
mkdir -p "$out"
cd "$out"
rm -rf ./*.jpg ./*.xmp levels.txt.tmp

convert -size 64x48 xc:steelblue plain.jpg

esc() { printf '%s' "$1" | sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g'; }

# element NAME VALUE: one photo element, left out when the value is empty.
element() { [ -n "$2" ] && printf '   <photo:%s>%s</photo:%s>\n' "$1" "$(esc "$2")" "$1"; return 0; }

# photo FILE L1 L2 L3 L4 L5 L6 [SPOT]: a blackboard photo with those classification levels.
photo() {
  local file=$1 xmp=${1%.jpg}.xmp
  {
    bb_xmp_head
    element ConstructionName "県道改良工事"
    element LargeClassification "$2"
    element PhotoClassification "$3"
    element ConstructionType "$4"
    element MiddleClassification "$5"
    element SmallClassification "$6"
    element Title "$7"
    element ShootingSpot "${8:-}"
    bb_xmp_tail
  } > "$xmp"
  cp plain.jpg "$file"
  exiftool -q -q -overwrite_original "-xmp<=$xmp" -DateTimeOriginal="2024:05:01 10:00:00" "$file"
  rm -f "$xmp"
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$file" "$2" "$3" "$4" "$5" "$6" "$7" >> levels.txt.tmp
}

photo six_levels.jpg "工事" "施工状況写真" "道路土工" "路体盛土工" "敷均し" "路体盛土 敷均し状況" "No.12+5.0"
photo two_levels.jpg "工事" "着手前及び完成写真" "" "" "" ""
photo gap_level.jpg "工事" "施工状況写真" "" "種別だけ" "" ""
photo no_large.jpg "" "施工状況写真" "道路土工" "" "" ""
photo long_level.jpg "$(printf 'あ%.0s' $(seq 1 200))" "" "" "" "" ""
# Level names no folder of the destination may take as they stand.
photo dot_dot.jpg ".." "写真" "" "" "" ""
photo separators.jpg "a\\b" "c/d" "" "" "" ""
photo drive.jpg "C:" "\\\\server\\share" "" "" "" ""
photo device.jpg "CON" "lpt1.txt" "" "" "" ""
# (XML drops blanks at the ends of a value; the name rules test those.)
photo trailing.jpg "名前." "末尾.." "" "" "" ""
photo wildcards.jpg "a*b?c" "<x>|\"y\"" "" "" "" ""
# No blackboard information at all, and one without any classification.
cp plain.jpg no_xmp.jpg
printf 'no_xmp.jpg\t\t\t\t\t\t\n' >> levels.txt.tmp
photo only_construction.jpg "" "" "" "" "" ""
rm -f plain.jpg
mv levels.txt.tmp levels.txt
