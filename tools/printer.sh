# Sourced by tools/test, tools/lanes.sh and tools/screens: a private print server with one
# PDF printer, so that what the programs print through the Windows printing calls comes out
# as PDF files the tests can look at.
#
#   orv_printer_start DIR   starts a CUPS daemon whose configuration, spool, logs and socket
#                           live in DIR, with one CUPS-PDF queue "PDF" as the default printer;
#                           exports CUPS_SERVER (the daemon's socket, which Wine's printing
#                           layer reaches through the CUPS library) and ORV_PRINT_PDF_DIR (the
#                           folder the printed PDF files land in, as a Wine path). Returns
#                           non-zero, with nothing left running, when it cannot start.
#   orv_printer_stop        stops that daemon (only the one this shell started).
#
# After each PDF, tools/pdf_pictures.sh writes its page count and its pages as PNGs beside it
# (at the resolutions of DIR/render-dpi, "40 60" when that file is missing).
#
# Wine lists the queue as a Windows printer named "PDF" in every process started afterwards.
# The PDF backend reads its settings from one fixed file; the daemon therefore runs in a
# private mount namespace where our own settings are bound over that file, which is why it
# needs root (as the backend itself does). Several daemons (one per test lane) run side by
# side, each with its own DIR.

orv_printer_possible() {
  [ "$(id -u)" = 0 ] && [ -x /usr/sbin/cupsd ] && [ -x /usr/lib/cups/backend/cups-pdf ] \
    && [ -f /etc/cups/cups-pdf.conf ] && command -v unshare >/dev/null \
    && unshare -m --propagation private true 2>/dev/null
}

orv_printer_pictures=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/pdf_pictures.sh

orv_printer_start() {
  local dir=$1 d
  orv_printer_possible || { echo "printer: no private print server possible here" >&2; return 1; }
  rm -rf "$dir"
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  for d in etc etc/ppd etc/ssl spool spool/tmp cache state log pdf pdfspool; do mkdir -p "$dir/$d"; done
  # Unix sockets take at most 107 bytes of path.
  local sock="$dir/cups.sock"
  if [ ${#sock} -gt 100 ]; then
    sock=$(mktemp -u /tmp/orv-cups.XXXXXX).sock
  fi
  # Filters run as the daemon's user "lp", which must reach the spool and temporary folders.
  chmod 755 "$dir" "$dir/spool" "$dir/spool/tmp" "$dir/cache" "$dir/state"
  cat > "$dir/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
SystemGroup root
FileDevice No
Sandboxing Relaxed
EOF
  cat > "$dir/cupsd.conf" <<EOF
Listen $sock
LogLevel warn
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
Out $dir/pdf
Spool $dir/pdfspool
Log $dir/log
AnonDirName $dir/pdf
Label 1
TitlePref 0
UserUMask 0000
Grp root
PostProcessing $orv_printer_pictures
EOF
  # The daemon and the backends it starts see our settings in place of the system's.
  unshare -m --propagation private bash -c '
    mount --bind "$1" /etc/cups/cups-pdf.conf || exit 1
    exec /usr/sbin/cupsd -f -c "$2" -s "$3"' _ "$dir/cups-pdf.conf" "$dir/cupsd.conf" "$dir/cups-files.conf" \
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
  ORV_PRINT_PDF_DIR=$(printf 'Z:%s' "$dir/pdf" | tr / '\\')
  export ORV_PRINT_PDF_DIR
  return 0
}

orv_printer_stop() {
  if [ -n "${ORV_PRINTER_PID:-}" ]; then
    kill "$ORV_PRINTER_PID" 2>/dev/null || true
    wait "$ORV_PRINTER_PID" 2>/dev/null || true
    ORV_PRINTER_PID=
  fi
  case "${CUPS_SERVER:-}" in /tmp/orv-cups.*) rm -f "$CUPS_SERVER" ;; esac
  unset CUPS_SERVER ORV_PRINT_PDF_DIR
  return 0
}
