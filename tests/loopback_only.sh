# Runs the script that sources it again inside a network namespace of its
# own that has only a loopback interface, so that nothing the programs do can
# reach another machine: a fresh settings file lists public time servers, and
# no test may ask them, look their names up or send anything beyond loopback.
# Source it first thing, with the script's arguments:
#   . "$here/../loopback_only.sh" "$@"
# Needs root (or unprivileged user namespaces); refuses to run the tests
# without the namespace rather than run them unguarded.
#
# A name lookup could still leave through a resolver daemon reached by a
# unix socket (systemd-resolved, nscd), which lives outside the namespace:
# a private mount namespace therefore hides their sockets and points the
# resolver at this namespace's own loopback, where nothing answers.
if [ "${KORVANA_LOOPBACK_ONLY:-}" != 1 ]; then
  export KORVANA_LOOPBACK_ONLY=1
  korvana_unshare=(unshare --net --mount --propagation private)
  [ "$(id -u)" -eq 0 ] || korvana_unshare=(unshare --map-root-user --net --mount --propagation private)
  # shellcheck disable=SC2016
  exec "${korvana_unshare[@]}" -- bash -c '
    ip link set lo up || exit 1
    etc=$(mktemp -d /tmp/korvana-netns.XXXXXX)
    echo "nameserver 127.0.0.1" > "$etc/resolv.conf"
    sed "s/^hosts:.*/hosts: files dns/" /etc/nsswitch.conf > "$etc/nsswitch.conf" 2>/dev/null ||
      echo "hosts: files dns" > "$etc/nsswitch.conf"
    mount --bind "$etc/resolv.conf" /etc/resolv.conf 2>/dev/null
    mount --bind "$etc/nsswitch.conf" /etc/nsswitch.conf 2>/dev/null
    for socket_dir in /run/systemd/resolve /run/nscd /var/run/nscd; do
      [ -d "$socket_dir" ] && mount -t tmpfs none "$socket_dir" 2>/dev/null
    done
    bash "$@"
    status=$?
    rm -rf "$etc"
    exit $status' bash "$0" "$@" ||
    { echo "$0: cannot make a loopback-only network namespace" >&2; exit 1; }
fi

# loopback_only_check: succeeds when the only network interface is loopback,
# no route leads anywhere else, and names are looked up on loopback only.
loopback_only_check() {
  local links routes resolver
  links=$(ip -o link show | awk -F': ' '{ print $2 }' | tr '\n' ' ')
  routes=$(ip route show; ip -6 route show | grep -v '^\(::1\|fe80\)' || true)
  resolver=$(grep '^nameserver' /etc/resolv.conf 2>/dev/null | tr '\n' ' ')
  [ "$links" = "lo " ] && [ -z "$routes" ] && [ "$resolver" = "nameserver 127.0.0.1 " ] ||
    { echo "  interfaces: $links routes: $routes resolver: $resolver"; return 1; }
}
