# Sourced by tools/test and tools/run: the build folder, Wine's prefix and locale.
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${ORV_BUILD_DIR:-$top/build}"
export WINEPREFIX="$build/wineprefix"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LC_ALL=ja_JP.UTF-8
export LANG=ja_JP.UTF-8
# Every target compiles with a precompiled header; ccache takes such compiles only with these.
# Paths under the source tree are hashed relative to it, so clones in other folders share the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$top}"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
wine_loader=$(command -v wine64 || echo /usr/lib/wine/wine64)
wine_server=$(command -v wineserver || { [ -x /usr/lib/wine/wineserver64 ] && echo /usr/lib/wine/wineserver64; } || echo /usr/lib/wine/wineserver)

# Arguments: the targets to build (all when none are given).
orv_configure_and_build() {
  "$top/tools/setup"
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$top" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE="${ORV_BUILD_TYPE:-Release}" "${launcher[@]}" >/dev/null
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build "$build" -j"${ORV_JOBS:-$(nproc)}" "${targets[@]}"
}

# Ends every Wine process of this prefix; a stale wineserver makes the next run hang.
orv_wine_stop() { WINEPREFIX="$WINEPREFIX" "$wine_server" -k 2>/dev/null || true; }

orv_wine_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine: creating the prefix $WINEPREFIX"
    timeout -k 10 300 "$wine_loader" wineboot -i >/dev/null 2>&1 || true
    WINEPREFIX="$WINEPREFIX" "$wine_server" -w 2>/dev/null || true
  fi
  # Test programs open and close top-level windows by the hundred: without a window manager
  # (Xvfb has none) Wine waits 2 s at every unmap of a managed window; unmanaged, they do not
  # wait. Only the test programs and the benchmarks (a desktop never pays that wait, so a
  # benchmark must not either): the program itself stays managed on a real desktop.
  local reg="$WINEPREFIX/orv-unmanaged.reg" app
  if [ -d "$build/tests" ] || [ -d "$build/bench" ]; then
    printf 'REGEDIT4\n\n' > "$reg"
    # A test program that crashes ends at once with its backtrace, instead of waiting at the
    # crash dialog until its time runs out.
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\n"ShowCrashDialog"=dword:00000000\n\n' >> "$reg"
    for app in "$build"/tests/*.exe "$build"/bench/*.exe; do
      [ -e "$app" ] || continue
      printf '[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\%s\\X11 Driver]\n"Managed"="N"\n\n' "${app##*/}" >> "$reg"
    done
    timeout -k 5 60 "$wine_loader" regedit /s "$(printf 'Z:%s' "$reg" | tr / '\\')" >/dev/null 2>&1 || true
  fi
  # The proportional faces of a Japanese Windows (the dialogs' MS Shell Dlg is MS UI Gothic
  # there) are a face of the prefix's own, the proportional IPA Gothic with a full stop that stands
  # apart from the next letter at the dialogs' 12 pixels (tools/ui_font.py: the installed face draws
  # ".J" as one bar there, "P0JPG" for "P0.JPG"). Wine otherwise takes the fixed-pitch IPA Gothic
  # for every face it lacks, whose underscore is not drawn at 12 pixels ("IMG 01" for "IMG_01").
  # Written once into the prefix; without the derived face the installed one stands in.
  local fontreg="$WINEPREFIX/orv-fonts-2.reg" face ui=IPAPGothic
  local fonts="$WINEPREFIX/drive_c/windows/Fonts" f
  if [ ! -f "$fontreg" ]; then
    local source
    source=$(fc-list 'IPAPGothic' file 2>/dev/null | head -n 1 | sed 's/: *$//')
    [ -f "$source" ] || source=/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf
    if [ -f "$source" ] && [ -d "$fonts" ] && python3 "$top/tools/ui_font.py" "$source" "$fonts/orv-uigothic.ttf" "ORV UI Gothic"; then
      ui="ORV UI Gothic"
    fi
    {
      printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
      for face in "MS UI Gothic" "MS PGothic" "ＭＳ Ｐゴシック" "Tahoma"; do
        printf '"%s"="%s"\r\n' "$face" "$ui"
      done
    } | iconv -f UTF-8 -t UTF-16 > "$fontreg.part" &&
      timeout -k 5 60 "$wine_loader" regedit /s "$(printf 'Z:%s' "$fontreg.part" | tr / '\\')" >/dev/null 2>&1 &&
      mv "$fontreg.part" "$fontreg"
  fi
  # Wine draws the caption buttons with its own symbol font, which this Wine build does not
  # find in its data folder; the prefix's font folder is always searched.
  for f in /usr/share/wine/fonts/marlett.ttf; do
    [ -f "$f" ] && [ -d "$fonts" ] && [ ! -f "$fonts/${f##*/}" ] && cp "$f" "$fonts/"
  done
  return 0
}

# The program's windows on the display tools/run uses. With a window manager it draws the
# captions and frames and manages the windows. Without one (Xvfb, a bare X server) nobody draws
# them, and a managed window waits for the manager that never answers: each closing window
# (a code picker, a message box) holds the input for about 2 s, and what the user types meanwhile
# is lost. There Wine draws the captions itself and leaves the windows unmanaged.
orv_display_has_wm() {
  command -v xprop >/dev/null || return 1
  xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
orv_wine_captions() {
  local own=Y
  orv_display_has_wm || own=N
  local key='HKCU\Software\Wine\X11 Driver'
  timeout 60 "$wine_loader" reg add "$key" /v Decorated /d "$own" /f >/dev/null 2>&1 || true
  timeout 60 "$wine_loader" reg add "$key" /v Managed /d "$own" /f >/dev/null 2>&1 || true
}

# Starts one wineserver for the whole run and lets Wine's own services come up once, so
# that tests started side by side do not each wait for them.
orv_wine_warm() {
  WINEPREFIX="$WINEPREFIX" "$wine_server" -p 2>/dev/null || true
  timeout -k 5 120 "$wine_loader" cmd /c exit >/dev/null 2>&1 || true
  # The first folder browser of a session may not take the folder it is told to preselect:
  # one is opened and closed here, so that the tests' browsers are never the first.
  if [ -n "${DISPLAY:-}" ] && [ -f "$build/shell_warm.exe" ]; then
    timeout -k 5 30 "$wine_loader" "$build/shell_warm.exe" >/dev/null 2>&1 || true
  fi
}
