#!/usr/bin/env bash
# Runs one benchmark of an earlier commit and of the current tree side by
# side, alternating in one run, and prints the ratio current / earlier.
#   compare_solver.sh [COMMIT] [FILTER] [ROUNDS]
# COMMIT defaults to 4b4653b (the solver before the per-date cache), FILTER
# to BM_YearOfTimings, ROUNDS to 10. CPU time is compared (other processes
# on a shared machine stretch wall time, not CPU time much); the medians of
# the rounds give the ratio. With KORVANA_CALLGRIND=1 it also counts the
# instructions of one benchmark pass of each build under callgrind, which
# load cannot disturb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
commit=${1:-4b4653b}
filter=${2:-BM_YearOfTimings}
rounds=${3:-10}
sha=$(git -C "$root" rev-parse --short "$commit")
base=${KORVANA_COMPARE_DIR:-/tmp/korvana-compare}/$sha

if [ ! -x "$base/build/bench/korvana_bench" ]; then
  rm -rf "$base/src"
  mkdir -p "$base/src"
  git -C "$root" archive "$sha" | tar -x -C "$base/src"
  # (An older tree may not build with today's compiler warnings as errors.)
  cmake -S "$base/src" -B "$base/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKORVANA_WERROR=OFF >/dev/null
  cmake --build "$base/build" --target korvana_bench >/dev/null
fi
[ -f "$root/build/native/build.ninja" ] ||
  cmake -S "$root" -B "$root/build/native" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build/native" --target korvana_bench >/dev/null
old=$base/build/bench/korvana_bench
new=$root/build/native/bench/korvana_bench

cpu_times() {  # cpu_times BINARY: CPU ns per iteration of each matching benchmark
  nice -n 5 "$1" --benchmark_filter="$filter" --benchmark_format=csv \
    --benchmark_min_time=0.3 2>/dev/null |
    awk -F, 'NR > 1 && $1 !~ /_(mean|median|stddev|cv)"?$/ {
      gsub(/"/, "", $1); t = $4; u = $5
      if (u == "us") t *= 1e3; else if (u == "ms") t *= 1e6; else if (u == "s") t *= 1e9
      print $1, t }'
}
results=$(mktemp)
trap 'rm -f "$results"' EXIT
for ((r = 0; r < rounds; ++r)); do
  cpu_times "$old" | sed 's/^/old /' >>"$results"
  cpu_times "$new" | sed 's/^/new /' >>"$results"
done
echo "CPU time per iteration, median of $rounds alternating rounds ($sha vs current tree):"
awk '
  { v[$1 " " $2] = v[$1 " " $2] " " $3; names[$2] = 1 }
  function median(list,   a, n, i, j, t) {
    n = split(list, a, " ")
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  END {
    for (name in names) {
      o = median(v["old " name]); n = median(v["new " name])
      printf "%-40s old %12.0f ns  new %12.0f ns  ratio %.3f\n", name, o, n, n / o
    }
  }' "$results" | sort

if [ "${KORVANA_CALLGRIND:-0}" = 1 ]; then
  count() {  # count BINARY: instructions per iteration inside the benchmarks
    local out iterations
    out=$(mktemp)
    iterations=$(valgrind --tool=callgrind --callgrind-out-file="$out" \
      --toggle-collect="*${filter}*" "$1" --benchmark_filter="$filter" \
      --benchmark_min_time=0 --benchmark_format=csv 2>/dev/null |
      awk -F, 'NR > 1 { n += $2 } END { print n }')
    awk -v n="$iterations" '/^summary:/ { printf "%.0f", $2 / n }' "$out"
    rm -f "$out"
  }
  o=$(count "$old")
  n=$(count "$new")
  echo "instructions per iteration under callgrind: old $o new $n ratio" \
    "$(awk -v o="$o" -v n="$n" 'BEGIN { printf "%.3f", n / o }')"
fi
