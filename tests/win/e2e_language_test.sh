#!/usr/bin/env bash
# End-to-end tests of Korvana's languages under Wine. One Korvana per DPI
# (96 and 144, Windows' LogPixels in a fresh prefix) goes through its nine
# languages by the Options dialog's Language list, and in each:
#   - the INI file keeps the choice, the tip and the strip window follow at
#     once (a right-to-left mark in front for Arabic, Urdu and Persian, the
#     catalogue's text where it has one), the menu opens mirrored for them;
#   - every dialog, an error message box and the menu are opened; every
#     control's text is measured with the dialog's font against its
#     rectangle (a translated text must leave 10 % of the width free, as
#     Windows' fonts are not Wine's), the dialog font must be TrueType, and
#     the right-to-left ones must carry the mirroring style;
#   - screenshots (96 DPI: every language; 144 DPI: Arabic) and, at 96 DPI,
#     an error balloon and the strip window;
#   - the alert windows (the adhan box, the prayer reminder) and the Timing
#     window's eclipse lines, at minutes set by hand in Calculation
#     Parameters, measured and pictured as the dialogs are.
# At 96, 144 and 192 DPI every dialog's outer size must be its 96-DPI size
# times the scale within 5 %, and About must open centred. "Automatic"
# follows the Wine prefix's user interface language.
# Screenshots are saved as PNG into SCREENSHOT_DIR (default
# WINDOWS_BUILD_DIR/e2e-language-screens), named DPI-LANGUAGE-WHAT.png.
# Each dialog's outer size per language and DPI is written to
# SCREENSHOT_DIR/sizes.txt, and at the end a table of the 96-DPI ones.
# KORVANA_LANGUAGES="de ar" (tags) runs English and those at 96 DPI only:
# a quick look while working on the layout.
# Usage: e2e_language_test.sh WINDOWS_BUILD_DIR [SCREENSHOT_DIR]
set -u -o pipefail
# Nothing leaves this computer: the whole script runs with loopback only.
. "$(dirname "$0")/../loopback_only.sh" "$@"
build=${1:?usage: e2e_language_test.sh WINDOWS_BUILD_DIR [SCREENSHOT_DIR]}
build=$(cd "$build" && pwd)
shots=${2:-$build/e2e-language-screens}
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/wine_env.sh"
. "$here/e2e_cases.sh"

# The layout probe's own exit status counts, not the filter's.
lp() {
  wine "$build/tests/korvana-layout-probe.exe" "$@" 2>/dev/null | tr -d '\r'
  return "${PIPESTATUS[0]}"
}

# The Options list's order (after "Automatic" at 0).
languages=(tr ar ur fa id ms fr de en)
right_to_left=" ar ur fa "
# Each dialog: "menu command:button that closes it:its font:points:name"
# ("command>button:..." for one a button of the command's dialog opens).
dialogs=(
  "1040:2:MS Shell Dlg 2:8:calc_params"
  "1058:2:MS Shell Dlg 2:8:options"
  "1027:1:Courier New:9:timing"
  "1062:1:MS Shell Dlg 2:8:about"
  "1063:1:MS Shell Dlg 2:8:tally"
  "1040>1180:2:MS Shell Dlg 2:8:find_place"    # Find... in Calculation Parameters
  "1058>1242:2:MS Shell Dlg 2:8:time_servers"  # Time Servers... in Options
  "1041:1:Tahoma:8:message_box"  # NetTime: no answer on loopback, a message box
)
IDM_OPTIONS=1058
WM_KORVANA_TRAY=1026  # the tray icon's callback message
IDC_LANGUAGE=1163
IDM_RECITE_FAJR=1070
IDM_MESSAGES_BALLOON=1044
IDM_MESSAGES_BOX=1045
IDM_ADHAN_SALAWAAT=1042
WS_EX_LAYOUTRTL=$((0x400000))
RLM=$'\u200f'

# tip_start LANGUAGE: how the tip starts in that language: the catalogue's
# text before the timing's name, else the English one.
tip_start() {
  python3 - "$root/po/$1.po" <<'EOF'
import os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(sys.argv[1])), "tools"))
from make_catalogues import read_po
english = "Time remained to %s =  %d:%02d"
text = read_po(sys.argv[1]).get(english, english) if os.path.exists(sys.argv[1]) else english
print(text.split("%", 1)[0])
EOF
}

mirrored() { (($1 & WS_EX_LAYOUTRTL)); }
is_rtl() { [[ "$right_to_left" == *" $1 "* ]]; }

to_png() {  # converts the screenshots taken as BMP files
  local f
  for f in "$shots"/*.bmp; do
    [ -e "$f" ] || continue
    convert "$f" "${f%.bmp}.png" 2>/dev/null && rm -f "$f"
  done
}

declare -A size96  # dialog name -> "width height" at 96 DPI

# The spare room (percent) and screenshot prefix of a look in LANGUAGE.
spare_for() { if [ "$1" = en ]; then echo 0; else echo 10; fi; }
shots_for() {
  if [ "$dpi" = 96 ] || [ "$1" = ar ]; then echo "$shots/$dpi-$1-"; else echo -; fi
}

# keep_english LANGUAGE: what English showed in $seen needs no spare room later.
keep_english() {
  [ "$1" = en ] || return 0
  sed -n "s/^[a-z_]* \(fit\|CLIPPED\) [0-9-]* [A-Za-z]* [0-9]* [0-9]* '\(.*\)'$/\2/p" \
    <<<"$seen" >>"$english_texts"
}

# tour LANGUAGE: every dialog and the menu in one call of the layout probe;
# what it found is kept in $seen for judge.
tour() {
  local language=$1
  seen=$(lp tour Korvana "$(spare_for "$language")" "$english_texts" "$(shots_for "$language")" \
    "${dialogs[@]}" "menu:$WM_KORVANA_TRAY")
  awk -v d="$dpi" -v l="$language" '$2 == "rect" && $1 != "message_box" {
      print d, l, $1, $5 - $3, $6 - $4 }' <<<"$seen" >>"$shots/sizes.txt"
  keep_english "$language"
}

# The alert windows and the eclipse lines, at minutes set by hand (in
# Calculation Parameters, as a user would): on 2 August 2027 the ZUHR adhan's
# box and the reminder that the FAJR prayer's time runs out (their minutes
# worked out by alert_minutes), and at 13:00 an eclipse of the sun in the Timing
# window (Korvana's engine: 98 %); on 17 August 2027 at 10:00 one of the
# moon (28 %), where no alert falls: the program stays at that minute
# between passes. Neither day comes before a holy day (no warning box). The
# adhan's sound is off meanwhile, so that its missing file brings no
# error box first.
moments=()
moment_names=(adhan_box reminder timing_sun_eclipse timing_moon_eclipse)
quiet_moment="17/08/2027,10:00,quiet,-"

# alert_minutes: the minutes of the two alert windows, from the console
# front end's timings of the same settings.
alert_minutes() {
  local times zuhr sunrise minutes
  times=$(wine korvana-cli.exe times --ini korvana.ini --date 2027-08-02 2>/dev/null | tr -d '\r')
  zuhr=$(awk '$1 == "ZUHR" { print $2 }' <<<"$times")
  sunrise=$(awk '$1 == "SUNRISE" { print $2 }' <<<"$times")
  [ -n "$zuhr" ] && [ -n "$sunrise" ] || { echo "  no timings: $times"; return 1; }
  # The reminder's lead is "Reminder Advance" alone, as SUNRISE's margin is
  # below 0.
  minutes=$((10#${sunrise%:*} * 60 + 10#${sunrise#*:} - 20))
  moments=("post:$IDM_ADHAN_SALAWAAT"
    "02/08/2027,$zuhr,box,adhan_box"
    "$(printf '02/08/2027,%02d:%02d,dialog,reminder' $((minutes / 60)) $((minutes % 60)))"
    "02/08/2027,13:00,timing,timing_sun_eclipse"
    "${quiet_moment%%,quiet,-},timing,timing_moon_eclipse"
    "post:$IDM_ADHAN_SALAWAAT")
}

# alert_pass LANGUAGE: the moments in one call of the layout probe; what it
# found is kept in $seen for judge.
alert_pass() {
  local language=$1
  seen=$(lp moments Korvana "$(spare_for "$language")" "$english_texts" \
    "$(shots_for "$language")" "${moments[@]}")
  keep_english "$language"
}

# eclipses_shown: the Timing window's moon line had a text to measure on
# both dates.
eclipses_shown() {
  local name status=0
  for name in timing_sun_eclipse timing_moon_eclipse; do
    grep -q "^$name \(fit\|CLIPPED\) 1148 " <<<"$seen" || { echo "  $name: no eclipse line"; status=1; }
  done
  return "$status"
}

# judge LANGUAGE NAME: the dialog (or the menu) opened and closed, every
# text fits, its font is TrueType, and it is mirrored just for Arabic,
# Urdu and Persian.
judge() {
  local language=$1 name=$2 status=0 exstyle
  if grep -q "^$name \(MISSING\|STAYED\)" <<<"$seen"; then
    echo "  $name did not open or close"
    return 1
  fi
  grep "^$name \(CLIPPED\|font .* RASTER\)" <<<"$seen" | sed 's/^/ /' && status=1
  exstyle=$(awk -v n="$name" '$1 == n && $2 == "exstyle" { print $3 }' <<<"$seen")
  [ -n "$exstyle" ] || { echo "  $name: nothing seen"; return 1; }
  if is_rtl "$language"; then
    mirrored "0x$exstyle" || { echo "  $name is not mirrored (exstyle $exstyle)"; status=1; }
  else
    ! mirrored "0x$exstyle" || { echo "  $name is mirrored in $language"; status=1; }
  fi
  if [ "$language" = en ] && [[ "$name" != *_box ]] && [ "$name" != menu ]; then
    sizes[$name]=$(awk -v n="$name" '$1 == n && $2 == "rect" { print $5 - $3, $6 - $4, $3, $4, $5, $6 }' <<<"$seen")
  fi
  return "$status"
}

check_sizes() {  # every dialog is its 96-DPI size times the scale, within 5 %
  local name ok=0
  for name in "${!sizes[@]}"; do
    if [ "$dpi" = 96 ]; then size96[$name]=${sizes[$name]}; fi
    awk -v got="${sizes[$name]}" -v base="${size96[$name]:-}" -v dpi="$dpi" -v name="$name" 'BEGIN {
        split(got, g, " "); split(base, b, " ")
        if (b[1] == "") { printf "  %s: no size at 96 DPI\n", name; exit 1 }
        s = dpi / 96; ew = b[1] * s; eh = b[2] * s
        if (g[1] < ew * 0.95 || g[1] > ew * 1.05 || g[2] < eh * 0.95 || g[2] > eh * 1.05) {
          printf "  %s: %dx%d at %d DPI, expected %dx%d (96 DPI: %dx%d)\n", name, g[1], g[2], dpi, ew, eh, b[1], b[2]
          exit 1
        }
      }' || ok=1
  done
  return "$ok"
}

about_centred() {
  awk -v r="${sizes[about]:-}" -v W="$W" -v H="$H" 'BEGIN {
      split(r, a, " "); cx = (a[3] + a[5]) / 2; cy = (a[4] + a[6]) / 2
      if (cx < W * 0.45 || cx > W * 0.55 || cy < H * 0.40 || cy > H * 0.55) {
        printf "  About at %s on a %dx%d screen\n", r, W, H; exit 1
      }
    }'
}

switch_to() {  # switch_to LANGUAGE: by the Options dialog, as a user would
  local index=$1 language=${languages[$1 - 1]}
  lp language Korvana "$IDM_OPTIONS" "$IDC_LANGUAGE" "$index" || return 1
  ini_has "Language=$language" || return 1
  tip_follows "$language"
}

tip_starts() { [[ "$(lp title Korvana)" == "$1"* ]]; }
tip_follows() {  # the tip and the strip window's caption in LANGUAGE
  local language=$1 start
  start=$(tip_start "$language")
  is_rtl "$language" && start="$RLM$start"
  wait_for 5 tip_starts "$start" && return 0
  echo "  tip '$(lp title Korvana)', expected it to start with '$start'"
  return 1
}

balloon_and_strip() {  # screenshots only: the shell draws them
  local language=$1 style
  probe command Korvana "$IDM_MESSAGES_BALLOON"
  probe command Korvana "$IDM_RECITE_FAJR"  # the adhan's balloon
  sleep 1.5
  lp shot "$shots/$dpi-$language-balloon.bmp"
  probe sync Korvana 20000
  probe command Korvana "$IDM_MESSAGES_BOX"
  probe post Korvana 0x0312 9876 0  # the strip's hotkey
  sleep 0.5
  lp shot "$shots/$dpi-$language-strip.bmp"
  style=$(lp exstyle Korvana)
  probe post Korvana 0x0312 9876 0
  if is_rtl "$language"; then
    mirrored "0x$style" || { echo "  strip not right-to-left ($style)"; return 1; }
  fi
}

prepare_prefix() {  # prepare_prefix DPI: display, prefix and program folder
  start_dpi_prefix "$1"
  app="$KORVANA_WINE_TMP/app"
  mkdir -p "$app"
  cp "$build/src/korvana.exe" "$build/src/korvana-cli.exe" "$root/data/korvana.csv" "$app/"
  cd "$app" || return 1
  # Both sections hold keys: no first-run dialogs. Message boxes; no adhan
  # file; the one time server on loopback, where none answers. No language.
  # Reminders 20 minutes ahead.
  {
    printf '[Calculation Parameters]\r\nLatitude=4101\r\nLongitude=2897\r\nTime Zone=180\r\n'
    printf 'City Name=Istanbul\r\nCountry Name=Turkey\r\n'
    printf '[Options]\r\nAdhan/Salawaat=Yes\r\nmessages=2\r\nLast Holy Day=%s\r\n' "$(date +%d/%m/%Y)"
    printf 'Remind=Yes\r\nReminder Advance=20\r\n'
    printf '[Time Servers]\r\nHostTimeout=300\r\nHost0=\r\nHost1=127.0.0.1\r\n'
  } >korvana.ini
}

finish_prefix() {
  cd / || return 1
  wine_env_stop
  stop_display
}

run_languages() {  # run_languages DPI: every language, every dialog
  prepare_prefix "$1" || return 1
  declare -gA sizes=()
  check "$dpi DPI: Korvana starts" start_korvana
  check "$dpi DPI: the alerts' minutes worked out" alert_minutes
  # From here on the program's clock is set by hand, so that no alert of
  # the real clock comes between the windows looked at.
  check "$dpi DPI: a minute without alerts set by hand" \
    lp moments Korvana 0 "$english_texts" - "$quiet_moment"
  local i language spec name
  # English first: its texts need no spare room in the other languages
  # while they are not translated.
  for i in 9 1 2 3 4 5 6 7 8; do
    language=${languages[$i - 1]}
    [ -z "${KORVANA_LANGUAGES:-}" ] || [ "$language" = en ] ||
      [[ " $KORVANA_LANGUAGES " == *" $language "* ]] || continue
    check "$dpi DPI, $language: chosen in Options, kept in the INI file, the tip follows" switch_to "$i"
    tour "$language"
    for spec in "${dialogs[@]}" menu; do
      check "$dpi DPI, $language: ${spec##*:} fits and is laid out for the language" \
        judge "$language" "${spec##*:}"
    done
    # The shell draws balloons: looked at in the pictures, for English and
    # the right-to-left languages.
    if [ "$dpi" = 96 ] && { [ "$language" = en ] || is_rtl "$language"; }; then
      check "$dpi DPI, $language: balloon and strip window" balloon_and_strip "$language"
    fi
    alert_pass "$language"
    for name in "${moment_names[@]}"; do
      check "$dpi DPI, $language: $name fits and is laid out for the language" \
        judge "$language" "$name"
    done
    check "$dpi DPI, $language: the Timing window shows the eclipses" eclipses_shown
  done
  check "$dpi DPI: every dialog is its 96-DPI size times the scale" check_sizes
  check "$dpi DPI: About opens centred" about_centred
  check "$dpi DPI: Korvana exits" stop_korvana
  to_png
  finish_prefix
}

run_sizes_only() {  # run_sizes_only DPI: English, the sizes
  prepare_prefix "$1" || return 1
  declare -gA sizes=()
  check "$dpi DPI: Korvana starts" start_korvana
  check "$dpi DPI: a minute without alerts set by hand" \
    lp moments Korvana 0 "$english_texts" - "$quiet_moment"
  tour en
  local spec
  for spec in "${dialogs[@]}"; do
    check "$dpi DPI: ${spec##*:} fits" judge en "${spec##*:}"
  done
  check "$dpi DPI: every dialog is its 96-DPI size times the scale" check_sizes
  check "$dpi DPI: About opens centred" about_centred
  check "$dpi DPI: Korvana exits" stop_korvana
  finish_prefix
}

automatic_follows_ui_language() {
  prepare_prefix 96 || return 1
  # Wine takes the user interface language from the locale of the programs
  # it starts: an Arabic one, made for this run only (LOCPATH), and an INI
  # file that names no language.
  export LOCPATH="$KORVANA_WINE_TMP/locales"
  mkdir -p "$LOCPATH"
  localedef -i ar_SA -f UTF-8 "$LOCPATH/ar_SA.UTF-8" >/dev/null 2>&1
  local ui
  ui=$(LC_ALL=ar_SA.UTF-8 lp ui-language)
  check "the Wine prefix's user interface language is Arabic" expect "0401 ar" "$ui"
  start_in_arabic() {
    start_with_window Korvana 20000 env LC_ALL=ar_SA.UTF-8 wine korvana.exe
    local shown=$?
    korvana_pid=$started
    return $shown
  }
  check "Automatic: Korvana starts" start_in_arabic
  check "Automatic follows the user interface language (Arabic: right to left)" tip_follows ar
  check "Automatic: Korvana exits" stop_korvana
  unset LOCPATH
  finish_prefix
}

work=$(mktemp -d /tmp/korvana-language.XXXXXX)
english_texts="$work/english.txt"
: >"$english_texts"
trap 'wine_env_stop; stop_display; rm -rf "$work"' EXIT
: >"$shots/sizes.txt"
run_languages 96
if [ -z "${KORVANA_LANGUAGES:-}" ]; then
  run_languages 144
  run_sizes_only 192
  automatic_follows_ui_language
fi
# Width x height of each dialog at 96 DPI, a column per language.
awk '$1 == 96 { if (!($2 in seen)) { seen[$2]; order[++n] = $2 }
                if (!($3 in rows)) { rows[$3]; names[++m] = $3 }
                size[$3, $2] = $4 "x" $5 }
     END { printf "%-12s", "96 DPI"; for (i = 1; i <= n; ++i) printf " %9s", order[i]; print ""
           for (j = 1; j <= m; ++j) { printf "%-12s", names[j]
             for (i = 1; i <= n; ++i) printf " %9s", size[names[j], order[i]]; print "" } }' \
  "$shots/sizes.txt" | tee "$shots/sizes-96.txt"
echo "screenshots in $shots"
echo "language end-to-end: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
