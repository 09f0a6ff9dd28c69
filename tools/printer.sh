# Sourced by tools/test, tools/lanes.sh, tools/screens and tools/run: a private print server
# with one PDF printer, so that what the programs print through the Windows printing calls
# comes out as PDF files the tests (or the user of tools/run) can look at.
#
#   orv_printer_start DIR [PDFDIR]
#                           starts a CUPS daemon whose configuration, spool, logs and socket
#                           live in DIR, with one CUPS-PDF queue "PDF" as the default printer;
#                           exports CUPS_SERVER (the daemon's socket, which Wine's printing
#                           layer reaches through the CUPS library), ORV_PRINT_PDF_DIR (the
#                           folder the printed PDF files land in, DIR/pdf, as a Wine path) and
#                           ORV_PRINT_LOG_DIR (the daemon's logs, DIR/log, as a Wine path: the
#                           tests read a job's state and the last errors there). With PDFDIR
#                           the PDF files land there instead, which is kept as it is (DIR is
#                           made anew), and no pictures are made of them. Returns
#                           non-zero, with nothing left running, when it cannot start.
#   orv_printer_stop        stops that daemon (only the one this shell started).
#
# After each PDF in DIR/pdf, tools/pdf_pictures.sh writes its page count and its pages as PNGs
# beside it (at the resolutions of DIR/render-dpi, "40 60" when that file is missing).
#
# Wine lists the queue as a Windows printer named "PDF" in every process started afterwards.
# The PDF backend reads its settings from one fixed file; the daemon therefore runs in a
# private mount namespace where our own settings are bound over that file, which is why it
# needs root (as the backend itself does). Several daemons (one per test lane) run side by
# side, each with its own DIR.
#
# The daemon's filters run as the user "lp" and open the spooled job by its path. DIR lies in
# the checkout, whose parents "lp" may not enter (root's home is 0700): in the daemon's mount
# namespace DIR is bound over an empty folder of its own under /tmp, and every path the daemon
# and the PDF backend are given goes through that folder, so the spool, the temporary files and
# the PDF output are reached wherever the checkout lies.

orv_printer_possible() {
  [ "$(id -u)" = 0 ] && [ -x /usr/sbin/cupsd ] && [ -x /usr/lib/cups/backend/cups-pdf ] \
    && [ -f /etc/cups/cups-pdf.conf ] && command -v unshare >/dev/null \
    && unshare -m --propagation private true 2>/dev/null
}

orv_printer_pictures=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/pdf_pictures.sh

orv_printer_start() {
  local dir=$1 pdfdir=${2:-} d
  orv_printer_possible || { echo "printer: no private print server possible here" >&2; return 1; }
  rm -rf "$dir"
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  if [ -n "$pdfdir" ]; then
    mkdir -p "$pdfdir"
    pdfdir=$(cd "$pdfdir" && pwd)
  fi
  for d in etc etc/ppd etc/ssl spool spool/tmp cache state log pdf pdfspool; do mkdir -p "$dir/$d"; done
  # Unix sockets take at most 107 bytes of path.
  local sock="$dir/cups.sock"
  if [ ${#sock} -gt 100 ]; then
    sock=$(mktemp -u /tmp/orv-cups.XXXXXX).sock
  fi
  # Filters run as the daemon's user "lp", which must reach the spool and temporary folders.
  chmod 755 "$dir" "$dir/spool" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/pdf"
  # Where the daemon sees DIR (see above); the post-processing script is copied in too.
  local seen
  seen=$(mktemp -d /tmp/orv-printer.XXXXXX) || { echo "printer: no folder in /tmp" >&2; return 1; }
  chmod 755 "$seen"
  ORV_PRINTER_SEEN=$seen
  cp "$orv_printer_pictures" "$dir/pdf_pictures.sh"
  chmod 755 "$dir/pdf_pictures.sh"
  local pictures="PostProcessing $seen/pdf_pictures.sh"
  [ -n "$pdfdir" ] && pictures=
  cat > "$dir/cups-files.conf" <<EOF
ServerRoot $seen/etc
RequestRoot $seen/spool
TempDir $seen/spool/tmp
CacheDir $seen/cache
StateDir $seen/state
ErrorLog $seen/log/error_log
AccessLog $seen/log/access_log
PageLog $seen/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
SystemGroup root
FileDevice No
Sandboxing Relaxed
EOF
  cat > "$dir/cupsd.conf" <<EOF
Listen $sock
LogLevel info
WebInterface No
Browsing No
DefaultAuthType None
MaxJobs 0
PreserveJobHistory No
PreserveJobFiles No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  cat > "$dir/cups-pdf.conf" <<EOF
Out $seen/pdf
Spool $seen/pdfspool
Log $seen/log
AnonDirName $seen/pdf
Label 1
TitlePref 0
UserUMask 0000
Grp root
$pictures
EOF
  # The daemon and the backends it starts see DIR at $seen and our settings in place of the
  # system's. A spool that "lp" cannot reach would print every document as one blank page:
  # that is refused here, before anything is printed.
  unshare -m --propagation private bash -c '
    mount --bind "$1" "$2" || exit 1
    if [ -n "$3" ]; then mount --bind "$3" "$2/pdf" || exit 1; fi
    mount --bind "$2/cups-pdf.conf" /etc/cups/cups-pdf.conf || exit 1
    if ! setpriv --reuid=lp --regid=lp --clear-groups test -x "$2/spool" 2>/dev/null; then
      echo "printer: the user lp cannot reach $2/spool" >&2
      exit 1
    fi
    exec /usr/sbin/cupsd -f -c "$2/cupsd.conf" -s "$2/cups-files.conf"' _ "$dir" "$seen" "$pdfdir" \
    > "$dir/log/cupsd.out" 2>&1 &
  ORV_PRINTER_PID=$!
  export CUPS_SERVER="$sock"
  local i
  for i in $(seq 100); do
    [ -S "$sock" ] && break
    kill -0 "$ORV_PRINTER_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -S "$sock" ] || ! lpadmin -p PDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd >/dev/null 2>&1 \
     || ! lpadmin -d PDF >/dev/null 2>&1; then
    echo "printer: the print server in $dir did not start (see $dir/log)" >&2
    orv_printer_stop
    return 1
  fi
  ORV_PRINT_PDF_DIR=$(printf 'Z:%s' "${pdfdir:-$dir/pdf}" | tr / '\\')
  ORV_PRINT_LOG_DIR=$(printf 'Z:%s' "$dir/log" | tr / '\\')
  export ORV_PRINT_PDF_DIR ORV_PRINT_LOG_DIR
  return 0
}

orv_printer_stop() {
  if [ -n "${ORV_PRINTER_PID:-}" ]; then
    kill "$ORV_PRINTER_PID" 2>/dev/null || true
    wait "$ORV_PRINTER_PID" 2>/dev/null || true
    ORV_PRINTER_PID=
  fi
  case "${CUPS_SERVER:-}" in /tmp/orv-cups.*) rm -f "$CUPS_SERVER" ;; esac
  # The daemon's view of DIR was bound in its own namespace only: out here it is empty.
  [ -n "${ORV_PRINTER_SEEN:-}" ] && rmdir "$ORV_PRINTER_SEEN" 2>/dev/null
  ORV_PRINTER_SEEN=
  unset CUPS_SERVER ORV_PRINT_PDF_DIR ORV_PRINT_LOG_DIR
  return 0
}
