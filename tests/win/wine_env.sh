# Shared set-up for everything that runs Windows programs under Wine: a
# virtual display when there is none, and a fresh Wine prefix per run.
# Source it; call wine_env_start, and wine_env_stop when done.
# `wine_env_start PREFIX` uses (and keeps) the Wine prefix PREFIX instead of
# a fresh one, as scripts/start.sh does between starts.

# wine_env_new_display WIDTH HEIGHT: a virtual display of that size, as
# DISPLAY, its server's process id in wine_env_display_pid. The server takes
# the first free display number itself (-displayfd), so that runs started
# side by side never share one (the run that started a display ends it).
wine_env_new_display() {
  local numbers i
  numbers=$(mktemp /tmp/korvana-display.XXXXXX)
  Xvfb -displayfd 3 -screen 0 "${1}x${2}x24" -nolisten tcp 3>"$numbers" >/dev/null 2>&1 &
  wine_env_display_pid=$!
  # It writes the number once it takes connections.
  for i in $(seq 1 300); do
    [ -s "$numbers" ] && break
    kill -0 "$wine_env_display_pid" 2>/dev/null || break
    sleep 0.1
  done
  export DISPLAY=":$(head -n 1 "$numbers")"
  rm -f "$numbers"
}

wine_env_start() {
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  KORVANA_WINE_TMP=$(mktemp -d /tmp/korvana-wine.XXXXXX)
  export WINEPREFIX="${1:-$KORVANA_WINE_TMP/prefix}"
  KORVANA_XVFB_PID=""
  if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    wine_env_new_display 1024 768
    KORVANA_XVFB_PID=$wine_env_display_pid
  fi
  wineboot -i >/dev/null 2>&1 || true
  wine_env_fonts
  wineserver -w >/dev/null 2>&1 || true
  # A fresh prefix links the user's Documents, Desktop, ... to folders of
  # this computer's home; the tests' prefix keeps them inside itself, so
  # that a file saved "in Documents" stays in the temporary folder.
  if [ -z "${1:-}" ]; then
    local link
    for link in "$WINEPREFIX"/drive_c/users/*/*; do
      if [ -L "$link" ]; then rm -f "$link" && mkdir -p "$link"; fi
    done
  fi
  # NOTE: a wineserver that exits between two quick runs can drop the next
  # client ("recvmsg: Connection reset by peer"); one that idles for 30 s
  # serves a whole script of short runs. (`wineserver -w` then returns 30 s
  # after the last program ends.)
  wineserver -p30 >/dev/null 2>&1 || true
}

# Fonts as a Windows of any language has them. Windows' Tahoma (behind the
# dialog font "MS Shell Dlg 2") and Courier New hold the whole Arabic code
# page; Wine draws a right-to-left text in one font's glyphs, without the
# linked fonts, so the prefix gets fonts that hold Arabic, Persian and Urdu
# whole: DejaVu Sans Mono for Courier New, and (wine_env_windows_fonts) Wine's
# own Tahoma, each with the Arabic script of Noto Sans Arabic UI (made by
# make_wine_fonts.py, kept between runs). Other scripts fall back through the
# links to DejaVu Sans and PakType Naskh.

# Prints the folder holding the made fonts, making them when their sources
# or the maker changed; prints nothing when they cannot be made.
wine_env_made_fonts() {
  local maker key cache sources
  maker="$(dirname "${BASH_SOURCE[0]}")/make_wine_fonts.py"
  sources=$(/usr/bin/python3 "$maker" --sources 2>/dev/null) || return 0
  # shellcheck disable=SC2086
  key=$(cat "$maker" $sources 2>/dev/null | md5sum | cut -c1-12)
  cache="/tmp/korvana-wine-fonts-$key"
  if [ ! -f "$cache/korvana-wine-mono.ttf" ]; then
    local work
    work=$(mktemp -d /tmp/korvana-wine-fonts.XXXXXX)
    if /usr/bin/python3 "$maker" "$work" >"$work/log" 2>&1; then
      rm -f "$work/log"
      mv -T "$work" "$cache" 2>/dev/null || rm -rf "$work"
    else
      echo "wine_env: fonts for Arabic script not made (see $work/log); Urdu may show boxes" >&2
      return 0
    fi
  fi
  echo "$cache"
}

wine_env_fonts() {
  local reg="$KORVANA_WINE_TMP/fonts.reg" links face mono="DejaVu Sans Mono"
  KORVANA_WINE_FONTS=$(wine_env_made_fonts)
  if [ -n "$KORVANA_WINE_FONTS" ]; then
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp "$KORVANA_WINE_FONTS/korvana-wine-mono.ttf" "$WINEPREFIX/drive_c/windows/Fonts/"
    mono="Korvana Wine Mono"
  fi
  links=$(python3 -c '
entries = ["DejaVuSans.ttf,DejaVu Sans", "PakType Naskh Basic.ttf,PakType Naskh Basic"]
data = ("\0".join(entries) + "\0\0").encode("utf-16-le")
print(",".join("%02x" % b for b in data))')
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\r\n'
    for face in "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2" "Courier New" "DejaVu Sans Mono" "$mono"; do
      printf '"%s"=hex(7):%s\r\n' "$face" "$links"
    done
    printf '\r\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]\r\n'
    printf '"Courier New"="%s"\r\n' "$mono"
  } >"$reg"
  wine regedit /S "$reg" >/dev/null 2>&1 || true
}

# wine_env_windows_fonts: Wine's own fonts in the prefix (Tahoma behind the
# dialog font, MS Sans Serif, Courier, ...) as the screenshots want them,
# Tahoma with the whole Arabic script.
wine_env_windows_fonts() {
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null
  [ -z "${KORVANA_WINE_FONTS:-}" ] ||
    cp "$KORVANA_WINE_FONTS"/tahoma*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
}

wine_env_stop() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "${KORVANA_XVFB_PID:-}" ]; then kill "$KORVANA_XVFB_PID" 2>/dev/null || true; fi
  rm -rf "${KORVANA_WINE_TMP:?}"
}
