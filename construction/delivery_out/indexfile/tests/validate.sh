#!/bin/sh
# Validates the documents that out_index_tests left in <folder> against the program folder's
# DTDs: each line of the folder's manifest files names a file, its encoding and its DTD. The
# documents are converted to UTF-8 first (their declaration with them). A copy of one index
# file with two elements swapped must fail, so that a check that validates nothing cannot pass.
set -u
dir=$1
program=$2
ls "$dir"/manifest_*.txt >/dev/null 2>&1 || { echo "validate: no documents in $dir"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
count=0
control=""
to_utf8() { iconv -f "$2" -t UTF-8 "$dir/$1" | sed '1s/encoding="[^"]*"/encoding="UTF-8"/'; }
for manifest in "$dir"/manifest_*.txt; do
  while read -r file encoding dtd; do
    [ -n "$file" ] || continue
    if ! to_utf8 "$file" "$encoding" > "$work/doc.xml"; then
      echo "validate: $file is not valid $encoding"; failed=1; continue
    fi
    if ! xmllint --noout --dtdvalid "$program/$dtd" "$work/doc.xml" 2> "$work/err.txt"; then
      echo "validate: $file against $dtd:"; head -5 "$work/err.txt"; failed=1
    fi
    count=$((count + 1))
    case $file in *.index.xml) [ -n "$control" ] || control="$file $encoding $dtd";; esac
  done < "$manifest"
done

if [ -n "$control" ]; then
  set -- $control
  to_utf8 "$1" "$2" |
    awk '/<メディア番号>/ { held = $0; next } { print } /<メディア総枚数>/ && held { print held; held = "" }' > "$work/bad.xml"
  if xmllint --noout --dtdvalid "$program/$3" "$work/bad.xml" 2>/dev/null; then
    echo "validate: a misordered $1 passed; the check is not validating"; failed=1
  fi
else
  echo "validate: no index file listed"; failed=1
fi
# Every shipped stylesheet is well-formed XML, the photo stylesheets also once their placeholder
# is filled as the medium preparation fills it.
xsl=0
for f in $(find "$program/XSLT" -name '*.XSL'); do
  iconv -f CP932 -t UTF-8 "$f" | sed '1s/encoding="[^"]*"/encoding="UTF-8"/' > "$work/s.xsl" || { echo "validate: $f is not Shift_JIS"; failed=1; continue; }
  xmllint --noout "$work/s.xsl" || { echo "validate: $f is not well-formed"; failed=1; }
  if grep -q '@@@@@' "$work/s.xsl"; then
    sed "s#@@@@@#('..\\INDEX_C.XML')/constdata/工事件名等/工事名称#g" "$work/s.xsl" > "$work/filled.xsl"
    xmllint --noout "$work/filled.xsl" || { echo "validate: $f is not well-formed once filled"; failed=1; }
  fi
  xsl=$((xsl + 1))
done
[ "$xsl" -gt 0 ] || { echo "validate: no stylesheets in $program/XSLT"; failed=1; }
echo "validate: $count documents and $xsl stylesheets checked"
exit $failed
