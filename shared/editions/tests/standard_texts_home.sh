#!/bin/sh
# The standard texts of the delivered files ("土木201009-01", "農村振興機械201403-01", ...) are
# facts of the edition table alone: every other source of the programs takes them from its
# lookups. Lists each source line outside the table that spells one of them; tests may.
set -u
top=$1
table="$top/shared/editions/edition_table.h"
[ -f "$table" ] || { echo "standard texts: no edition table at $table"; exit 1; }
texts=$(grep -o 'L"[^"]*[0-9]\{6\}-[0-9][0-9]"' "$table" | sed 's/^L"//; s/"$//' | sort -u)
[ -n "$texts" ] || { echo "standard texts: none found in the edition table"; exit 1; }
n=$(printf '%s\n' "$texts" | wc -l)
found=$(cd "$top" && printf '%s\n' "$texts" | grep -rnF -f - --include='*.cpp' --include='*.h' --include='*.rc' \
  construction main platform shared VC_MODULE 2>/dev/null |
  grep -v '^shared/editions/edition_table\.h:' | grep -v '/tests/' | grep -v '/road/' | grep -v '/screens/')
if [ -n "$found" ]; then
  echo "standard texts outside the edition table:"
  printf '%s\n' "$found"
  exit 1
fi
echo "standard texts: $n texts, all in the edition table"
