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
cp "$build/src/korvana.exe" "$build/src/korvana-cli.exe" "$data/korvana.csv" "$data/korvana.rtf" "$app/"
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
# The tray tip's first line.
tip() { probe title Korvana; }
# The tip the console program gives at the fixed moment for the settings
# of korvana.ini.
console_tip() {
  wine korvana-cli.exe now --ini korvana.ini --date 2024-06-21 --time 12:00 2>/dev/null |
    tr -d '\r' | head -n 1
}
tip_is_not() { [ "$(tip)" != "$1" ]; }
first_found() { probe list-items "$find" 1183 | head -1; }
# find_place TEXT FIRST: types TEXT into the search window, waits for FIRST
# as its first line and chooses it.
find_place() {
  probe click "$calc" 1180
  opened "$find" || return 1
  probe set-text "$find" 1182 "$1"
  eventually 5 "$2" first_found || return 1
  probe click "$find" 1
  closed "$find"
}
# field_is ID TEXT: the Calculation Parameters field shows TEXT (soon).
field_is() { eventually 5 "$2" probe get-text "$calc" "$1"; }

check "the program starts" start_with_window Korvana 20000 wine korvana.exe
korvana_pid=$started
check "a fresh start opens Calculation Parameters in front" \
  probe foreground "$calc" 20000
check "the manual waits until the setup dialogs are done" test ! -e "$notes"

# A fixed moment, so that the tips compare whatever the clock says.
probe click "$calc" 1117
probe set-text "$calc" 1113 "21/06/2024"
probe set-text "$calc" 1114 "12:00"

found_istanbul() {
  find_place istan "Istanbul, Turkiye (row 5849)" || return 1
  field_is 1088 5849 && field_is 1089 Istanbul && field_is 1091 41.01 && field_is 1093 " 3.00"
}
check "typing 'istan' and choosing the first line takes Istanbul's row" found_istanbul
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
tip_found=$(console_tip)
check "the tip is the console's for the saved place and method" \
  eventually 5 "$tip_found" tip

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
  field_is 1089 Baghlan || return 1
  # Another place, another tip: the one below is not the tip left from before.
  wait_for 5 tip_is_not "$tip_found" || { echo "  the tip stayed '$tip_found'"; return 1; }
  probe set-text "$calc" 1088 5849
  probe click "$calc" 1099
  field_is 1089 Istanbul || return 1
  eventually 5 "$tip_found" tip || return 1
  probe click "$calc" 1
  closed "$calc" || return 1
  eventually 5 "$ini_found" calc_section
}
check "typing row 5849 and Apply gives the same tip and INI as the search" typed_row

# --- Saudi Arabia: Umm al-Qura with its Hijri calendar; Save writes both. ---
saudi() {
  probe command Korvana 1040
  opened "$calc" || return 1
  find_place riyadh "Riyadh, Saudi Arabia (row 5227)" || return 1
  field_is 1181 "Umm al-Qura University, Makkah" && field_is 1097 5 && field_is 1084 90 ||
    return 1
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
  field_is 1181 Custom || return 1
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
