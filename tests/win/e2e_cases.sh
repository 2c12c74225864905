# What the end-to-end scripts share: counting cases, calling the probe,
# waiting, comparing and reading the INI file.
# Source it after setting `build` (the Windows build directory).

passed=0
failed=0
check() {  # check NAME COMMAND...: a case passes when COMMAND succeeds
  local name=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok   $name"
  else
    failed=$((failed + 1))
    echo "FAIL $name"
  fi
}

# The probe's own exit status counts, not that of the filter after it. An
# action whose probe failed (not started, or its window not found) is said
# on stderr: what the case waits for next will not come.
probe() {
  wine "$build/tests/korvana-probe.exe" "$@" 2>/dev/null | tr -d '\r'
  local status=${PIPESTATUS[0]}
  case "$status:$1" in
    0:*) ;;
    *:command | *:click | *:post | *:set-text | *:key | *:mouse)
      local alive=""
      if [ -n "${started:-}" ]; then
        kill -0 "$started" 2>/dev/null && alive="; the program runs" ||
          alive="; the program started last has ended"
      fi
      echo "  (probe $* ended with status $status$alive)" >&2
      [ -s "${started_log:-}" ] && tail -n 3 "$started_log" | sed 's/^/  (stderr) /' >&2 ;;
  esac
  return "$status"
}

quietly() { "$@" >/dev/null; }

# What the program shows when a wait failed: its top-level windows, and
# whether its window thread still answers.
show_windows() {
  local windows
  windows=$(probe windows Korvana) || { echo "  no Korvana window: the program is not running"; return; }
  grep -v -E '^(tooltips_class32|IME|ComboLBox) ' <<<"$windows" | sed 's/^/  window: /'
  probe sync Korvana 5000 || echo "  the program's window thread does not answer"
}

# expect WHAT ACTUAL: compares, and says what differed.
expect() {
  [ "$2" = "$1" ] || { echo "  expected '$1', got '$2'"; return 1; }
}

# Every wait below ends as soon as its condition holds, so its deadline only
# bounds a failing case: each is stretched by this factor, which leaves room
# for a machine busy with other builds (Wine then starts a probe in seconds).
# The probe's own waits (wait-window, dialog-gone, sync ...) are stretched
# alike.
E2E_PATIENCE=${KORVANA_E2E_PATIENCE:-4}
export KORVANA_E2E_PATIENCE=$E2E_PATIENCE

# wait_for SECONDS COMMAND...: retries COMMAND every 0.2 s (a function, so
# that what it tests is read anew each time), for up to SECONDS times the
# patience.
wait_for() {
  local deadline=$((SECONDS + $1 * E2E_PATIENCE))
  shift
  while ! "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# eventually SECONDS EXPECTED COMMAND...: waits as wait_for does until
# COMMAND prints EXPECTED, and says what it printed last if it never does.
eventually() {
  local deadline=$((SECONDS + $1 * E2E_PATIENCE)) want=$2 got
  shift 2
  while got=$("$@" 2>/dev/null); [ "$got" != "$want" ]; do
    [ "$SECONDS" -lt "$deadline" ] || { echo "  expected '$want', got '$got'"; return 1; }
    sleep 0.2
  done
}

# The INI file of the current folder: ini_line LINE holds that exact line;
# ini_has LINE... holds every line within a few seconds (the program writes
# it once a dialog has closed); ini_lacks TEXT holds no line with TEXT.
ini_line() { grep -q -x -F "$1" <(tr -d '\r' < korvana.ini 2>/dev/null); }
ini_has() {
  local deadline=$((SECONDS + 5 * E2E_PATIENCE)) line missing
  while :; do
    missing=""
    for line in "$@"; do ini_line "$line" || { missing=$line; break; }; done
    [ -z "$missing" ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.1
  done
  echo "  korvana.ini lacks '$missing'"
  return 1
}
ini_lacks() { ! grep -q -F "$1" <(tr -d '\r' < korvana.ini 2>/dev/null); }

# start_sized_display WIDTH HEIGHT: a virtual display of that size, whatever
# DISPLAY says; stop_display ends it.
sized_display_pid=""
start_sized_display() {
  wine_env_new_display "$1" "$2"
  sized_display_pid=$wine_env_display_pid
}
stop_display() {
  [ -n "$sized_display_pid" ] && kill "$sized_display_pid" 2>/dev/null
  sized_display_pid=""
}

# start_dpi_prefix DPI: a screen of 1024 x 768 at 100 %, as large in
# inches at every DPI (W x H pixels: 1536 x 1152 at 150 %, as a 150 % screen
# has room for what a 100 % one shows) on a display of its own, and a fresh
# Wine prefix at DPI (Windows' LogPixels) with Wine's own
# raster and outline fonts, window frames and a taskbar with its
# notification area on a virtual desktop of that size, and no sound.
start_dpi_prefix() {
  dpi=$1
  W=$((1024 * dpi / 96))
  H=$((768 * dpi / 96))
  start_sized_display "$W" "$H"
  wine_env_start
  wine_env_windows_fonts
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "${W}x${H}" /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d "" /f >/dev/null 2>&1
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
}

# start_with_window CLASS MS [--log FILE] COMMAND...: starts COMMAND in the
# background (its process id in $started, its stderr appended to FILE,
# default program.log in the run's temporary folder, named in $started_log)
# and waits up to MS milliseconds, stretched by the patience, for a window
# of class CLASS.
# NOTE: on a busy machine Wine now and then ends a program on a Wine server
# that has just started, before the program opens any window. A program
# that has ended without its window is started once more, and the log says
# so; one that ends so at each start still fails, and one still running
# without its window is not started twice.
started=""
started_log=""
start_with_window() {
  local class=$1 wait_ms=$2 log="${KORVANA_WINE_TMP:-/tmp}/program.log" attempt deadline
  shift 2
  if [ "$1" = "--log" ]; then
    log=$2
    shift 2
  fi
  started_log=$log
  for attempt in 1 2; do
    "$@" 2>>"$log" &
    started=$!
    deadline=$((SECONDS + wait_ms * E2E_PATIENCE / 1000))
    until probe wait-window "$class" 500 >/dev/null; do
      if ! kill -0 "$started" 2>/dev/null; then
        wait "$started"
        echo "  ($* ended with status $? before its window showed, start $attempt)" >&2
        continue 2
      fi
      [ "$SECONDS" -lt "$deadline" ] || return 1
    done
    return 0
  done
  return 1
}

# start_korvana starts korvana.exe of the current folder and waits for its
# window; stop_korvana ends it through its Exit command. Scripts that check
# more of the start or the exit define their own.
start_korvana() {
  start_with_window Korvana 20000 wine korvana.exe
  local shown=$?
  korvana_pid=$started
  return $shown
}
stop_korvana() {
  probe command Korvana 1069
  probe wait-gone Korvana 15000
  wait "$korvana_pid" 2>/dev/null
}

# windows_like_desktop: what screenshots want from a Windows desktop, in the
# current Wine prefix: the system's raster fonts (Courier, MS Sans Serif) and
# window frames with captions, which Wine draws itself on a virtual desktop;
# no audio driver either (no sound card here, and no ALSA complaints).
windows_like_desktop() {
  wine_env_windows_fonts
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d "" /f >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
}

# note_opened EXTENSION: files of that type are "opened" by a command that
# notes their path in $WINEPREFIX/drive_c/opened.txt; opened_file NAME waits
# until a path holding NAME was noted.
note_opened() {
  wine reg add "HKLM\\Software\\Classes\\$1" /ve /d "KorvanaTest$1" /f >/dev/null 2>&1
  wine reg add "HKLM\\Software\\Classes\\KorvanaTest$1\\shell\\open\\command" /ve \
    /d 'C:\windows\system32\cmd.exe /c echo %1>> C:\opened.txt' /f >/dev/null 2>&1
}
opened_file() {
  wait_for 10 grep -q -a -i "$1" "$WINEPREFIX/drive_c/opened.txt" && return 0
  echo "  $1 was not opened"
  return 1
}
