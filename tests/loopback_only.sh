# Runs the script that sources it again inside a network namespace of its
# own that has only a loopback interface, so that nothing the programs do can
# reach another machine: a fresh settings file lists public time servers, and
# no test may ask them, look their names up or send anything beyond loopback.
# Source it first thing, with the script's arguments:
#   . "$here/../loopback_only.sh" "$@"
# Needs root (or unprivileged user namespaces); refuses to run the tests
# without the namespace rather than run them unguarded.
if [ "${KORVANA_LOOPBACK_ONLY:-}" != 1 ]; then
  export KORVANA_LOOPBACK_ONLY=1
  korvana_unshare=(unshare --net)
  [ "$(id -u)" -eq 0 ] || korvana_unshare=(unshare --map-root-user --net)
  # shellcheck disable=SC2016
  exec "${korvana_unshare[@]}" -- bash -c 'ip link set lo up && exec bash "$@"' bash "$0" "$@" ||
    { echo "$0: cannot make a loopback-only network namespace" >&2; exit 1; }
fi

# loopback_only_check: succeeds when the only network interface is loopback
# and no route leads anywhere else.
loopback_only_check() {
  local links routes
  links=$(ip -o link show | awk -F': ' '{ print $2 }' | tr '\n' ' ')
  routes=$(ip route show; ip -6 route show | grep -v '^\(::1\|fe80\)' || true)
  [ "$links" = "lo " ] && [ -z "$routes" ] ||
    { echo "  interfaces: $links routes: $routes"; return 1; }
}
