#!/usr/bin/env bash
# End-to-end cases of the tray program under Wine: start and exit, one copy
# only, the first run, the tip against the console front end, the menu
# switches as they reach the INI file, and a relay port that cannot be opened.
# Usage: e2e_tray_test.sh WINDOWS_BUILD_DIR
set -u
# Nothing leaves this computer: the whole script runs with loopback only.
. "$(dirname "$0")/../loopback_only.sh" "$@"
build=${1:?usage: e2e_tray_test.sh WINDOWS_BUILD_DIR}
build=$(cd "$build" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_env.sh"
. "$here/e2e_cases.sh"

ini_value() {  # ini_value FILE KEY: the value of the first line KEY=...
  tr -d '\r' <"$1" | awk -v key="$2" 'index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }'
}

wine_env_start
trap wine_env_stop EXIT

# A fresh folder with the program and its sounds, and no settings file.
new_app() {
  app=$(mktemp -d "$KORVANA_WINE_TMP/app.XXXX")
  cp "$build/src/korvana.exe" "$build/src/korvana-cli.exe" "$app/"
  cp "$here/../../data/sounds/"*.wav "$app/" 2>/dev/null || true
  cd "$app" || exit 1
}
start_korvana() {
  start_with_window Korvana 20000 wine korvana.exe
  local shown=$?
  program=$started
  return $shown
}
stop_korvana() {
  probe command Korvana 1069
  probe wait-gone Korvana 15000
  wait "$program"
}

# --- First run: no INI file. Both settings dialogs open in turn; Cancel in
# both keeps the defaults; the message mode is written back as 2. ---
new_app
start_korvana
# The title is "Korvana" until the first full check writes the tip into it.
title_is_korvana() {
  local title
  title=$(probe wait-window Korvana 20000)
  [ "$title" = "Korvana" ] || [[ "$title" == "Time remained to "* ]]
}
check "start shows the Korvana window" title_is_korvana
check "first run opens Calculation Parameters" probe wait-dialog "Calculation Parameters" 20000
probe click "Calculation Parameters" 2 >/dev/null
check "then the Options dialog" probe wait-dialog "Options" 20000
probe click "Options" 2 >/dev/null
probe dialog-gone "Options" 10000
first_run_writes_messages() { eventually 5 2 ini_value korvana.ini messages; }
check "first run writes messages = 2" first_run_writes_messages
no_calc_keys_written() { ! grep -qi "Latitude" korvana.ini; }
check "Cancel writes no calculation parameters" no_calc_keys_written
# The clock check works out of the box: a first start lists public NTP
# hosts. Here they are asked only inside this script's network namespace,
# where their names cannot even be looked up, so nothing reaches them.
check "a first start lists public NTP hosts" ini_has "Host0=ntp:pool.ntp.org" \
  "Host1=ntp:time.cloudflare.com" "Host2=ntp:time.google.com" "Host3=ntp:time.windows.com"
check "the programs run with loopback only" loopback_only_check
public_hosts_unreached() {
  probe command Korvana 1041
  expect "No response from any server !" "$(probe message-text NetTime 60000)" || return 1
  probe click NetTime 1
  probe dialog-gone NetTime 5000
}
check "NetTime with the public hosts reaches none of them here" public_hosts_unreached
# Without any host NetTime says so, not that no server answered.
no_server_set_up() {
  sed -i 's/^\(Host[0-9]*=\).*/\1\r/' korvana.ini
  probe command Korvana 1041
  local text
  text=$(probe message-text NetTime 20000)
  probe click NetTime 1
  probe dialog-gone NetTime 5000
  expect "No time server is set up.
Add one with Options > Time Servers..." "$text"
}
check "NetTime without a host says that none is set up" no_server_set_up
stop_korvana
check "exit writes Adhan/Salawaat = Yes" bash -c "tr -d '\r' <korvana.ini | grep -qx 'Adhan/Salawaat=Yes'"
check "exit writes Wake Up = No" bash -c "tr -d '\r' <korvana.ini | grep -qx 'Wake Up=No'"

# --- A configured place: the title is the tip the console front end gives
# for the same settings and moment. ---
new_app
cat >korvana.ini <<'INI'
[Calculation Parameters]
Latitude=4101
Longitude=2897
Time Zone=180
Windows TZ=0
DLS=0
Windows DLS=0
Calc. Mode=4
[Options]
Adhan/Salawaat=Yes
Relay COM-port=3
Relay Advance=0
INI
start_korvana
title_matches_cli() {
  local deadline=$((SECONDS + 10 * E2E_PATIENCE)) title expected
  while [ "$SECONDS" -lt "$deadline" ]; do
    sleep 1
    # Started in a timing's minute, the program shows its alert first (and
    # the relay's error, COM3 cannot be opened here), and the tip after it:
    # the boxes are closed as a user would.
    probe close-message Korvana >/dev/null 2>&1
    probe close-message Error >/dev/null 2>&1
    title=$(probe title Korvana)
    expected=$(wine korvana-cli.exe now --ini korvana.ini 2>/dev/null | tr -d '\r' | head -n 1)
    [ "$title" = "$expected" ] && return 0
  done
  echo "  title '$title', console '$expected'"
  return 1
}
check "title is the tip of korvana-cli now" title_matches_cli
check "tip counts to a named timing" bash -c "[[ \"\$(wine '$build/tests/korvana-probe.exe' title Korvana 2>/dev/null)\" == 'Time remained to '* ]]"

probe command Korvana 1044   # Messages > Balloon
messages_written() { eventually 5 "$1" ini_value korvana.ini messages; }
check "Balloon writes messages = 1" messages_written 1
probe command Korvana 1043   # Messages > None
check "None writes messages = 0" messages_written 0
probe command Korvana 1045   # Messages > Box
check "Box writes messages = 2" messages_written 2

# Settings > Select Adhan File > ASR: the chosen file is kept under the key
# of the ASR timing in use.
cp ezan.wav my-asr.wav
asr_file_chosen() {
  local title="Select adhan file for ASR-I" chosen
  chosen=$(winepath -w "$PWD/my-asr.wav" 2>/dev/null)
  probe command Korvana 1055
  probe wait-dialog "$title" 10000 >/dev/null || { echo "  no file dialog"; return 1; }
  probe set-text "$title" 1148 "$chosen"
  probe click "$title" 1
  probe dialog-gone "$title" 10000 || return 1
  eventually 5 "$chosen" ini_value korvana.ini ASR-I
}
check "Select Adhan File > ASR writes the ASR-I key" asr_file_chosen
probe command Korvana 1149   # Wake Up Computer on

# Recite Adhan > FAJR with a relay on COM3, which Wine cannot open here.
probe command Korvana 1070
relay_error_box() { [ "$(probe message-text Error 15000)" = "COM3 cannot be initialized..." ]; }
check "a relay port that cannot be opened is reported" relay_error_box
probe close-message Error

probe command Korvana 1042   # Adhan / Salawaat off
stop_korvana
adhan_off_written() { [ "$(ini_value korvana.ini Adhan/Salawaat)" = No ]; }
check "Adhan / Salawaat off is written as No at exit" adhan_off_written
wake_up_written() { [ "$(ini_value korvana.ini "Wake Up")" = Yes ]; }
check "Wake Up Computer on is written as Yes at exit" wake_up_written

# --- A second copy is refused while the first runs; Exit (1069) ends the
# program cleanly with code 0. ---
start_korvana
second_refused() {
  timeout 30 wine korvana.exe 2>/dev/null && kill -0 "$program" 2>/dev/null &&
    [ -n "$(probe wait-window Korvana 2000)" ]
}
check "a second copy ends with code 0 and the first runs on" second_refused
probe command Korvana 1069
check "Exit closes the window" probe wait-gone Korvana 15000
exit_code_zero() {
  local code
  wait "$program"
  code=$?
  [ "$code" -eq 0 ] || { echo "  exit code $code"; return 1; }
}
check "Exit ends with code 0" exit_code_zero

# --- The end of the session: asked whether it may end, the program agrees
# and runs on (another program may still cancel the log-off); it ends, with
# code 0 and its switches written, when the session ends. ---
sed -i '/^Wake Up=/d' korvana.ini
start_korvana
# Sent as Windows sends them: the program has handled each when the probe
# returns; one that ends would be gone within seconds.
runs_on() { ! probe wait-gone Korvana 2000 && kill -0 "$program" 2>/dev/null; }
query_end_session() {
  expect 1 "$(probe send Korvana 0x0011 0 0)" || return 1  # WM_QUERYENDSESSION: agreed
  runs_on || { echo "  the program ended when asked"; return 1; }
  probe send Korvana 0x0016 0 0 >/dev/null  # WM_ENDSESSION: the log-off was cancelled
  runs_on || { echo "  the program ended with a cancelled log-off"; return 1; }
}
check "asked whether the session may end, and then not ending, the program runs on" \
  query_end_session
session_ends() {
  probe send Korvana 0x0016 1 0 >/dev/null  # WM_ENDSESSION: the session ends
  probe wait-gone Korvana 15000 || { echo "  the program runs on"; return 1; }
  exit_code_zero || return 1
  ini_has "Wake Up=No"
}
check "the session's end ends the program with code 0 and writes its switches" session_ends

echo "e2e-tray: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
