#!/usr/bin/env bash
# The catalogues po/*.po pass gettext's own validator with its format checks
# (placeholders of every c-format entry, the header), and the template
# po/korvana.pot holds exactly the texts the sources show today.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
status=0
for po in "$root"/po/*.po; do
  msgfmt --check --output-file=/dev/null "$po" || { echo "FAIL $(basename "$po")"; status=1; }
done
fresh=$(mktemp)
python3 "$root/tools/extract_texts.py" --pot "$fresh"
# The texts and their flags; where in the sources they stand may move.
texts() { grep -v 'Creation-Date\|Revision-Date' "$1" | grep -E '^(msgid|"|#,)'; }
if ! diff <(texts "$root/po/korvana.pot") <(texts "$fresh") >/dev/null; then
  echo "FAIL po/korvana.pot is not up to date: python3 tools/extract_texts.py --pot po/korvana.pot"
  status=1
fi
rm -f "$fresh"
[ "$status" -eq 0 ] && echo "catalogues: ok"
exit "$status"
