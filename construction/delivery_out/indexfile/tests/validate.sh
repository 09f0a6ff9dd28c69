#!/bin/sh
# Validates the documents that out_index_tests left in <folder> against the program folder's
# DTDs: each line of manifest.txt names a file, its encoding and its DTD. The documents are
# converted to UTF-8 first (their declaration with them). A copy of one document with two
# elements swapped must fail, so that a validation that checks nothing cannot pass.
set -u
dir=$1
program=$2
manifest=$dir/manifest.txt
[ -s "$manifest" ] || { echo "validate: no documents in $dir"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
count=0
while read -r file encoding dtd; do
  [ -n "$file" ] || continue
  if ! iconv -f "$encoding" -t UTF-8 "$dir/$file" |
       sed '1s/encoding="[^"]*"/encoding="UTF-8"/' > "$work/doc.xml"; then
    echo "validate: $file is not valid $encoding"; failed=1; continue
  fi
  if ! xmllint --noout --dtdvalid "$program/$dtd" "$work/doc.xml" 2> "$work/err.txt"; then
    echo "validate: $file against $dtd:"; head -5 "$work/err.txt"; failed=1
  fi
  count=$((count + 1))
  last="$file $encoding $dtd"
done < "$manifest"

# The negative control: the last index file with its first two basic elements swapped.
set -- $last
iconv -f "$2" -t UTF-8 "$dir/$1" | sed '1s/encoding="[^"]*"/encoding="UTF-8"/' |
  awk '/<メディア番号>/ { held = $0; next } { print } /<メディア総枚数>/ && held { print held; held = "" }' > "$work/bad.xml"
if xmllint --noout --dtdvalid "$program/$3" "$work/bad.xml" 2>/dev/null; then
  echo "validate: a misordered document passed; the check is not validating"; failed=1
fi
echo "validate: $count documents checked"
exit $failed
