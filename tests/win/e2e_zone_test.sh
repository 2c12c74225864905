#!/usr/bin/env bash
# End-to-end under Wine with the PC in London's time zone: choosing London
# (United Kingdom) from the shipped city list and saving brings London's own
# daylight saving, so that for 1 July 2027 the tip and the monthly report
# give the ZUHR of `korvana-cli times --tz 1` (summer time), not that of
# winter time. One program start.
# Usage: e2e_zone_test.sh WINDOWS_BUILD_DIR
set -u -o pipefail
# Nothing leaves this computer: the whole script runs with loopback only.
. "$(dirname "$0")/../loopback_only.sh" "$@"
build=${1:?usage: e2e_zone_test.sh WINDOWS_BUILD_DIR}
build=$(cd "$build" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/wine_env.sh"
. "$here/e2e_cases.sh"

# Wine takes the PC's zone from the Unix side.
export TZ=Europe/London
wine_env_start
trap wine_env_stop EXIT

app="$KORVANA_WINE_TMP/app"
mkdir -p "$app"
cp "$build/src/korvana.exe" "$build/src/korvana-cli.exe" "$root/data/korvana.csv" "$app/"
cd "$app"
# London's row of the shipped list (the INI file keeps row numbers).
row=$(grep -n '^London;United Kingdom;' korvana.csv | cut -d: -f1)
# A place typed in with neither daylight-saving box, as a user who set
# Korvana up in December has it; no alerts, no first-run dialogs.
printf '[Calculation Parameters]\r\nLatitude=0\r\nLongitude=0\r\nTime Zone=0\r\nWindows TZ=0\r\nDLS=0\r\nWindows DLS=0\r\n[Options]\r\nAdhan/Salawaat=No\r\nmessages=0\r\n' > korvana.ini
: > empty.ini
cli() { wine korvana-cli.exe "$@" 2>/dev/null | tr -d '\r'; }
zuhr_at() { cli times --ini empty.ini --lat 51.51 --lon -0.13 --tz "$1" --date 2027-07-01 | sed -n 's/^ZUHR *//p'; }
summer=$(zuhr_at 1)
winter=$(zuhr_at 0)

check "the program starts" start_with_window Korvana 30000 wine korvana.exe
korvana_pid=$started

calc="Calculation Parameters"
choose_london() {
  probe command Korvana 1040
  probe wait-dialog "$calc" 15000 >/dev/null || { echo "  no dialog"; return 1; }
  [ "$(probe checked "$calc" 1087)" = 1 ] || probe click "$calc" 1087
  probe set-text "$calc" 1088 "$row"
  [ "$(probe checked "$calc" 1117)" = 0 ] || probe click "$calc" 1117  # Real-time off
  probe set-text "$calc" 1113 "01/07/2027"
  probe set-text "$calc" 1114 "12:00"
  probe click "$calc" 1099  # Apply
  eventually 5 London probe get-text "$calc" 1089 || return 1
  # The PC's zone is the city's: the dialog proposes Windows' own.
  expect 1 "$(probe checked "$calc" 1115)" || return 1
  expect 1 "$(probe checked "$calc" 1116)" || return 1
  probe click "$calc" 1  # Save
  probe dialog-gone "$calc" 5000 || return 1
  ini_has "City Nr.=$row" "Use List=1" "Time Zone Name=Europe/London" "Windows TZ=1" "Windows DLS=1"
}
check "London from the list, saved, with Windows' zone and daylight saving" choose_london

tip_is_summer_time() {
  local expected
  expected=$(cli now --ini empty.ini --lat 51.51 --lon -0.13 --tz 1 --date 2027-07-01 --time 12:00 | head -n 1)
  eventually 5 "$expected" probe title Korvana
}
check "the tip counts to ZUHR at $summer (summer time; winter time $winter)" tip_is_summer_time

report_is_summer_time() {
  rm -f korvana.txt
  probe command Korvana 1028
  wait_for 30 test -s korvana.txt || { echo "  no korvana.txt"; return 1; }
  local zuhr
  zuhr=$(tr -d '\r' < korvana.txt | awk '$1 == "1." { print $6; exit }')
  expect "$summer" "$zuhr"
}
check "the monthly report's 1 July has ZUHR at $summer" report_is_summer_time

probe command Korvana 1069
probe wait-gone Korvana 15000 && wait "$korvana_pid"
echo "zone cases: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
