#!/usr/bin/env python3
"""Checks korvana-cli's calendar export against a real iCalendar parser
(Debian's python3-icalendar) and against `korvana-cli times`, day by day.

    check_calendar_export.py KORVANA_CLI

Berlin with the system's daylight-saving rules (TZ=Europe/Berlin), the year
2024: a leap February and both daylight-saving changes lie in the range.
Prints one line per check and exits non-zero when any fails.
"""

import csv
import io
import os
import subprocess
import sys
import tempfile
from datetime import date, datetime, timedelta, timezone
from zoneinfo import ZoneInfo

import icalendar

CLI = sys.argv[1]
ZONE = "Europe/Berlin"
# The kinds the iCalendar file carries and the `times` line each one equals.
KINDS = {"fajr": "FAJR", "sunrise": "SUNRISE", "zuhr": "ZUHR", "asr": "ASR-I",
         "maghrib": "MAGHRIB", "isha": "ISHA"}
PLACE = "52.52N-13.40E@korvana.org"

failures = []


def check(name, ok, detail=""):
    print(("ok    " if ok else "FAIL  ") + name + ("" if ok else ": " + detail))
    if not ok:
        failures.append(name)


def cli(*args):
    env = dict(os.environ, TZ=ZONE)
    done = subprocess.run([CLI, *args], capture_output=True, env=env)
    if done.returncode != 0:
        raise RuntimeError(f"{args}: exit {done.returncode}: {done.stderr!r}")
    return done.stdout.decode("utf-8")


def timetable(ini, day):
    """The ten timings of `day` as korvana-cli times prints them: name -> HH:MM."""
    rows = {}
    for line in cli("times", "--ini", ini, "--date", day.isoformat()).splitlines():
        name, clock = line.split()
        rows[name] = clock
    return rows


def holy_day(day):
    lines = cli("hijri", "--date", day.isoformat()).splitlines()
    return lines[1].strip() if len(lines) > 1 else ""


def export(ini, kind, out, *extra):
    cli("export", kind, "--ini", ini, "--out", out, *extra)
    with open(out, "rb") as f:
        return f.read()


def raw_lines_ok(data):
    """CR LF line ends, physical lines of at most 75 octets, UTF-8."""
    try:
        data.decode("utf-8")
    except UnicodeDecodeError as e:
        return False, str(e)
    if not data.endswith(b"\r\n"):
        return False, "no CR LF at the end"
    for line in data[:-2].split(b"\r\n"):
        if b"\n" in line or b"\r" in line:
            return False, f"bare line break in {line!r}"
        if len(line) > 75:
            return False, f"{len(line)} octets: {line!r}"
    return True, ""


def events(data):
    calendar = icalendar.Calendar.from_ical(data)
    return [c for c in calendar.walk() if c.name == "VEVENT"]


def main():
    work = tempfile.mkdtemp(prefix="korvana-calendar-")
    ini = os.path.join(work, "korvana.ini")
    with open(ini, "wb") as f:
        f.write(b"[Calculation Parameters]\r\nLatitude=5252\r\nLongitude=1340\r\n"
                b"Time Zone=60\r\nWindows DLS=1\r\nCity Name=Berlin\r\n"
                b"Country Name=Germany\r\n")

    first = export(ini, "ics", os.path.join(work, "a.ics"), "--date", "2024-01")
    ok, detail = raw_lines_ok(first)
    check("iCalendar lines: CR LF, folded at 75 octets, UTF-8", ok, detail)
    found = events(first)
    check("parses: 366 days of six timings plus holy days",
          len([e for e in found if "holyday" not in str(e["UID"])]) == 366 * 6,
          f"{len(found)} events")

    by_day = {}
    for e in found:
        uid = str(e["UID"])
        stamp, kind, rest = uid.split("-", 2)
        check_uid = rest == PLACE
        if not check_uid:
            check("UID names the place", False, uid)
        day = date(int(stamp[:4]), int(stamp[4:6]), int(stamp[6:8]))
        by_day.setdefault(day, {})[kind] = e

    zone = ZoneInfo(ZONE)
    mismatches = []
    holy_mismatches = []
    offsets = {}
    for day in sorted(by_day):
        table = timetable(ini, day)
        for kind, name in KINDS.items():
            event = by_day[day].get(kind)
            if event is None:
                mismatches.append(f"{day} {kind}: no event")
                continue
            start = event.decoded("DTSTART")
            if start.tzinfo is None or start.utcoffset() != timedelta(0):
                mismatches.append(f"{day} {kind}: not in UTC: {start}")
                continue
            local = start.astimezone(zone)
            offsets.setdefault(day, local.utcoffset())
            if local.date() != day or local.strftime("%H:%M") != table[name]:
                mismatches.append(f"{day} {kind}: {local:%Y-%m-%d %H:%M}, times says {table[name]}")
            if str(event["SUMMARY"]) != name:
                mismatches.append(f"{day} {kind}: summary {event['SUMMARY']}")
            # Ten minutes long unless the settings say otherwise.
            if event.get("DURATION") is None or event.decoded("DURATION") != timedelta(minutes=10):
                mismatches.append(f"{day} {kind}: duration {event.get('DURATION')}")
        expected = holy_day(day)
        event = by_day[day].get("holyday")
        got = str(event["SUMMARY"]) if event is not None else ""
        if got != expected:
            holy_mismatches.append(f"{day}: '{got}', hijri says '{expected}'")
        elif event is not None:
            start, end = event.decoded("DTSTART"), event.decoded("DTEND")
            if start != day or end != day + timedelta(days=1):
                holy_mismatches.append(f"{day}: all-day event {start} .. {end}")
    check("every timing event equals `korvana-cli times` for its day",
          not mismatches, "; ".join(mismatches[:5]))
    check("every holy day is an all-day event named as `korvana-cli hijri` names it",
          not holy_mismatches, "; ".join(holy_mismatches[:5]))
    check("a holy day lies in the range", any("holyday" in k for d in by_day.values() for k in d))
    check("daylight saving begins inside the range (30 -> 31 March)",
          offsets.get(date(2024, 3, 30)) == timedelta(hours=1)
          and offsets.get(date(2024, 3, 31)) == timedelta(hours=2),
          f"{offsets.get(date(2024, 3, 30))} {offsets.get(date(2024, 3, 31))}")
    check("daylight saving ends inside the range (26 -> 27 October)",
          offsets.get(date(2024, 10, 26)) == timedelta(hours=2)
          and offsets.get(date(2024, 10, 27)) == timedelta(hours=1))
    check("the leap day has its events", len(by_day.get(date(2024, 2, 29), {})) >= 6)

    second = export(ini, "ics", os.path.join(work, "b.ics"), "--date", "2024-01")
    uids = lambda data: sorted(str(e["UID"]) for e in events(data))
    check("UIDs are the same in a second export", uids(first) == uids(second))
    check("UIDs are unique", len(set(uids(first))) == len(uids(first)))

    february = events(export(ini, "ics", os.path.join(work, "feb.ics"),
                             "--date", "2023-02", "--months", "1"))
    days = {str(e["UID"])[:8] for e in february}
    check("a common February has 28 days", len(days) == 28 and "20230228" in days, str(len(days)))

    table_csv = export(ini, "csv", os.path.join(work, "a.csv"), "--date", "2024-02",
                       "--months", "2")
    rows = list(csv.reader(io.StringIO(table_csv.decode("utf-8"), newline="")))
    header = ["DATE", "FAJR", "SUNRISE", "ISHRAQ", "MID-DAY", "ZUHR", "ASR-I", "ASR-II",
              "FADING", "MAGHRIB", "ISHA", "HOLY DAY"]
    check("CSV header row", rows[0] == header, str(rows[0]))
    check("CSV: CR LF line ends", table_csv.count(b"\r\n") == len(rows)
          and b"\n" not in table_csv.replace(b"\r\n", b""))
    check("CSV: one row per day, 29 + 31", len(rows) == 1 + 29 + 31, str(len(rows)))
    wrong = []
    for row in rows[1:]:
        day = date.fromisoformat(row[0])
        table = timetable(ini, day)
        if row[1:11] != [table[name] for name in header[1:11]]:
            wrong.append(row[0])
        if row[11] != holy_day(day):
            wrong.append(row[0] + " holy day")
    check("CSV rows equal `korvana-cli times` and the holy days", not wrong, " ".join(wrong[:5]))

    print(f"calendar export: {len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
