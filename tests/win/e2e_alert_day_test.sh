#!/usr/bin/env bash
# The tray program watched through a day under Wine on an accelerated clock:
# Istanbul, reminders on, Box mode, from the evening of 2 January 2027 over
# midnight (the midnight reminder at 23:59, once; the holy-night warning for
# 4 January after midnight) and on through the five adhans of 3 January.
# Every alert window is recorded with the local minute it opened in and
# closed as a user would; the record must be exactly the expected one.
#
# The clock is libfaketime's, in the program, the Wine server and the probe
# alike (one start shared through the faketime wrapper, a rate of
# KORVANA_ALERT_RATE, 20 by default), read from a file so that the script
# can move it on between the spans it watches; the host's clock is never
# touched. Between spans the clock jumps forward as if the user set it.
# KORVANA_TRACE=1 traces the part under the faked clock.
# Usage: e2e_alert_day_test.sh WINDOWS_BUILD_DIR
set -u
# Nothing leaves this computer: the whole script runs with loopback only.
. "$(dirname "$0")/../loopback_only.sh" "$@"
build=${1:?usage: e2e_alert_day_test.sh WINDOWS_BUILD_DIR}
build=$(cd "$build" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
rate=${KORVANA_ALERT_RATE:-20}
export TZ=Europe/Istanbul

# --- Inside the faked clock (the script runs itself under faketime) ---
if [ "${2:-}" = "--faked" ]; then
  . "$here/e2e_cases.sh"
  unset FAKETIME  # from here on the clock file rules, for every process
  real_sleep() { LD_PRELOAD= command sleep "$@"; }
  clock_now() { date +%s; }  # the faked clock, in seconds
  # jump_to SECONDS: moves the faked clock forward to that moment (seconds
  # since 1970), unless it has passed it already.
  jump_to() {
    local offset now
    now=$(clock_now)
    [ "$1" -gt "$now" ] || return 0
    offset=$(sed 's/^\([-+][0-9]*\)s.*/\1/' "$FAKETIME_TIMESTAMP_FILE")
    printf '%+ds x%s\n' $((offset + $1 - now)) "$rate" >"$FAKETIME_TIMESTAMP_FILE"
    # Each process reads the file again within a second of real time.
    real_sleep 1.5
  }
  # wait_until SECONDS: until the faked clock has passed that moment.
  wait_until() {
    while [ "$(clock_now)" -lt "$1" ]; do real_sleep 0.2; done
  }
  at() { date -d "$1" +%s; }  # the moment of a local date and time
  cd "$KORVANA_APP" || exit 1
  # Waits are in milliseconds of the faked clock: 30 s of real time here.
  launch_korvana() {
    wine korvana.exe 2>/dev/null &
    program=$!
    probe wait-window Korvana $((30000 * rate)) >/dev/null
  }
  # NOTE: a first program brings up the faked Wine server and its desktop;
  # on a busy machine korvana.exe still ended at once now and then on a new
  # server, so it gets a second start (the clock starts at 22:00, early
  # enough for both).
  wine korvana-cli.exe --help >/dev/null 2>&1
  launch_korvana || {
    kill "$program" 2>/dev/null
    wait "$program" 2>/dev/null
    echo "korvana.exe started again"
    launch_korvana
  } || { echo "korvana.exe did not start"; exit 1; }
  probe watch-alerts Korvana >alerts.txt &
  watcher=$!
  jump_to "$(at "2027-01-02 23:55")"
  wait_until "$(at "2027-01-03 00:01:30")"
  while read -r minute; do  # three minutes before each adhan to 90 seconds after
    jump_to $(($(at "2027-01-03 $minute") - 180))
    wait_until $(($(at "2027-01-03 $minute") + 90))
  done <adhan-minutes.txt
  probe command Korvana 1069
  probe wait-gone Korvana $((30000 * rate))
  wait "$program" 2>/dev/null
  wait "$watcher" 2>/dev/null
  wineserver -k >/dev/null 2>&1
  exit 0
fi

. "$here/wine_env.sh"
. "$here/e2e_cases.sh"
wine_env_start
trap wine_env_stop EXIT
export KORVANA_APP="$KORVANA_WINE_TMP/app"
mkdir -p "$KORVANA_APP"
cp "$build/src/korvana.exe" "$build/src/korvana-cli.exe" "$KORVANA_APP/"
cp "$here/../../data/sounds/"*.wav "$KORVANA_APP/" 2>/dev/null || true
cd "$KORVANA_APP" || exit 1
printf '%s\r\n' "[Calculation Parameters]" "Latitude=4101" "Longitude=2895" "Time Zone=180" \
  "Windows TZ=0" "DLS=0" "Windows DLS=0" "Calc. Mode=4" "[Options]" "Remind=Yes" \
  "Reminder Advance=20" "Adhan at Fajr=No" "Fajr Adhan=60" "Use Asr-II=No" "Adhan/Salawaat=Yes" \
  "messages=2" >korvana.ini

# What must come, from the timetable of korvana-cli: each date's midnight
# reminder at MID-DAY + 12 h - 20 min (23:59 on 2 January, and 00:00 of 4
# January for 3 January, after the watched span), the holy-day warning at
# the first check of 3 January when 4 January is a holy day, and the
# adhans of 3 January (FAJR an hour before SUNRISE).
timing() {  # timing DATE NAME: minutes after midnight
  local clock
  clock=$(wine korvana-cli.exe times --ini korvana.ini --date "$1" 2>/dev/null | tr -d '\r' |
    awk -v name="$2" '$1 == name { print $2 }')
  echo $((10#${clock%:*} * 60 + 10#${clock#*:}))
}
hhmm() { printf '%02d:%02d' $(($1 / 60)) $(($1 % 60)); }
midday=$(timing 2027-01-02 MID-DAY)
midnight_reminder=$((midday + 720 - 20))
{
  if [ "$midnight_reminder" -lt 1440 ]; then
    echo "2027-01-02 $(hhmm "$midnight_reminder") Korvana: 20 minutes remained to midnight..."
  fi
  holy=$(wine korvana-cli.exe hijri --ini korvana.ini --date 2027-01-04 2>/dev/null | tr -d '\r' | sed -n 2p)
  [ -n "$holy" ] && echo "2027-01-03 00:00 Holy Day Warning: Tomorrow is  $holy !"
  fajr=$(($(timing 2027-01-03 SUNRISE) - 60))
  for slot in "FAJR $fajr" "ZUHR $(timing 2027-01-03 ZUHR)" "ASR-I $(timing 2027-01-03 ASR-I)" \
    "MAGHRIB $(timing 2027-01-03 MAGHRIB)" "ISHA $(timing 2027-01-03 ISHA)"; do
    echo "2027-01-03 $(hhmm "${slot#* }") Korvana: ${slot% *} ADHAN TIME..."
    echo "$(hhmm "${slot#* }")" >>adhan-minutes.txt
  done
} >expected.txt

# The Wine server too must run on the faked clock: the one started with the
# prefix goes, and the first program under faketime starts a new one.
wineserver -k >/dev/null 2>&1
wineserver -w >/dev/null 2>&1
clock_file="$KORVANA_WINE_TMP/faketime.rc"
offset=$(($(date -d "2027-01-02 22:00" +%s) - $(date +%s)))
printf '%+ds x%s\n' "$offset" "$rate" >"$clock_file"
# NO_FAKE_STAT: file times stay real, so Wine does not take its prefix for
# out of date.
# Five minutes of real time at most, should the faked clock stand still.
FAKETIME_TIMESTAMP_FILE=$clock_file FAKETIME_CACHE_DURATION=1 NO_FAKE_STAT=1 timeout 300 \
  faketime -f "$(cat "$clock_file")" bash ${KORVANA_TRACE:+-x} "$here/$(basename "$0")" "$build" --faked

alerts_as_expected() { diff -u expected.txt alerts.txt; }
check "every alert once, in its minute, from 23:55 on 2 January to ISHA on 3 January" alerts_as_expected
echo "e2e-alert-day: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
