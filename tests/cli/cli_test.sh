#!/usr/bin/env bash
# Checks the console front end's contract: its output lines, exit statuses
# and error messages. Runs the native binary, or a .exe under Wine.
# Usage: cli_test.sh PATH_TO_KORVANA_CLI
set -u
# Nothing leaves this computer: the whole script runs with loopback only.
. "$(dirname "$0")/../loopback_only.sh" "$@"
cli=${1:?usage: cli_test.sh PATH_TO_KORVANA_CLI}
here=$(cd "$(dirname "$0")" && pwd)
run() {
  case "$cli" in
    *.exe) WINEDEBUG=-all wine "$cli" "$@" ;;
    *) "$cli" "$@" ;;
  esac
}
if [[ "$cli" == *.exe ]]; then
  . "$here/../win/wine_env.sh"
  wine_env_start
  trap wine_env_stop EXIT
fi

passed=0
failed=0
# expect NAME STATUS EXPECTED_STDOUT_FILE_OR_STRING -- ARGS...
expect() {
  local name=$1 status=$2 expected=$3
  shift 4
  local out err code
  out=$(run "$@" 2>/tmp/korvana-cli-err.$$ | tr -d '\r')
  code=${PIPESTATUS[0]}
  err=$(tr -d '\r' </tmp/korvana-cli-err.$$)
  rm -f /tmp/korvana-cli-err.$$
  if [ "$code" -eq "$status" ] && [ "$out" = "$expected" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL $name (exit $code, wanted $status)"
    diff <(echo "$expected") <(echo "$out") | head -20
    [ -n "$err" ] && echo "  stderr: $err"
  fi
}
# expect_error NAME -- ARGS...: exit 2, nothing on stdout, one line on stderr
expect_error() {
  local name=$1
  shift 2
  local out err code
  out=$(run "$@" 2>/tmp/korvana-cli-err.$$)
  code=$?
  err=$(tr -d '\r' </tmp/korvana-cli-err.$$)
  rm -f /tmp/korvana-cli-err.$$
  if [ "$code" -eq 2 ] && [ -z "$out" ] && [ "$(echo "$err" | wc -l)" -eq 1 ] && [ -n "$err" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL $name (exit $code, stdout '$out', stderr '$err')"
  fi
}

# The worked example, one invocation per row.
while IFS='|' read -r name args timings; do
  [ -z "$name" ] && continue
  expected=""
  i=0
  for label in FAJR SUNRISE ISHRAQ MID-DAY ZUHR ASR-I ASR-II FADING MAGHRIB ISHA; do
    set -- $timings
    shift $i
    expected+=$(printf '%-8s %s' "$label" "$1")$'\n'
    i=$((i + 1))
  done
  # shellcheck disable=SC2086
  expect "times $name" 0 "${expected%$'\n'}" -- times $args
done <"$here/worked_example.txt"

expect_error "unknown option" -- times --latitude 41
expect_error "malformed latitude" -- times --lat 41,01
expect_error "latitude out of range" -- times --lat 91
expect_error "malformed date" -- times --date 2014-13-01
expect_error "missing value" -- times --lat
expect_error "mode out of range" -- times --mode 6
expect_error "unknown command" -- sunrise
# Dates and counts are digits only: a blank or a sign is no part of them.
expect_error "date with a blank" -- times --date '2024- 1-05'
expect_error "date with a sign" -- hijri --date '2024-+1-05'
expect_error "export month with a blank" -- export ics --lat 41 --lon 29 --tz 3 --date '2024- 1'
expect_error "export months with a sign" -- export ics --lat 41 --lon 29 --tz 3 --months +3
expect_error "export months with a blank" -- export csv --lat 41 --lon 29 --tz 3 --months ' 3'
# On the day daylight saving begins a timing before the change shows the
# clock of its moment: Tromso, 30 March 2025, FAJR at 23:17 UTC the evening
# before is 00:17 on the clock (UTC+1), not 01:17. (TZ sets the zone of the
# native program.)
if [[ "$cli" != *.exe ]]; then
  dst_ini=$(mktemp /tmp/korvana-cli-ini.XXXXXX)
  printf '[Calculation Parameters]\r\nLatitude=6965\r\nLongitude=1896\r\nTime Zone=60\r\nWindows DLS=1\r\n' >"$dst_ini"
  got=$(TZ=Europe/Oslo "$cli" times --ini "$dst_ini" --date 2025-03-30 | head -n 1)
  if [ "$got" = "FAJR     00:17" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL times on the day daylight saving begins: '$got'"
  fi
  rm -f "$dst_ini"
fi
# A computer clock outside the engine's calendar (1901..2099) is refused as
# a typed date is: status 1, one line on stderr, nothing written. (faketime
# moves the clock of the native program only.)
if [[ "$cli" != *.exe ]] && command -v faketime >/dev/null; then
  clock_out=$(mktemp -d /tmp/korvana-cli-clock.XXXXXX)
  for args in "times --lat 41 --lon 29 --tz 3" "hijri" \
    "export ics --lat 41 --lon 29 --tz 3 --out $clock_out/k.ics"; do
    # shellcheck disable=SC2086
    out=$(faketime '2100-01-05 12:00:00' "$cli" $args 2>"$clock_out/err")
    code=$?
    if [ "$code" -eq 1 ] && [ -z "$out" ] && [ "$(wc -l <"$clock_out/err")" -eq 1 ] &&
      [ ! -e "$clock_out/k.ics" ]; then
      passed=$((passed + 1))
    else
      failed=$((failed + 1))
      echo "FAIL clock in 2100: $args (exit $code, stdout '$out', stderr '$(cat "$clock_out/err")')"
    fi
  done
  rm -rf "$clock_out"
fi
# The Hijri date: today's rule by default, Umm al-Qura and the adjustment on
# request. Umm al-Qura dates are checked against ICU's month starts
# (tests/data/umm_al_qura_month_starts.txt, written by
# tools/make_umm_al_qura_reference.js; the unit tests check every day).
expect "hijri default" 0 $'1 Ramadhan 1435\n1. Day of Ramadhan' -- hijri --date 2014-06-28
expect "hijri adjusted" 0 $'1 Ramadhan 1435\n1. Day of Ramadhan' -- hijri --date 2014-06-27 --adjust 1
hijri_months=(Muharram Safar Rabiul-Awwal Rabiul-Akhir Jamadiul-Awwal Jamadiul-Akhir Rajab
  "Sha'aban" Ramadhan Shawwal "Dhil-Q'adah" Dhil-Hijja)
for date in 1901-01-01 1910-06-15 1925-02-28 1937-03-14 1950-07-01 1969-12-31 1985-05-20 \
  2000-01-01 2010-08-11 2020-05-23 2020-05-24 2024-03-10 2024-03-11 2024-04-09 2024-04-10 \
  2030-01-01 2045-09-09 2060-02-29 2077-11-16 2099-12-31; do
  read -r start hijri_year hijri_month < <(awk -v d="$date" '$1 <= d { line = $0 } END { print line }' \
    "$here/../data/umm_al_qura_month_starts.txt")
  day=$((($(date -ud "$date" +%s) - $(date -ud "$start" +%s)) / 86400 + 1))
  wanted="$day ${hijri_months[hijri_month - 1]} $hijri_year"
  got=$(run hijri --date "$date" --calendar umm-al-qura | tr -d '\r' | head -n 1)
  if [ "$got" = "$wanted" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL hijri umm-al-qura $date: '$got', ICU '$wanted'"
  fi
done
ini=$(mktemp /tmp/korvana-cli-ini.XXXXXX)
printf '[Options]\r\nHijri Calendar=Umm al-Qura\r\nHijri Adjustment=1\r\n' >"$ini"
hijri_ini=$ini
[[ "$cli" == *.exe ]] && hijri_ini=$(winepath -w "$ini" 2>/dev/null)
expect "hijri settings file" 0 $'1 Ramadhan 1445\n1. Day of Ramadhan' -- hijri --date 2024-03-10 --ini "$hijri_ini"
rm -f "$ini"
expect_error "unknown method" -- times --lat 41 --method tehran
expect_error "hijri unknown calendar" -- hijri --calendar lunar
expect_error "hijri adjustment out of range" -- hijri --adjust 3

help_names_every_option() {
  local text
  text=$(run --help | tr -d '\r')
  for option in --lat --lon --tz --date --mode --fajr-angle --isha-angle --method; do
    grep -q -- "$option" <<<"$text" || return 1
  done
  for tag in mwl isna egypt umm-al-qura karachi diyanet jakim kemenag muis kuwait qatar gulf \
    custom; do
    grep -qw -- "$tag" <<<"$text" || { echo "  --help lacks the method $tag"; return 1; }
  done
}
if help_names_every_option; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL help"; fi

echo "cli: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
