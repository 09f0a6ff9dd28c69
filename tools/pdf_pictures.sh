#!/bin/sh
# Run by the PDF printer of tools/printer.sh after each printed PDF (the CUPS-PDF backend's
# post-processing, as the user who printed): writes what tests read of it beside the file,
# since programs under Wine cannot start these tools themselves. <pdf>.info is pdfinfo's
# report; <stem>-r<dpi>-<page>.png the pages at each resolution listed in the printer folder's
# "render-dpi" (default "40 60"; empty: none); <pdf>.done comes last.
pdf=$1
dir=$(dirname "$pdf")
dpis="40 60"
[ -f "$dir/../render-dpi" ] && dpis=$(cat "$dir/../render-dpi")
pdfinfo "$pdf" > "$pdf.info" 2>/dev/null
for r in $dpis; do
  pdftoppm -r "$r" -png "$pdf" "${pdf%.pdf}-r$r" 2>/dev/null
done
touch "$pdf.done"
