#!/usr/bin/env bash
# End-to-end cases at 96 and at 144 DPI (100 % and 150 %, Windows' LogPixels
# in the Wine prefix): the strip window's size, the graph window covering the
# whole screen, and screenshots of the dialogs, a dialog's balloon tooltip,
# the strip, the graph window and a tray balloon, saved as PNG files
# dpiN-NAME.png into SCREENSHOT_DIR (default WINDOWS_BUILD_DIR/e2e-screens)
# to be looked at: legible and unclipped at both sizes. Wine's own fonts
# (Debian's fonts-wine) stand for Windows' Courier and MS Sans Serif.
# Usage: e2e_dpi_test.sh WINDOWS_BUILD_DIR [SCREENSHOT_DIR]
set -u -o pipefail  # a probe's exit status passes through its output filter
# Nothing leaves this computer: the whole script runs with loopback only.
. "$(dirname "$0")/../loopback_only.sh" "$@"
build=${1:?usage: e2e_dpi_test.sh WINDOWS_BUILD_DIR [SCREENSHOT_DIR]}
build=$(cd "$build" && pwd)
shots=${2:-$build/e2e-screens}
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_env.sh"
. "$here/e2e_cases.sh"

screenshot() {  # screenshot NAME: the whole screen, once the window has painted
  sleep 1
  import -window root "$shots/dpi$dpi-$1.png" 2>/dev/null || echo "  (no screenshot $1)"
}

rect_is() { test "$(probe window-rect "$1")" = "$2"; }

# dialog_shot COMMAND TITLE CLOSE_ID NAME: opens a dialog by its menu
# command, saves its screenshot and closes it.
dialog_shot() {
  probe command Korvana "$1"
  probe wait-dialog "$2" 10000 >/dev/null || { echo "  '$2' did not open"; return 1; }
  screenshot "$4"
  probe click "$2" "$3"
  probe dialog-gone "$2" 5000 || { echo "  '$2' did not close"; return 1; }
}

run_at_dpi() {
  start_dpi_prefix "$1"

  local app="$KORVANA_WINE_TMP/app"
  mkdir -p "$app"
  cp "$build/src/korvana.exe" "$here/../../data/korvana.csv" "$app/"
  cd "$app" || return 1
  # Both sections hold keys: no first-run dialogs. Balloon mode; no adhan
  # file, so that 'Recite Adhan' shows an error balloon at the tray icon.
  printf '[Calculation Parameters]\r\nLatitude=4101\r\nLongitude=2897\r\nTime Zone=180\r\nCity Name=Istanbul\r\nCountry Name=Turkey\r\n[Options]\r\nAdhan/Salawaat=Yes\r\nmessages=1\r\nLast Holy Day=%s\r\n' \
    "$(date +%d/%m/%Y)" > korvana.ini

  check "$dpi DPI: Korvana starts" start_korvana
  local width=$((300 * dpi / 96)) height=$((60 * dpi / 96))
  strip_shown() {
    probe post Korvana 0x0312 9876 0  # the hotkey
    wait_for 5 rect_is Korvana "0 0 $width $height visible" ||
      { echo "  strip: $(probe window-rect Korvana)"; return 1; }
    screenshot strip
    probe post Korvana 0x0312 9876 0
    wait_for 5 rect_is Korvana "0 0 $width $height hidden"
  }
  check "$dpi DPI: the strip window is $width x $height" strip_shown

  graph_covers_screen() {
    probe command Korvana 1031  # Angles
    wait_for 30 rect_is KorGraph "0 0 $W $H visible" ||
      { echo "  graph window: $(probe window-rect KorGraph)"; return 1; }
    probe sync KorGraph 60000 || return 1
    screenshot graph_angles
    probe key KorGraph 32
    wait_for 5 rect_is KorGraph "0 0 $W $H hidden"
  }
  check "$dpi DPI: the graph window covers the ${W} x ${H} screen" graph_covers_screen
  annual_graph() {
    probe command Korvana 1039
    wait_for 30 rect_is KorGraph "0 0 $W $H visible" || return 1
    probe sync KorGraph 60000 || return 1
    screenshot graph_annual
    probe key KorGraph 32
    wait_for 5 rect_is KorGraph "0 0 $W $H hidden"
  }
  check "$dpi DPI: the annual graph covers the screen" annual_graph

  check "$dpi DPI: Calculation Parameters" dialog_shot 1040 "Calculation Parameters" 2 calc_params
  check "$dpi DPI: Options" dialog_shot 1058 Options 2 options
  check "$dpi DPI: Timings" dialog_shot 1027 "Istanbul*" 1 timing
  expanded_timing() {
    probe command Korvana 1027
    probe wait-dialog "Istanbul*" 10000 >/dev/null || return 1
    probe click "Istanbul*" 1131  # the full view
    screenshot timing_full
    probe click "Istanbul*" 1131
    probe click "Istanbul*" 1
    probe dialog-gone "Istanbul*" 5000
  }
  check "$dpi DPI: Timings, full view" expanded_timing
  check "$dpi DPI: About" dialog_shot 1062 "About..." 1 about
  check "$dpi DPI: Tally" dialog_shot 1063 Tally 1 tally
  tooltip_shown() {
    probe command Korvana 1040
    probe wait-dialog "Calculation Parameters" 10000 >/dev/null || return 1
    probe hover "Calculation Parameters" 1075
    sleep 1.5
    screenshot calc_params_tooltip
    probe click "Calculation Parameters" 2
    probe dialog-gone "Calculation Parameters" 5000
  }
  check "$dpi DPI: a dialog's balloon tooltip" tooltip_shown
  tray_balloon() {
    probe command Korvana 1070  # Recite Adhan, FAJR: ezan.wav is missing
    sleep 1
    screenshot tray_balloon
    probe sync Korvana 20000  # the error pause ends
  }
  check "$dpi DPI: an error balloon at the tray icon" tray_balloon
  check "$dpi DPI: Korvana exits" stop_korvana
  cd / || return 1
  wine_env_stop
  stop_display
}

trap 'wine_env_stop; stop_display' EXIT
run_at_dpi 96
run_at_dpi 144
echo "screenshots in $shots (dpi96-*.png, dpi144-*.png)"
echo "DPI end-to-end: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
