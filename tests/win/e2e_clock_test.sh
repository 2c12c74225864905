#!/usr/bin/env bash
# End-to-end under Wine: the tray's silent clock correction against a
# loopback NTP server whose offset the script sets. The program's requests to
# set the clock are written to a file (KORVANA_CLOCK_RECORD) instead of being
# carried out, and the whole run lacks the right to set the host's clock
# (CAP_SYS_TIME is dropped), so that no build under test could change it.
# Usage: e2e_clock_test.sh WINDOWS_BUILD_DIR
set -u
build=${1:?usage: e2e_clock_test.sh WINDOWS_BUILD_DIR}
build=$(cd "$build" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

# Without CAP_SYS_TIME in the bounding and inheritable sets, neither this
# script nor anything it starts (wineserver included) can set the clock. A
# network namespace of its own keeps the program's port 37 from meeting
# other test runs.
if [ -z "${KORVANA_NO_CLOCK_RIGHT:-}" ] && [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null || { echo "e2e-clock: setpriv is missing (util-linux)"; exit 1; }
  KORVANA_NO_CLOCK_RIGHT=1 exec unshare -n setpriv --bounding-set -sys_time --inh-caps -sys_time \
    bash -c 'ip link set lo up && exec bash "$0" "$@"' "$0" "$@"
fi

. "$here/wine_env.sh"
. "$here/e2e_cases.sh"

wine_env_start
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  wine_env_stop
}
trap cleanup EXIT

app=$(mktemp -d "$KORVANA_WINE_TMP/app.XXXX")
cp "$build/src/korvana.exe" "$app/"
cd "$app" || exit 1

# An NTP server on a free port of 127.0.0.1 that answers with this
# computer's time plus the seconds in the file `offset`, read anew for each
# request (synchronised, stratum 2, the request's transmit time as origin).
echo 10 >offset
python3 - "$app/port" "$app/offset" <<'PY' &
import socket, struct, sys, time
port_file, offset_file = sys.argv[1:3]
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.bind(("127.0.0.1", 0))
open(port_file, "w").write(str(s.getsockname()[1]))
while True:
    request, client = s.recvfrom(512)
    if len(request) < 48:
        continue
    t = time.time() + float(open(offset_file).read()) + 2208988800
    stamp = struct.pack(">II", int(t) & 0xFFFFFFFF, int((t % 1) * 2**32))
    s.sendto(bytes([0x24, 2, 6, 0xEC]) + bytes(20) + request[40:48] + stamp + stamp, client)
PY
server_pid=$!
wait_for 10 test -s port || { echo "e2e-clock: the NTP server did not start"; exit 1; }

# Box mode: the large-drift report comes as a message box.
printf '[Calculation Parameters]\r\nLatitude=4101\r\nLongitude=2897\r\nTime Zone=180\r\nCity Name=Istanbul\r\nCountry Name=Turkey\r\n[Options]\r\nAdhan/Salawaat=Yes\r\nmessages=2\r\nLast Holy Day=%s\r\n[Time Servers]\r\nHostTimeout=3000\r\nHost0=ntp:127.0.0.1:%s\r\n' \
  "$(date +%d/%m/%Y)" "$(cat port)" >korvana.ini

export KORVANA_CLOCK_RECORD=clock-record.txt
check "the program starts" start_korvana

# Ticking "Automatic Clock Correction" (1050) in the Options runs one silent
# correction at once; ticking it off and on again runs another.
tick_correction_on() {
  probe command Korvana 1058
  probe wait-dialog Options 10000 >/dev/null || { echo "  Options did not open"; return 1; }
  [ "$(probe checked Options 1050)" = 0 ] || probe click Options 1050
  probe click Options 1050
}

# The server 10 s ahead: the clock is to be set 10 s forward, to the millisecond.
set_forward_10_s() {
  tick_correction_on || return 1
  wait_for 10 test -s clock-record.txt || { echo "  nothing recorded"; return 1; }
  local now_ms recorded
  now_ms=$(($(date +%s%N) / 1000000))
  recorded=$(tr -d '\r' <clock-record.txt | sed -n 's/^set \([0-9]*\)$/\1/p' | head -n 1)
  [ -n "$recorded" ] || { echo "  record: $(cat clock-record.txt)"; return 1; }
  # The request was made within the last few seconds, for then + 10 s.
  local ahead=$((recorded - now_ms))
  [ "$ahead" -gt 5000 ] && [ "$ahead" -le 10000 ] || { echo "  set to now + $ahead ms"; return 1; }
}
check "a server 10 s ahead: the silent correction sets the clock 10 s forward" set_forward_10_s

# The server a year ahead: nothing is set, the user is told once today.
: >clock-record.txt
echo 31536000 >offset
year_left_alone() {
  [ "$(probe checked Options 1050)" = 1 ] && probe click Options 1050
  probe click Options 1050
  local text
  text=$(probe message-text NetTime 10000) || { echo "  no NetTime box"; return 1; }
  [[ "$text" == *"says this PC's clock is -31536000 seconds off"* ]] ||
    { echo "  box text: $text"; return 1; }
  probe close-message NetTime
  probe dialog-gone NetTime 5000 || return 1
  [ ! -s clock-record.txt ] || { echo "  record: $(cat clock-record.txt)"; return 1; }
}
check "a server a year ahead: the clock is left alone and the user told" year_left_alone
again_same_day() {
  probe click Options 1050
  probe click Options 1050
  ! probe wait-dialog NetTime 4000 >/dev/null || { echo "  told twice"; return 1; }
  [ ! -s clock-record.txt ] || { echo "  record: $(cat clock-record.txt)"; return 1; }
}
check "a second correction the same day neither sets nor tells again" again_same_day

probe click Options 2 >/dev/null
probe dialog-gone Options 5000 >/dev/null
stop_korvana

echo "e2e-clock: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
