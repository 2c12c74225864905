#!/usr/bin/env python3
"""Checks korvana-cli's calendar export against a real iCalendar parser
(Debian's python3-icalendar) and against `korvana-cli times`, day by day.

    check_calendar_export.py KORVANA_CLI

Berlin with the system's daylight-saving rules (TZ=Europe/Berlin), the year
2024: a leap February and both daylight-saving changes lie in the range.
Then a second export after the settings changed (the place moved by a
hundredth of a degree, another Hijri calendar and adjustment, another mode),
made two minutes later (faketime), is imported over the first into one
store as calendar programs keep one: the events are replaced, none is added
twice and none of the old dates is left behind.
Prints one line per check and exits non-zero when any fails.
"""

import csv
import io
import os
import shutil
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
# The calendar's identity: FNV-1a (32 bits) of the place's names as UTF-8.
def identity(names):
    h = 2166136261
    for byte in names.encode("utf-8"):
        h = ((h ^ byte) * 16777619) & 0xFFFFFFFF
    return f"{h:08x}@korvana.org"


PLACE = identity("Berlin / Germany")

failures = []


def check(name, ok, detail=""):
    print(("ok    " if ok else "FAIL  ") + name + ("" if ok else ": " + detail))
    if not ok:
        failures.append(name)


def cli(*args, later=False):
    env = dict(os.environ, TZ=ZONE)
    # Two minutes on the clock for the export that must be the newer one.
    command = ["faketime", "-f", "+2m", CLI, *args] if later else [CLI, *args]
    done = subprocess.run(command, capture_output=True, env=env)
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


def export(ini, kind, out, *extra, later=False):
    cli("export", kind, "--ini", ini, "--out", out, *extra, later=later)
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


def import_into(store, data):
    """Imports a file into a store of events by UID as calendar programs do
    (RFC 5546): an event replaces the one of its UID when its SEQUENCE is
    higher, or equal with a later DTSTAMP."""
    for e in events(data):
        uid = str(e["UID"])
        rank = (int(e.get("SEQUENCE", 0)), e.decoded("DTSTAMP"))
        if uid not in store or rank > store[uid][0]:
            store[uid] = (rank, e)


def reimport_replaces(work, ini):
    """Two exports for one calendar, the second after a change of every
    setting that moves events, imported in turn into one store."""
    moved = os.path.join(work, "moved.ini")
    with open(moved, "wb") as f:
        f.write(b"[Calculation Parameters]\r\nLatitude=5253\r\nLongitude=1339\r\n"
                b"Time Zone=60\r\nWindows DLS=1\r\nCity Name=Berlin\r\n"
                b"Country Name=Germany\r\nCalc. Mode=2\r\n"
                b"[Options]\r\nHijri Calendar=Umm al-Qura\r\nHijri Adjustment=1\r\n"
                b"Use Asr-II=Yes\r\n")
    first = export(ini, "ics", os.path.join(work, "before.ics"), "--date", "2024-01")
    second = export(moved, "ics", os.path.join(work, "after.ics"), "--date", "2024-01",
                    later=True)
    store = {}
    import_into(store, first)
    import_into(store, second)
    newer = {str(e["UID"]): e for e in events(second)}
    older = {str(e["UID"]): e for e in events(first)}
    check("re-import: the store holds as many events as the newer file",
          len(store) == len(newer), f"{len(store)} held, {len(newer)} in the newer file")
    stale = [uid for uid, (_, e) in store.items()
             if uid not in newer or e.to_ical() != newer[uid].to_ical()]
    check("re-import: every event held is the newer file's", not stale, " ".join(stale[:5]))
    replaced = [uid for uid in newer if "holyday" in uid and uid in older
                and str(newer[uid]["SUMMARY"]) != str(older[uid]["SUMMARY"])]
    check("re-import: holy days of the old dates were replaced", bool(replaced))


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
    cancelled = []  # days whose holy day another Hijri calendar has
    for e in found:
        uid = str(e["UID"])
        stamp, kind, rest = uid.split("-", 2)
        check_uid = rest == PLACE
        if not check_uid:
            check("UID names the calendar", False, uid)
        day = date(int(stamp[:4]), int(stamp[4:6]), int(stamp[6:8]))
        if kind == "holyday" and str(e.get("STATUS", "")) == "CANCELLED":
            cancelled.append(day)
            continue
        by_day.setdefault(day, {})[kind] = e

    zone = ZoneInfo(ZONE)
    mismatches = []
    held = set()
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
            # A timing the sun does not reach that day is named as held.
            if str(event["SUMMARY"]) not in (name, name + " (held)"):
                mismatches.append(f"{day} {kind}: summary {event['SUMMARY']}")
            elif str(event["SUMMARY"]) != name:
                held.add((day.month, kind))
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
    check("days whose holy day another calendar has are cancelled, not holy days",
          bool(cancelled) and not any(holy_day(day) for day in cancelled[:5]))
    # At 52.5 N the sun stays above -18 degrees (FAJR, mode 4) near midsummer
    # (lowest -14 in June) and goes far below it in winter (-61).
    check("FAJR is held in June and not in December",
          (6, "fajr") in held and (12, "fajr") not in held, str(sorted(held)))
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
              "FADING", "MAGHRIB", "ISHA", "HOLY DAY", "HELD"]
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
        if row[12] != "":
            wrong.append(row[0] + " held: " + row[12])
    check("CSV rows equal `korvana-cli times` and the holy days", not wrong, " ".join(wrong[:5]))

    if shutil.which("faketime"):
        reimport_replaces(work, ini)
    else:
        check("faketime is installed (Debian package faketime)", False)

    print(f"calendar export: {len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
