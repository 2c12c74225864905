#!/usr/bin/env bash
# End-to-end tests of the graph window, the wallpaper, the reports, the
# clock correction and the MP3 converter under Wine. korvana.exe runs in a
# fresh Wine prefix on a virtual display of its own, korvana-probe sends the
# menu commands, and what the program shows or writes is held against the
# console front end's output for the same moment: screenshots of every
# graphic against `korvana-cli render|map|graph` (korvana-picture-diff), the
# report and calendar files against `korvana-cli report|export`, the converted
# file against `korvana-cli mp3towav`. The clock correction asks xinetd's time
# service on 127.0.0.1 (port 37, so it needs root) and chronyd's NTP service
# (tests/net/ntp_server.sh), and the clock is never set: every drift question
# is answered No.
#
# Screenshots of the graphics are saved as PNG into SCREENSHOT_DIR (default
# WINDOWS_BUILD_DIR/e2e-graphics-screens).
# Usage: e2e_graphics_test.sh WINDOWS_BUILD_DIR [SCREENSHOT_DIR]
set -u
# Nothing leaves this computer: the whole script runs with loopback only.
. "$(dirname "$0")/../loopback_only.sh" "$@"
build=${1:?usage: e2e_graphics_test.sh WINDOWS_BUILD_DIR [SCREENSHOT_DIR]}
build=$(cd "$build" && pwd)
shots=${2:-$build/e2e-graphics-screens}
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
data=$(cd "$here/../data" && pwd)
. "$here/wine_env.sh"
. "$here/e2e_cases.sh"

# The screen: the 800 x 400 maps and the earth view stretch by exactly 2.
W=1600
H=800
# Two rasterisers draw the same line within this many pixels of each other.
NEAR_RADIUS=2
# Where wide needles meet at a dial's centre the two stack them differently;
# this many lit pixels of one picture may go without a match in the other.
STRAY_PIXELS=8
# The moment of the pictures, set in the Calculation Parameters dialog.
DAY=21/06/2014
ISO_DAY=2014-06-21
TIME=12:00

# The console front end's own exit status counts, not the filter's.
cli() {
  wine "$app/korvana-cli.exe" "$@" 2>/dev/null | tr -d '\r'
  return "${PIPESTATUS[0]}"
}
diff_pictures() {  # prints the comparison's last line, returns its verdict
  local out status
  out=$(wine "$build/tests/korvana-picture-diff.exe" "$@" 2>&1)
  status=$?
  printf '%s\n' "$out" | tr -d '\r' | tail -1 | sed 's/^/  /'
  return $status
}
winpath() { winepath -w "$1" 2>/dev/null | tr -d '\r'; }
ini_value() { tr -d '\r' < "$app/korvana.ini" | sed -n "s/^$1=//p" | head -1; }
wall_is() { test "$(ini_value Wall)" = "$1"; }
rect_is() { test "$(probe window-rect KorGraph)" = "$1"; }

# --- A display of the size the comparisons want, whatever DISPLAY says. ---
start_sized_display "$W" "$H"

xinetd_pid=""
. "$here/../net/ntp_server.sh"
cleanup() {
  [ -n "$xinetd_pid" ] && kill "$xinetd_pid" 2>/dev/null
  stop_ntp_server
  [ -n "${offset_ntp_pid:-}" ] && kill "$offset_ntp_pid" 2>/dev/null
  wine_env_stop
  stop_display
}
wine_env_start
trap cleanup EXIT

app="$KORVANA_WINE_TMP/app"
work="$KORVANA_WINE_TMP/work"
mkdir -p "$app" "$work"
cp "$build/src/korvana.exe" "$build/src/korvana-cli.exe" "$app/"
cd "$app"
# Istanbul at a fixed offset; no alert sounds; both sections hold keys, so no
# first-run dialogs. The time servers are all the local one (xinetd answers
# only some of the requests it gets).
{
  printf '[Calculation Parameters]\r\nLatitude=4101\r\nLongitude=2897\r\nTime Zone=180\r\n'
  printf 'City Name=Istanbul\r\nCountry Name=Turkey\r\n'
  printf '[Options]\r\nAdhan/Salawaat=No\r\nmessages=0\r\n'
  printf '[Time Servers]\r\nHostTimeout=1000\r\nHost0=\r\n'
  for i in 1 2 3 4 5 6 7 8; do printf 'Host%d=127.0.0.1\r\n' "$i"; done
} > korvana.ini

start_korvana() {
  start_with_window Korvana 20000 --log "$work/korvana.log" wine korvana.exe
  local shown=$?
  korvana_pid=$started
  [ "$shown" -eq 0 ] && wait_for 20 probe wait-window KorGraph 100
}
stop_korvana() {
  probe command Korvana 1069
  probe wait-gone Korvana 15000 || return 1
  local code
  wait "$korvana_pid"
  code=$?
  [ "$code" -eq 0 ] || { echo "  exit code $code"; return 1; }
}

# ===== Wallpaper =====
desktop_key='HKCU\Control Panel\Desktop'
# The user's own desktop values; one of the two the program sets exists
# beforehand, the other does not.
wine reg add "$desktop_key" /v TileWallpaper /d 1 /f >/dev/null 2>&1
wine reg delete "$desktop_key" /v WallPaperStyle /f >/dev/null 2>&1
wineserver -w >/dev/null 2>&1
desktop_values() { wine reg query "$desktop_key" 2>/dev/null | tr -d '\r' | grep -v '^$'; }
desktop_before=$(desktop_values)
colour_before=$(probe sys-colour 1)  # COLOR_BACKGROUND
# The picture the system was last asked to show, as Wine keeps it for the
# session.
session_desktop='HKCU\Software\Wine\Temporary System Parameters\Control Panel\Desktop'
shown_wallpaper() {
  wine reg query "$session_desktop" /v Wallpaper 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *Wallpaper *REG_SZ *//p'
}
wall_path=$(winpath "$app/wall.bmp")

check "the program starts with its graph window" start_korvana
graph_hidden_at_start() { expect "0 0 0 0 hidden" "$(probe window-rect KorGraph)"; }
check "the graph window exists hidden and empty at start" graph_hidden_at_start

wallpaper_on() {  # wallpaper_on COMMAND WORD
  probe command Korvana "$1"
  wait_for 10 wall_is "$2" || { echo "  Wall=$(ini_value Wall)"; return 1; }
  probe sync Korvana 20000
  expect "0 0 0" "$(probe sys-colour 1)" || return 1
  expect "$wall_path" "$(shown_wallpaper)" || return 1
  wait_for 20 test ! -e wall.bmp || { echo "  wall.bmp left behind"; return 1; }
  expect "$desktop_before" "$(desktop_values)"
}
check "Earth: the picture becomes the wallpaper on black, Wall=Earth, desktop values kept" \
  wallpaper_on 1047 Earth
check "Globe after Earth: Wall=Globe" wallpaper_on 1048 Globe
wallpaper_off() {  # wallpaper_off COMMAND
  probe command Korvana "$1"
  wait_for 10 wall_is None || { echo "  Wall=$(ini_value Wall)"; return 1; }
  probe sync Korvana 20000
  expect "$colour_before" "$(probe sys-colour 1)" || return 1
  expect "$desktop_before" "$(desktop_values)"
}
check "Globe again switches off: Wall=None, the colour from before Earth, desktop values kept" \
  wallpaper_off 1048
check "Moon: the picture becomes the wallpaper, Wall=Moon" wallpaper_on 1046 Moon
exit_restores() {
  stop_korvana || return 1
  expect Moon "$(ini_value Wall)" || return 1
  expect "$colour_before" "$(probe sys-colour 1)" || return 1
  wine reg delete "$session_desktop" /v Wallpaper /f >/dev/null 2>&1  # seen anew at start
}
check "exit with the moon on restores the desktop colour and keeps Wall=Moon" exit_restores
replayed() {
  start_korvana || return 1
  probe sync Korvana 20000
  expect "0 0 0" "$(probe sys-colour 1)" || return 1
  expect "$wall_path" "$(shown_wallpaper)"
}
check "Wall=Moon is replayed at start-up" replayed
check "Moon again switches the replayed wallpaper off" wallpaper_off 1046

# ===== The moment of the pictures: Real-time off =====
set_moment() {
  local calc="Calculation Parameters"
  probe command Korvana 1040
  probe wait-dialog "$calc" 10000 >/dev/null || return 1
  [ "$(probe checked "$calc" 1117)" = 0 ] || probe click "$calc" 1117
  eventually 10 0 probe checked "$calc" 1117 || return 1
  probe set-text "$calc" 1113 "$DAY"
  probe set-text "$calc" 1114 "$TIME"
  probe click "$calc" 1
  probe dialog-gone "$calc" 20000 || return 1
  # A tick of our own, queued before the next command (the timer's own tick
  # may wait behind it on a busy machine): its full check takes the moment.
  probe post Korvana 0x0113 5 0  # WM_TIMER, TIMER_TICK
}
check "Real-time off at $DAY $TIME" set_moment

# ===== Graphics =====
screen_rect="0 0 $W $H visible"
client=""
# show NAME COMMAND: the graphic covers the screen; its screenshot is saved.
show() {
  local name=$1 command=$2
  probe command Korvana "$command"
  wait_for 30 rect_is "$screen_rect" ||
    { echo "  graph window: $(probe window-rect KorGraph)"; return 1; }
  probe sync KorGraph 120000 || return 1  # drawn to the end
  sleep 0.5
  shoot "$name"
}
shoot() {  # shoot NAME: the screen into NAME.bmp (and a PNG to look at)
  probe screenshot "$(winpath "$work/$1.bmp")" || return 1
  convert "$work/$1.bmp" "$shots/$1.png" 2>/dev/null || echo "  (no PNG of $1)"
  client=$(probe client-rect KorGraph)
}
# settled NAME DIFF_ARGUMENTS...: compares the screenshot NAME; a display
# still catching up with the window gets more looks for a while.
settled() {
  local name=$1 deadline=$((SECONDS + 5 * E2E_PATIENCE))
  shift
  until diff_pictures "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 1
    shoot "$name" || return 1
  done
}
hidden() { wait_for 5 rect_is "0 0 $W $H hidden"; }
hide_by_key() { probe key KorGraph 32 && hidden; }
hide_by_click() { probe mouse KorGraph left && hidden; }
# Text positions of the drawings, masked because the fonts differ: a box
# from (x, y) wide enough for `chars` characters of either font.
text_box() {  # text_box X Y CHARS
  echo "$(($1 - 4)) $(($2 - 6)) $(($1 + 20 * $3 + 4)) $(($2 + 26))"
}
trunc() { awk "BEGIN { printf \"%d\", $1 }"; }
# What the window draws over a graphic (the console's pictures hold none of
# it): the title and the hint in bands of H/24 pixels (at least 24) across
# the top and the bottom for the first seconds; on the maps a legend, rows
# of 3/5 of a band, above the hint band's half-band margin, W/4 wide, and a
# ring of radius W/128 (at least 6, with a light edge 2 pixels out) around
# the place's map pixel: Istanbul, column 463 and row 108 of the 800 x 400
# map.
band=$((H / 24 > 24 ? H / 24 : 24))
texts_masks="0 0 $W $band 0 $((H - band)) $W $H"
legend_row=$((band * 3 / 5 > 14 ? band * 3 / 5 : 14))
legend_masks() {  # legend_masks ROWS: the legend box and the ring
  local bottom=$((H - band - band / 2)) radius=$((W / 128 > 6 ? W / 128 : 6))
  local x=$((927 * W / 1600)) y=$((217 * H / 800))
  echo "$((band / 2)) $((bottom - $1 * legend_row - band / 2)) $((band / 2 + (W / 4 > 200 ? W / 4 : 200))) $bottom" \
    "$((x - radius - 3)) $((y - radius - 3)) $((x + radius + 4)) $((y + radius + 4))"
}

graphic_near() {  # graphic_near NAME COMMAND CLI_KIND MASK...
  local name=$1 command=$2 kind=$3
  shift 3
  show "$name" "$command" || return 1
  cli graph "$kind" --date "$ISO_DAY" --time "$TIME" --size "${W}x${H}" \
    --out "$(winpath "$work/$name-cli.bmp")" >/dev/null || { echo "  no console picture"; return 1; }
  settled "$name" near "$(winpath "$work/$name.bmp")" $client "$(winpath "$work/$name-cli.bmp")" \
    "$NEAR_RADIUS" "$STRAY_PIXELS" "$@"
}
# stretch_same NAME COMMAND CLI_COMMAND CLI_KIND DX DY DW DH: the console
# picture stretched onto that rectangle of the screen, pixel for pixel. It is
# stretched by this platform's StretchBlt, as the program's is: at scales
# other than whole numbers the console's own nearest-pixel stretch picks
# other source rows and columns than Wine's.
stretch_same() {
  local name=$1 command=$2 cliCommand=$3 kind=$4
  shift 4
  show "$name" "$command" || return 1
  wait_for 20 test ! -e wall.bmp || { echo "  wall.bmp left behind"; return 1; }
  cli "$cliCommand" "$kind" --date "$ISO_DAY" --time "$TIME" \
    --out "$(winpath "$work/$name-cli.bmp")" >/dev/null || { echo "  no console picture"; return 1; }
  settled "$name" stretch "$(winpath "$work/$name.bmp")" $client "$W" "$H" \
    "$(winpath "$work/$name-cli.bmp")" "$@"
}

angles_masks="$(for f in 0.42 0.47 0.52 0.57 0.62 0.67; do
  text_box "$(trunc "0.12 * $W")" "$(trunc "$f * $H - 7")" 7; done)"
titles_y=$(trunc "0.55 * $H - 0.2 * $W - 50")
angles_masks="$angles_masks $(text_box "$(trunc "0.25 * $W")" "$titles_y" 9)"
angles_masks="$angles_masks $(text_box "$(trunc "0.75 * $W - 50")" "$titles_y" 7)"
# shellcheck disable=SC2086
check "Angles covers the screen and matches the console's drawing" \
  graphic_near angles 1031 angles $angles_masks $texts_masks
check "a right click leaves the graph window on screen" \
  eval 'probe mouse KorGraph right; probe sync KorGraph 20000; sleep 1
        test "$(probe window-rect KorGraph)" = "$screen_rect"'
check "a key press hides the graph window" hide_by_key

# The full check draws the graphic on screen again, and only that.
redrawn_by_full_check() {
  probe command Korvana 1031
  wait_for 30 rect_is "$screen_rect" || return 1
  probe sync KorGraph 20000
  probe hide KorGraph  # hidden without a key: the graphic is still the last one
  hidden || return 1
  probe post Korvana 0x007E 24 $((W | H << 16))  # WM_DISPLAYCHANGE: a full check
  wait_for 10 rect_is "$screen_rect"
}
check "the next full check draws the graphic on screen again" redrawn_by_full_check
nothing_after_key() {
  hide_by_key || return 1
  probe post Korvana 0x007E 24 $((W | H << 16))
  # Nothing is to happen: the full check has had its time, on a busy
  # machine too, when both threads have answered and a few seconds passed.
  probe sync Korvana 20000 && probe sync KorGraph 20000 || return 1
  sleep 3
  expect "0 0 $W $H hidden" "$(probe window-rect KorGraph)"
}
check "after a key press the next full check draws nothing" nothing_after_key
display_change_size() {
  probe post KorGraph 0x007E 24 $((800 | 600 << 16))
  probe command Korvana 1031
  wait_for 30 rect_is "0 0 800 600 visible" ||
    { echo "  graph window: $(probe window-rect KorGraph)"; return 1; }
  probe sync KorGraph 20000
  probe key KorGraph 32
  probe post KorGraph 0x007E 24 $((W | H << 16))
  probe sync KorGraph 20000
}
check "a display change gives the next graphic the new size" display_change_size

# shellcheck disable=SC2046
check "Trajectories covers the screen and matches the console's drawing" \
  graphic_near trajectories 1032 trajectories \
  $(text_box "$(trunc "2.5 * $W / 3")" $((H / 2 - 7)) 5) $texts_masks
check "a left click hides the graph window" hide_by_click

side=$((2 * (W < H ? W : H) / 3))
square="$(((W - side) / 2)) $(((H - side) / 2)) $side $side"
# shellcheck disable=SC2086
check "Moon View: the console's moon, centred, pixel for pixel; wall.bmp deleted" \
  stretch_same moon_view 1033 render moon $square $texts_masks
hide_by_key >/dev/null
check "Earth View: the console's earth over the screen, pixel for pixel" \
  stretch_same earth_view 1034 render earth 0 0 "$W" "$H" $texts_masks
hide_by_key >/dev/null
# shellcheck disable=SC2086
check "Globe View: the console's globe, centred, pixel for pixel" \
  stretch_same globe_view 1035 render globe $square $texts_masks
hide_by_key >/dev/null
# The legends' rows: 8 + 1, 3 + 1, 14 + 1 with the place's ring.
for map in prayer:1036:9 qibla:1037:4 declination:1038:15; do
  IFS=: read -r kind command rows <<<"$map"
  # shellcheck disable=SC2046
  check "$kind map: the console's map over the screen, pixel for pixel" \
    stretch_same "${kind}_map" "$command" map "$kind" 0 0 "$W" "$H" $texts_masks $(legend_masks "$rows")
  hide_by_key >/dev/null
done
# The prayer map again: the title, the hint, the legend and the ring are
# there at first; a few seconds later only the legend and the ring remain.
pixel_at() {  # pixel_at SHOT X Y: the colour at canvas (X, Y) as "R,G,B"
  local left top
  read -r left top _ <<<"$client"
  convert "$work/$1.bmp" -format "%[fx:int(255*p{$((left + $2)),$((top + $3))}.r)],%[fx:int(255*p{$((left + $2)),$((top + $3))}.g)],%[fx:int(255*p{$((left + $2)),$((top + $3))}.b)]" info: 2>/dev/null
}
map_overlay() {
  local ring_x=$((927 * W / 1600 + (W / 128 > 6 ? W / 128 : 6))) ring_y=$((217 * H / 800))
  local legend_top=$((H - band - band / 2 - 9 * legend_row - band / 2))
  show map_overlay 1036 || return 1
  cli map prayer --date "$ISO_DAY" --time "$TIME" --out "$(winpath "$work/map_overlay-cli.bmp")" \
    >/dev/null || return 1
  # The title band differs from the map at first ...
  ! diff_pictures stretch "$(winpath "$work/map_overlay.bmp")" $client "$W" "$H" \
    "$(winpath "$work/map_overlay-cli.bmp")" 0 0 "$W" "$H" 0 "$band" "$W" "$H" >/dev/null ||
    { echo "  no title over the map"; return 1; }
  # ... the ring is red on its radius, the legend's first row (Day) in its colour.
  expect "255,0,0" "$(pixel_at map_overlay "$ring_x" "$ring_y")" || return 1
  expect "255,255,128" "$(pixel_at map_overlay $((band / 2 + legend_row)) \
    $((legend_top + legend_row)))" || return 1
  sleep 5
  shoot map_overlay_settled || return 1
  # shellcheck disable=SC2046
  diff_pictures stretch "$(winpath "$work/map_overlay_settled.bmp")" $client "$W" "$H" \
    "$(winpath "$work/map_overlay-cli.bmp")" 0 0 "$W" "$H" $(legend_masks 9)
}
check "the map shows its title, hint, legend and ring; the texts go after a few seconds" map_overlay
hide_by_key >/dev/null
# The month and hour numbers stand left of and below the plot. The window
# draws the grid solid in a lighter grey (128) where the console's picture
# dots it in dark grey (64): seen on a screen, the dots and lines otherwise
# the same. The console's dots are 3 pixels on and 3 off, so a solid line
# runs up to 3 pixels past the last dot at its end.
annual_near() {
  local NEAR_RADIUS=3
  graphic_near "$@"
}
check "Annual Prayer Graph covers the screen and matches the console's drawing" \
  annual_near annual 1039 annual recolour=404040:808080 0 0 "$(trunc "0.1 * $W")" "$H" \
  0 $(($(trunc "0.92 * $H") - 6)) "$W" "$H" $texts_masks
# Along the line at the end of January (a fifth of the way in, clear of
# the dots of that day) the screen is grey where the console is black every
# other pixel.
annual_grid_unbroken() {
  local y x grey=0
  y=$(trunc "(31 * 0.84 / 365 + 0.06) * $H")
  for x in $(seq $(($(trunc "0.3 * $W"))) $(($(trunc "0.3 * $W") + 7))); do
    [ "$(pixel_at annual "$x" "$y")" = "128,128,128" ] && grey=$((grey + 1))
  done
  expect 8 "$grey"
}
check "the annual graph's grid on screen is an unbroken lighter line" annual_grid_unbroken
check "a key press hides the annual graph" hide_by_key

# ===== Reports =====
report_same() {  # report_same COMMAND KIND
  rm -f korvana.txt
  probe command Korvana "$1"
  wait_for 30 test -s korvana.txt || { echo "  no korvana.txt"; return 1; }
  probe sync Korvana 20000
  cli report "$2" --date "$ISO_DAY" --out "$(winpath "$work/$2.txt")" >/dev/null
  cmp korvana.txt "$work/$2.txt"
}
check "Monthly Prayer Times writes korvana.txt as the console does" report_same 1028 month
check "Yearly Prayer Times writes korvana.txt as the console does" report_same 1029 year
check "Holy Days writes korvana.txt as the console does" report_same 1030 holydays
# Export to Calendar asks where to save: the user's Documents folder at
# first, then the last choice; in Box mode it says where it wrote and offers
# to open the file.
save_title="Export to Calendar"
export_to() {  # export_to WINDOWS_PATH|"": saves where proposed, or there
  probe command Korvana 1160
  probe wait-dialog "$save_title" 20000 >/dev/null || { echo "  no save dialog"; return 1; }
  expect "korvana.ics" "$(probe get-text "$save_title" 1148)" || return 1
  [ -z "$1" ] || probe set-text "$save_title" 1148 "$1"
  probe click "$save_title" 1
  probe dialog-gone "$save_title" 10000 || return 1
  notice=$(probe message-text Korvana 60000)
  probe click Korvana 7  # No: not opened here
  probe dialog-gone Korvana 5000
}
export_to_documents() {
  probe command Korvana 1045  # Messages > Box
  export_to "" || return 1
  local chosen
  chosen=$(ini_value "Calendar File")
  [[ "$chosen" == [A-Za-z]":\\"*"\\Documents\\korvana.ics" ]] || { echo "  Calendar File=$chosen"; return 1; }
  test -s "$(winepath -u "$chosen" 2>/dev/null)" || { echo "  nothing at $chosen"; return 1; }
  case "$notice" in
    *"$chosen"*"Open it now"*) ;;
    *) echo "  notice: $notice"; return 1 ;;
  esac
}
check "Export to Calendar proposes Documents, remembers it and says where it wrote" export_to_documents
# The events of the month of the day set and the eleven after it; DTSTAMP is
# the moment of writing and SEQUENCE its minute, so both are left out of the
# comparison.
export_same() {
  rm -f korvana.ics
  export_to "$(winpath "$app/korvana.ics")" || return 1
  probe command Korvana 1043  # Messages > None, as before
  wait_for 30 test -s korvana.ics || { echo "  no korvana.ics"; return 1; }
  probe sync Korvana 20000
  cli export ics --date "${ISO_DAY%-*}" --out "$(winpath "$work/korvana.ics")" >/dev/null
  grep -q "^UID:${ISO_DAY//-/}-fajr-" korvana.ics || { echo "  no FAJR event on $ISO_DAY"; return 1; }
  grep -q "^DURATION:PT10M" korvana.ics || { echo "  events without a duration"; return 1; }
  cmp <(grep -v "^DTSTAMP:\|^SEQUENCE:" korvana.ics) \
    <(grep -v "^DTSTAMP:\|^SEQUENCE:" "$work/korvana.ics")
}
check "Export to Calendar writes korvana.ics as the console does" export_same

# ===== NetTime against xinetd's time service on 127.0.0.1:37 =====
start_time_service() {
  command -v xinetd >/dev/null || { echo "  xinetd is missing (Debian package xinetd)"; return 1; }
  {
    echo "service time"
    echo "{"
    echo "  type        = INTERNAL UNLISTED"
    echo "  id          = time-dgram"
    echo "  socket_type = dgram"
    echo "  protocol    = udp"
    echo "  wait        = yes"
    echo "  user        = root"
    echo "  bind        = 127.0.0.1"
    echo "  port        = 37"
    echo "}"
  } > "$work/xinetd.conf"
  : > "$work/xinetd.log"
  xinetd -dontfork -f "$work/xinetd.conf" -filelog "$work/xinetd.log" \
    -pidfile "$work/xinetd.pid" >/dev/null 2>&1 &
  xinetd_pid=$!
  wait_for 10 grep -q "Started working: 1 available service" "$work/xinetd.log" ||
    { echo "  xinetd did not start its time service on port 37:"; cat "$work/xinetd.log"; return 1; }
}
# The answer to a report box: No to a drift question (the clock is never set
# here), OK otherwise.
answer_report() {
  local caption=$1 text=$2
  case "$text" in
    *"Do you want to fix it"*) probe click "$caption" 7 ;;
    *) probe click "$caption" 1 ;;
  esac
}
nettime_drift() {
  start_time_service || return 1
  probe command Korvana 1041
  local caption="Host Address : 127.0.0.1" text
  text=$(probe message-text "$caption" 30000)
  [ -n "$text" ] || { echo "  no report box"; return 1; }
  probe screenshot "$(winpath "$work/nettime.bmp")" &&
    convert "$work/nettime.bmp" "$shots/nettime.png" 2>/dev/null
  answer_report "$caption" "$text"
  probe dialog-gone "$caption" 5000 || return 1
  echo "$text" | sed 's/^/  | /'
  case "$text" in
    *"Net Time :  "*"PC  Time :  "*) ;;
    *) echo "  no time lines"; return 1 ;;
  esac
  case "$text" in
    *"needs no correction"* | *"seconds drift !"*) ;;
    *) echo "  no drift line"; return 1 ;;
  esac
}
check "NetTime asks the local time service and reports the drift" nettime_drift
nettime_silence() {
  kill "$xinetd_pid" 2>/dev/null
  wait "$xinetd_pid" 2>/dev/null
  xinetd_pid=""
  probe command Korvana 1041
  expect "No response from any server !" "$(probe message-text NetTime 60000)" || return 1
  probe click NetTime 1
  probe dialog-gone NetTime 5000
}
check "NetTime without an answering server says so" nettime_silence
# Host0 names chronyd's NTP service on loopback; the plain hosts after it are
# silent now.
nettime_ntp() {
  start_ntp_server "$work" || return 1
  sed -i "s/^Host0=.*/Host0=ntp:127.0.0.1:$ntp_port\r/" korvana.ini
  probe command Korvana 1041
  local caption="Host Address : 127.0.0.1" text
  text=$(probe message-text "$caption" 30000)
  [ -n "$text" ] || { echo "  no report box"; return 1; }
  answer_report "$caption" "$text"
  probe dialog-gone "$caption" 5000 || return 1
  echo "$text" | sed 's/^/  | /'
  case "$text" in
    *"Net Time :  "*"PC  Time :  "*) ;;
    *) echo "  no time lines"; return 1 ;;
  esac
  # chronyd serves this very clock.
  case "$text" in
    *"needs no correction"* | *"has  1 seconds drift !"* | *"has  -1 seconds drift !"*) ;;
    *) echo "  drift beyond a second"; return 1 ;;
  esac
}
check "NetTime asks an \"ntp:\" host and reports the drift" nettime_ntp
# A server 37 seconds behind this clock: the question to fix the drift has
# No as its default button, so Enter changes nothing.
offset_ntp_pid=""
nettime_default_no() {
  local port caption="Host Address : 127.0.0.1" text
  coproc offset_server { exec python3 "$here/../net/offset_ntp_server.py" 37; }
  offset_ntp_pid=$offset_server_PID
  read -r port <&"${offset_server[0]}" || return 1
  sed -i "s/^Host0=.*/Host0=ntp:127.0.0.1:$port\r/" korvana.ini
  probe command Korvana 1041
  text=$(probe message-text "$caption" 30000)
  kill "$offset_ntp_pid" 2>/dev/null
  case "$text" in
    *"has  3"[678]" seconds drift !"*"Do you want to fix it ?"*) ;;
    *) echo "  no drift question: $text"; probe click "$caption" 1; return 1 ;;
  esac
  local focused
  focused=$(probe focus "$caption")
  probe click "$caption" 7
  expect 7 "$focused" || return 1
  probe dialog-gone "$caption" 15000 || { echo "  the question stayed after No"; return 1; }
}
check "the drift question's default button is No" nettime_default_no
# Options > Time Servers...: add a host, test it (the server 37 seconds
# behind), move it up one place and save; the keys follow the list.
servers="Time Servers"
time_servers_editor() {
  local port text
  coproc offset_server { exec python3 "$here/../net/offset_ntp_server.py" 37; }
  offset_ntp_pid=$offset_server_PID
  read -r port <&"${offset_server[0]}" || return 1
  # One host to begin with ([Time Servers] is the file's last section).
  sed -i '/^Host[0-9]*=/d' korvana.ini
  printf 'Host0=127.0.0.1\r\n' >> korvana.ini
  probe command Korvana 1058
  probe wait-dialog Options 10000 >/dev/null || return 1
  probe click Options 1242
  probe wait-dialog "$servers" 10000 >/dev/null || { echo "  no editor"; return 1; }
  probe set-text "$servers" 1244 "ntp:127.0.0.1:$port"
  probe click "$servers" 1245  # Add: the new host is selected
  probe click "$servers" 1249  # Test
  text=$(probe message-text NetTime 30000)
  probe click NetTime 1
  probe dialog-gone NetTime 5000
  probe click "$servers" 1247  # Move Up
  probe click "$servers" 1     # Save
  probe dialog-gone "$servers" 5000 || return 1
  probe click Options 2
  probe dialog-gone Options 5000
  kill "$offset_ntp_pid" 2>/dev/null
  case "$text" in
    "ntp:127.0.0.1:$port answers."*"differs from it by 3"[678]" seconds.") ;;
    *) echo "  test said: $text"; return 1 ;;
  esac
  [ "$(ini_value Host0)" = "ntp:127.0.0.1:$port" ] && [ "$(ini_value Host1)" = 127.0.0.1 ] ||
    { echo "  Host0=$(ini_value Host0) Host1=$(ini_value Host1)"; return 1; }
}
check "the Time Servers editor adds, tests, moves and saves a host" time_servers_editor

# ===== MP3 to WAV =====
open_title="Select MP3 file to be converted"
name_field=1148  # the file name box of the common dialogs
name_is() { test "$(probe get-text "WAV file" "$name_field")" = "$1"; }
cp "$data/mp3/mpeg1_joint_128k_44100.mp3" "$app/in.mp3"
convert_mp3() {
  probe command Korvana 1068
  probe wait-dialog "$open_title" 10000 >/dev/null || return 1
  probe set-text "$open_title" "$name_field" "$(winpath "$app/in.mp3")"
  probe click "$open_title" 1
  probe wait-dialog "WAV file" 10000 >/dev/null || return 1
  expect in.wav "$(probe get-text "WAV file" "$name_field")" || return 1
  # The input itself, in other letters: the system asks to replace it,
  # then the program refuses and the save dialog opens again.
  probe set-text "WAV file" "$name_field" "$(winpath "$app/IN.MP3")"
  probe click "WAV file" 1
  wait_for 10 probe click "WAV file" 6 || { echo "  no replace question"; return 1; }
  expect "INPUT & OUTPUT files must be different..." \
    "$(probe message-text "Error Opening Output File" 10000)" || return 1
  probe close-message "Error Opening Output File"
  wait_for 10 name_is in.wav ||
    { echo "  the save dialog did not open again"; return 1; }
  cmp -s in.mp3 "$data/mp3/mpeg1_joint_128k_44100.mp3" || { echo "  the input changed"; return 1; }
  probe set-text "WAV file" "$name_field" out.wav
  probe click "WAV file" 1
  probe dialog-gone "WAV file" 10000 || return 1
  wait_for 10 test -s out.wav || return 1
  probe sync Korvana 20000
  cli mp3towav "$(winpath "$app/in.mp3")" "$(winpath "$work/cli.wav")" >/dev/null
  cmp out.wav "$work/cli.wav" && expect $(($(stat -c %s in.mp3) + 70)) "$(stat -c %s out.wav)"
}
check "MP3 to WAV refuses the input as output, then writes what the console writes" convert_mp3
not_mp3() {
  printf 'ID3\003\000\000\000\000\000\000not a frame' > "$app/tagged.mp3"
  probe command Korvana 1068
  probe wait-dialog "$open_title" 10000 >/dev/null || return 1
  probe set-text "$open_title" "$name_field" "$(winpath "$app/tagged.mp3")"
  probe click "$open_title" 1
  probe wait-dialog "WAV file" 10000 >/dev/null || return 1
  probe click "WAV file" 1
  expect "Invalid MP3 format" "$(probe message-text MP3toWAV 10000)" || return 1
  probe close-message MP3toWAV
  probe dialog-gone MP3toWAV 5000 || return 1
  [ ! -e tagged.wav ] || { echo "  tagged.wav written"; return 1; }
}
check "MP3 to WAV refuses a file whose tag block is followed by no frame" not_mp3

check "the program exits with code 0" stop_korvana

echo "e2e-graphics: $passed passed, $failed failed (screenshots in $shots)"
[ "$failed" -eq 0 ]
