#!/usr/bin/env bash
# Builds the Windows program and starts Korvana under Wine. With no display,
# it starts a virtual one; it prints the tray tip once Korvana has computed
# it, so one sees it run; press Ctrl-C to stop.
#
# The program's folder and the Wine prefix are kept between starts (in
# build/start/, or in the folder KORVANA_START_DIR names), so the city and
# options chosen at the first start are still there at the next. Each start
# puts the freshly built program, the city list and the manual there; the
# settings, reports and recordings of one's own stay.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
bash scripts/build.sh win64
keep=${KORVANA_START_DIR:-$root/build/start}
mkdir -p "$keep/app"
keep=$(cd "$keep" && pwd)
app="$keep/app"
. tests/win/wine_env.sh
headless=0
if [ -z "${DISPLAY:-}" ]; then headless=1; fi
wine_env_start "$keep/prefix"
trap 'wine_env_stop' EXIT
cp build/win64/src/korvana.exe build/win64/src/korvana-cli.exe "$app/"
cp data/korvana.csv data/korvana.rtf data/korvana.html "$app/"
for sound in data/sounds/*.wav; do
  [ -e "$app/$(basename "$sound")" ] || cp "$sound" "$app/"
done
echo "Korvana's folder: $app (settings: $app/korvana.ini)"
cd "$app"
wine korvana.exe &
program=$!
probe=("$root/build/win64/tests/korvana-probe.exe")
# The title is "Korvana" until the first full check writes the tip into it.
tip=""
for _ in $(seq 1 60); do
  tip=$(wine "${probe[@]}" title Korvana 2>/dev/null | tr -d '\r') || true
  [[ "$tip" == "Time remained to "* ]] && break
  sleep 0.5
done
if [[ "$tip" == "Time remained to "* ]]; then
  echo "Korvana is running. Tray tip: \"$tip\""
else
  echo "Korvana is running (its tip was not written within 30 s)."
fi
if [ "$headless" -eq 1 ]; then
  echo "No display was set: it runs on the virtual display $DISPLAY. Ctrl-C stops it."
fi
wait "$program"
