#!/usr/bin/env bash
# The calendar export of the console front end against a real iCalendar
# parser and the timetable (tests/reports/check_calendar_export.py).
#
#   tests/reports/calendar_export_test.sh KORVANA_CLI
#
# Needs the Debian packages python3 and python3-icalendar; the system's
# python3 is used, since the parser is installed for it.
set -u
cli=${1:?usage: $0 KORVANA_CLI}
python=/usr/bin/python3
[[ -x $python ]] || python=$(command -v python3)
if ! "$python" -c "import icalendar" 2>/dev/null; then
  echo "calendar_export_test: the iCalendar parser is missing (Debian package python3-icalendar)" >&2
  exit 1
fi
exec "$python" "$(dirname "$0")/check_calendar_export.py" "$cli"
