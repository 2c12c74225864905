#!/usr/bin/env bash
# Writes tests/data/solver_timings.txt: the timings of the solver of a named
# commit over the grid of tests/solver_grid.h, as one digest per place, so
# the solver of the current tree can be held to them minute for minute.
#   make_solver_timings.sh [COMMIT]      (default 4b4653b)
# The commit's engine is taken with git archive into a temporary folder and
# built with the generator tools/solver_timings/write_table.cpp; add
# TRIPLET=x86_64-w64-mingw32 to build it for Windows and run it under Wine
# (WINE=wine), which must write the same table.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
commit=${1:-4b4653b}
sha=$(git -C "$root" rev-parse --short "$commit")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git -C "$root" archive "$sha" src/engine | tar -x -C "$work"
cxx=${TRIPLET:+$TRIPLET-}g++
exe=$work/write_table${TRIPLET:+.exe}
"$cxx" -std=c++20 -O2 -ffp-contract=off -fno-fast-math -I "$work/src" -I "$root/tests" \
  ${TRIPLET:+-static} -o "$exe" "$root/tools/solver_timings/write_table.cpp" "$work"/src/engine/*.cpp
out=$root/tests/data/solver_timings.txt
{
  echo "# Timings of the solver of commit $sha over the grid of tests/solver_grid.h,"
  echo "# written by tools/make_solver_timings.sh: latitude, longitude, FNV-1a digest."
  if [ -n "${TRIPLET:-}" ]; then ${WINE:-wine} "$exe" | tr -d '\r'; else "$exe"; fi
} >"${OUT:-$out}"
echo "wrote ${OUT:-$out}"
