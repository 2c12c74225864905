# chronyd as an NTP server on loopback for the tests, sourced by the scripts
# that need one. It serves this computer's own clock as a local reference
# (local stratum), never adjusts the system clock (-x), opens no command
# socket and keeps its files in the given folder.
#
#   start_ntp_server WORK_DIR [AVOID_PORT]   sets ntp_pid and ntp_port; false on failure
#   stop_ntp_server
#
# Needs the Debian package chrony, and python3 to see that it answers.

ntp_pid=
ntp_port=

start_ntp_server() {
  local work=$1 avoid=${2:-} chronyd_bin candidate
  chronyd_bin=$(command -v chronyd || echo /usr/sbin/chronyd)
  if [[ ! -x $chronyd_bin ]]; then
    echo "chronyd is missing (Debian package chrony)" >&2
    return 1
  fi
  local user_option=()
  [[ $(id -u) == 0 ]] && user_option=(-u root)
  for _ in $(seq 1 20); do
    candidate=$((30000 + RANDOM % 20000))
    [[ $candidate == "$avoid" ]] && continue
    {
      echo "port $candidate"
      echo "bindaddress 127.0.0.1"
      echo "allow 127.0.0.1"
      echo "local stratum 8"
      echo "cmdport 0"
      echo "pidfile $work/chronyd.pid"
      echo "driftfile $work/chrony.drift"
    } >"$work/chrony.conf"
    "$chronyd_bin" -x -d -f "$work/chrony.conf" "${user_option[@]}" >"$work/chronyd.log" 2>&1 &
    ntp_pid=$!
    # Ready when it answers a client-mode request.
    if python3 - "$candidate" <<'PY'
import socket, sys, time
request = bytes([0x23]) + bytes(47)
for _ in range(50):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.settimeout(0.1)
    try:
        s.sendto(request, ("127.0.0.1", int(sys.argv[1])))
        if len(s.recv(512)) >= 48:
            sys.exit(0)
    except OSError:
        time.sleep(0.1)
sys.exit(1)
PY
    then
      ntp_port=$candidate
      return 0
    fi
    stop_ntp_server
  done
  echo "chronyd did not serve NTP:" >&2
  cat "$work/chronyd.log" >&2
  return 1
}

stop_ntp_server() {
  [[ -n $ntp_pid ]] && kill "$ntp_pid" 2>/dev/null && wait "$ntp_pid" 2>/dev/null
  ntp_pid=
  ntp_port=
}
