#!/usr/bin/env bash
# End-to-end cases of setting Korvana up under Wine, in one program start
# from a fresh folder with the shipped city list: the first start's dialog in
# front and the manual after it, finding a place by name against typing its
# row, the method a country's authority uses (Umm al-Qura with its Hijri
# calendar for Saudi Arabia), and the balloon that says why a value is
# refused (a screenshot of it is saved as PNG into SCREENSHOT_DIR, default
# WINDOWS_BUILD_DIR/e2e-screens).
# Usage: e2e_setup_test.sh WINDOWS_BUILD_DIR [SCREENSHOT_DIR]
set -u -o pipefail
# Nothing leaves this computer: the whole script runs with loopback only.
. "$(dirname "$0")/../loopback_only.sh" "$@"
build=${1:?usage: e2e_setup_test.sh WINDOWS_BUILD_DIR [SCREENSHOT_DIR]}
build=$(cd "$build" && pwd)
shots=${2:-$build/e2e-screens}
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
data="$here/../../data"
. "$here/wine_env.sh"
. "$here/e2e_cases.sh"

wine_env_start
trap wine_env_stop EXIT
windows_like_desktop
# The manual is "opened" by a command that notes the file.
notes="$WINEPREFIX/drive_c/opened.txt"
note_opened .rtf
wineserver -w >/dev/null 2>&1

app="$KORVANA_WINE_TMP/app"
mkdir -p "$app"
cp "$build/src/korvana.exe" "$data/korvana.csv" "$data/korvana.rtf" "$app/"
cd "$app" || exit 1

calc="Calculation Parameters"
find="Find a Place"
opened() {
  probe wait-dialog "$1" "${2:-10000}" >/dev/null ||
    { echo "  '$1' did not open"; show_windows; return 1; }
}
closed() {
  probe dialog-gone "$1" "${2:-5000}" || { echo "  '$1' did not close"; show_windows; return 1; }
}
# The [Calculation Parameters] section of korvana.ini.
calc_section() {
  tr -d '\r' <korvana.ini | awk '/^\[/ { on = ($0 == "[Calculation Parameters]") } on'
}
# The tray tip once the tick after Apply has run.
tip() { sleep 1.5; probe title Korvana; }
# find_place TEXT: types TEXT into the search window, prints its first line
# and chooses it.
find_place() {
  probe click "$calc" 1180
  opened "$find" || return 1
  probe set-text "$find" 1182 "$1"
  sleep 0.5
  probe list-items "$find" 1183 | head -1
  probe click "$find" 1
  closed "$find"
}

wine korvana.exe 2>/dev/null &
korvana_pid=$!
check "a fresh start opens Calculation Parameters in front" \
  probe foreground "$calc" 20000
check "the manual waits until the setup dialogs are done" test ! -e "$notes"

# A fixed moment, so that the tips compare whatever the clock says.
probe click "$calc" 1117
probe set-text "$calc" 1113 "21/06/2024"
probe set-text "$calc" 1114 "12:00"

found_istanbul() {
  local first
  first=$(find_place istan) || return 1
  expect "Istanbul, Turkiye (row 5849)" "$first" || return 1
  sleep 1
  expect 5849 "$(probe get-text "$calc" 1088)" || return 1
  expect Istanbul "$(probe get-text "$calc" 1089)" || return 1
  expect 41.01 "$(probe get-text "$calc" 1091)" || return 1
  expect " 3.00" "$(probe get-text "$calc" 1093)"
}
check "typing 'istan' and choosing the first line takes Istanbul's row" found_istanbul
tip_found=$(tip)
proposes_diyanet() {
  expect "Presidency of Religious Affairs, Turkiye" "$(probe get-text "$calc" 1181)" || return 1
  local balloon
  balloon=$(probe balloon "$calc" 5000) || return 1
  [[ "$balloon" == "Turkiye uses the method of "* ]] || { echo "  balloon '$balloon'"; return 1; }
}
check "Turkiye's authority is proposed in Method, with a balloon" proposes_diyanet
probe click "$calc" 1
check "Save closes the dialog" closed "$calc"
check "Save writes the row and the proposed method" \
  ini_has "City Nr.=5849" "Use List=1" "City Name=Istanbul" "Method=diyanet" "Calc. Mode=2"
ini_found=$(calc_section)

# --- Options at the first start: a refused minute field says why. ---
check "then the Options dialog, in front" probe foreground Options 20000
options_refusal() {
  probe set-text Options 1101 5  # Fajr Adhan: 10..60
  probe click Options 1
  expect "Between 10 and 60" "$(probe balloon Options 5000)" || return 1
  expect 1101 "$(probe focus Options)"
}
check "Options: a refused Fajr Adhan shows its balloon and keeps the focus" options_refusal
probe click Options 2
closed Options 10000
check "the manual opens once the setup dialogs are closed" opened_file korvana.rtf

# --- The same place by its row number: the same fields, tip and INI. ---
typed_row() {
  probe command Korvana 1040
  opened "$calc" || return 1
  probe set-text "$calc" 1088 1
  probe click "$calc" 1099
  sleep 1
  expect Baghlan "$(probe get-text "$calc" 1089)" || return 1
  probe set-text "$calc" 1088 5849
  probe click "$calc" 1099
  sleep 1
  expect Istanbul "$(probe get-text "$calc" 1089)" || return 1
  expect "$tip_found" "$(tip)" || return 1
  probe click "$calc" 1
  closed "$calc" || return 1
  sleep 0.5
  expect "$ini_found" "$(calc_section)"
}
check "typing row 5849 and Apply gives the same tip and INI as the search" typed_row

# --- Saudi Arabia: Umm al-Qura with its Hijri calendar; Save writes both. ---
saudi() {
  probe command Korvana 1040
  opened "$calc" || return 1
  local first
  first=$(find_place riyadh) || return 1
  expect "Riyadh, Saudi Arabia (row 5227)" "$first" || return 1
  sleep 1
  expect "Umm al-Qura University, Makkah" "$(probe get-text "$calc" 1181)" || return 1
  expect 5 "$(probe get-text "$calc" 1097)" || return 1
  expect 90 "$(probe get-text "$calc" 1084)" || return 1
  local balloon
  balloon=$(probe balloon "$calc" 5000) || return 1
  [[ "$balloon" == *"Umm al-Qura Hijri calendar"* ]] || { echo "  balloon '$balloon'"; return 1; }
  probe click "$calc" 1
  closed "$calc" || return 1
  ini_has "City Name=Riyadh" "Method=umm-al-qura" "Calc. Mode=5" "ISHA Margin=90" \
    "Fajr Angle=-1850" "Hijri Calendar=Umm al-Qura"
}
check "a city in Saudi Arabia proposes Umm al-Qura and its calendar; Save writes them" saudi

# --- A refused angle: Custom at once, then a balloon and the focus kept. ---
refused_angle() {
  probe command Korvana 1040
  opened "$calc" || return 1
  probe set-text "$calc" 1095 -25
  sleep 0.3
  expect Custom "$(probe get-text "$calc" 1181)" || return 1
  probe click "$calc" 1099
  expect "Between -20 and -15" "$(probe balloon "$calc" 5000)" || return 1
  expect 1095 "$(probe focus "$calc")" || return 1
  import -window root "$shots/calc_params_refused.png" 2>/dev/null || echo "  (no screenshot)"
}
check "an edited angle shows Custom; refused, it shows its balloon and keeps the focus" \
  refused_angle
probe click "$calc" 2
closed "$calc" >/dev/null

check "the program exits" stop_korvana
echo "setup end-to-end: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
