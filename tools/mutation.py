#!/usr/bin/env python3
"""Mutation testing for Korvana's portable core.

Plants one fault at a time into a source file (a changed operator, constant,
sign, function or returned boolean; never inside a comment, a string or a
preprocessor line), rebuilds only the unit tests, runs them with a time limit
and records whether the tests caught the fault, let it pass (survived) or
whether it did not compile. The file is restored after every mutant, also on
Ctrl-C or a failed build.

    nice -n 19 python3 tools/mutation.py --seed 15 --sites 30 src/engine/moon.cpp

Sampling is repeatable: the sites of a file are drawn with a generator seeded
by the seed and the file's path, so one file's sample does not depend on the
others on the command line (it does depend on the file's text).

The build folder (default build/mutation) is configured once:

    cmake -S . -B build/mutation -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVANA_BENCH=OFF

Caught mutants stop at the first failing test (--gtest_fail_fast). With
--quick, a file's tests named in QUICK_FILTERS run first and only mutants
they let through run the whole suite, so every survivor is confirmed against
the whole suite either way.

Mutants judged equivalent (no observable change) are listed in
tools/mutation_equivalent.txt, one per line as "path | mutated line" (the
mutated line with its spaces trimmed); they are counted apart and left out
of the score.
"""

import argparse
import os
import random
import re
import signal
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EQUIVALENT_LIST = os.path.join(ROOT, "tools", "mutation_equivalent.txt")

# Tests that exercise a file, tried first with --quick (a speed-up only).
QUICK_FILTERS = {
    "src/engine/sun.cpp": "Sun.*:PrayerTimes.*:CliAstro*",
    "src/engine/moon.cpp": "Moon.*:Picture.*:CliAstro*:Angles.*:Trajectories.*",
    "src/engine/prayer_times.cpp": "PrayerTimes.*:Sun.*:CliAstro*",
    "src/engine/hijri.cpp": "Hijri.*:CliHijri.*:CliAstroHijri.*:HolyDaysReport.*",
    "src/engine/umm_al_qura.cpp": "Hijri.*:CliHijri.*:CliAstroHijri.*:HolyDaysReport.*",
    "src/engine/geomagnetic.cpp": "Geomagnetic.*:Angles.*",
    "src/engine/astro_state.cpp": "Calendar.*:Setters.*:PrayerTimes.*",
    "src/graphics/graphs.cpp": "Angles.*:Trajectories.*:AnnualGraph.*:GraphicsCli.*",
    "src/graphics/picture.cpp": "Picture.*:*Wallpaper*:GraphicsCli.*",
    "src/graphics/world_map.cpp": "WorldMap.*:GraphicsCli.*",
    "src/settings/ini_file.cpp": "IniFile.*:Schema.*:CliSettings.*:*NowCommandIni*",
    "src/settings/schema.cpp": "Schema.*:IniFile.*:CliSettings.*",
    "src/settings/ini_text.cpp": "IniText.*:IniFile.*:Schema.*:CliSettings.*:*NowCommandIni*",
    "src/settings/city_list.cpp": "CityList.*:ShippedCityList.*",
    "src/settings/decimal_text.cpp": "DecimalText.*:CityList.*:Schema.*",
    "src/convert/mp3_to_wav.cpp": "Mp3*:WavHeader.*",
    "src/reports/timetable_report.cpp": "TimetableReport.*:CliReport.*",
    "src/reports/holy_days_report.cpp": "HolyDaysReport.*:CliReport.*",
    "src/dialogs/calc_params_dialog.cpp": "CalcParams*",
    "src/dialogs/options_dialog.cpp": "Options*",
    "src/shell/scheduler.cpp": "SchedulerTest.*:*Scheduler*:FormatTip*:*Progress*:*FajrRule*:*Reminder*",
    "src/shell/alerts.cpp": "AlertsTest.*:*Alert*:*Announce*:*Reminder*:SupplicationText.*",
    "src/nettime/time_protocol.cpp": "TimeProtocol.*:NtpPacket.*:NetTimeCommand.*",
    "src/nettime/ntp_packet.cpp": "NtpPacket.*:TimeProtocol.*:ClockCorrection.*",
    "src/nettime/clock_correction.cpp": "ClockCorrection.*:NetTimeCommand.*",
    "src/nettime/time_server_settings.cpp": "TimeServerSettings.*:ClockCorrection.*:NetTimeCommand.*",
    "src/shell/clock_check_report.cpp": "ClockCheckReport.*",
    "src/graphics/raster_canvas.cpp": "RasterCanvas.*:GraphicsDigits.*:Picture.*:WorldMap.*",
    "src/graphics/bmp_file.cpp": "BmpFile.*:*Wallpaper*:GraphicsCli.*",
    "src/graphics/wallpaper.cpp": "*Wallpaper*:GraphicsCli.*",
    "src/reports/calendar_export.cpp": "CalendarExport.*:CliExport.*",
    "src/reports/icalendar_export.cpp": "CalendarExport.*:CliExport.*",
    "src/reports/calendar_csv.cpp": "CalendarExport.*:CliExport.*",
    "src/settings/text_encoding.cpp": "TextEncoding.*:TimetableReport.*:CalendarExport.*",
    "src/dialogs/tally_dialog.cpp": "Tally.*",
    "src/dialogs/timing_dialog.cpp": "TimingDialog.*:TimingRows.*",
    "src/dialogs/timing_rows.cpp": "TimingRows.*:TimingDialog.*",
    "src/dialogs/dialog_text.cpp": "DialogText.*:CalcParams*:Options*:Tally.*",
}

# --- masking: comments, strings and preprocessor lines become blanks --------


def masked(text):
    """The text with comments, string and character literals and
    preprocessor lines blanked out (positions kept), so no mutant lands
    there."""
    out = list(text)
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c in " \t":
            i += 1
            continue
        if line_start and c == "#":
            j = i
            while j < n and text[j] != "\n":
                # A preprocessor line continues after a backslash.
                if text[j] == "\\" and j + 1 < n and text[j + 1] == "\n":
                    j += 2
                    continue
                j += 1
            for k in range(i, j):
                if out[k] != "\n":
                    out[k] = " "
            i = j
            continue
        line_start = c == "\n"
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            for k in range(i, j):
                out[k] = " "
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            for k in range(i, j):
                if out[k] != "\n":
                    out[k] = " "
            i = j
        elif c == "R" and text.startswith('R"', i):
            delim_end = text.find("(", i)
            delim = text[i + 2:delim_end]
            j = text.find(")" + delim + '"', delim_end)
            j = n if j < 0 else j + len(delim) + 2
            for k in range(i, j):
                if out[k] != "\n":
                    out[k] = " "
            i = j
        elif c in "\"'":
            # A digit separator (1'000) is no character literal.
            if c == "'" and i > 0 and text[i - 1].isalnum():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            for k in range(i, min(j + 1, n)):
                out[k] = " "
            i = j + 1
        else:
            i += 1
    return "".join(out)


# --- the mutation operators --------------------------------------------------

SWAPS = [
    # (kind, pattern on the masked text, replacement of group "op")
    ("relational", r"(?<=\s)(?P<op><=)(?=\s)", "<"),
    ("relational", r"(?<=\s)(?P<op>>=)(?=\s)", ">"),
    ("relational", r"(?<=\s)(?P<op><)(?=\s)", "<="),
    ("relational", r"(?<=\s)(?P<op>>)(?=\s)", ">="),
    ("relational", r"(?<=\s)(?P<op>==)(?=\s)", "!="),
    ("relational", r"(?<=\s)(?P<op>!=)(?=\s)", "=="),
    ("boolean", r"(?<=\s)(?P<op>&&)(?=\s)", "||"),
    ("boolean", r"(?<=\s)(?P<op>\|\|)(?=\s)", "&&"),
    ("boolean", r"(?P<op>!)(?=[A-Za-z_(])", ""),
    ("arithmetic", r"(?<=\s)(?P<op>\+)(?=\s)", "-"),
    ("arithmetic", r"(?<=\s)(?P<op>-)(?=\s)", "+"),
    ("arithmetic", r"(?<=\s)(?P<op>\*)(?=\s)", "/"),
    ("arithmetic", r"(?<=\s)(?P<op>/)(?=\s)", "*"),
    ("arithmetic", r"(?<=\s)(?P<op>%)(?=\s)", "*"),
    ("arithmetic", r"(?<=\s)(?P<op>\+=)(?=\s)", "-="),
    ("arithmetic", r"(?<=\s)(?P<op>-=)(?=\s)", "+="),
    ("arithmetic", r"(?<=\s)(?P<op>\*=)(?=\s)", "/="),
    ("arithmetic", r"(?<=\s)(?P<op>/=)(?=\s)", "*="),
    ("arithmetic", r"(?P<op>\+\+)", "--"),
    ("arithmetic", r"(?<![-\w)\]])(?P<op>--)(?=\w)", "++"),
    ("arithmetic", r"(?<=\w)(?P<op>--)(?![\w-])", "++"),
    # A unary minus: after an opening bracket, a comma, an operator or return.
    ("sign", r"(?:(?<=[(\[,=?:])|(?<=[-+*/<>=] )|(?<=return ))(?P<op>-)(?=[\w(.])", ""),
    ("function", r"\b(?P<op>sin)(?=\()", "cos"),
    ("function", r"\b(?P<op>cos)(?=\()", "sin"),
    ("function", r"\b(?P<op>asin)(?=\()", "acos"),
    ("function", r"\b(?P<op>acos)(?=\()", "asin"),
    ("function", r"\b(?P<op>floor)(?=\()", "ceil"),
    ("function", r"\b(?P<op>ceil)(?=\()", "floor"),
    ("function", r"\b(?P<op>round)(?=\()", "floor"),
    ("function", r"\b(?P<op>lround)(?=\()", "lrint"),
    ("function", r"\b(?P<op>min)(?=\()", "max"),
    ("function", r"\b(?P<op>max)(?=\()", "min"),
    ("return", r"\breturn (?P<op>true)\b", "false"),
    ("return", r"\breturn (?P<op>false)\b", "true"),
]

NUMBER = re.compile(
    r"(?<![\w.])(?P<op>(?:\d+\.\d*|\.\d+|\d+)(?:[eE][-+]?\d+)?|0[xX][0-9a-fA-F]+)"
    r"(?P<suffix>[uUlLfF]*)(?![\w.])")


def constant_replacement(literal):
    """An integer grows by one (1 becomes 0); a real by one unit of its last
    written digit, so 0.5 becomes 0.6 and 18.0 becomes 18.1."""
    if literal.lower().startswith("0x"):
        return hex(int(literal, 16) + 1)
    if re.fullmatch(r"\d+", literal):
        value = int(literal)
        return "0" if value == 1 else str(value + 1)
    mantissa, _, exponent = literal.lower().partition("e")
    if "." not in mantissa:
        mantissa += "."
    whole, frac = mantissa.split(".")
    digits = (whole or "0") + frac
    bumped = str(int(digits) + 1).rjust(len(digits), "0")
    if frac:
        new = bumped[:-len(frac)] + "." + bumped[-len(frac):]
    else:
        new = bumped + ".0"
    if new.startswith("."):
        new = "0" + new
    return new + ("e" + exponent if exponent else "")


class Site:
    def __init__(self, path, offset, length, replacement, kind, text):
        self.path = path
        self.offset = offset
        self.length = length
        self.replacement = replacement
        self.kind = kind
        self.line = text.count("\n", 0, offset) + 1
        self.original_line = line_of(text, offset)
        self.mutated_line = line_of(self.apply(text), offset)

    def apply(self, text):
        return text[:self.offset] + self.replacement + text[self.offset + self.length:]

    def key(self):
        return "%s | %s" % (self.path, self.mutated_line.strip())


def line_of(text, offset):
    start = text.rfind("\n", 0, offset) + 1
    end = text.find("\n", offset)
    return text[start:end if end >= 0 else len(text)]


def sites_of(path, text):
    mask = masked(text)
    found = {}
    for kind, pattern, replacement in SWAPS:
        for m in re.finditer(pattern, mask):
            found[(m.start("op"), kind)] = Site(path, m.start("op"), len(m.group("op")),
                                                replacement, kind, text)
    for m in NUMBER.finditer(mask):
        literal = m.group("op")
        found[(m.start("op"), "constant")] = Site(path, m.start("op"), len(literal),
                                                  constant_replacement(literal), "constant", text)
    # Lines that only declare things the build checks anyway.
    skip = re.compile(r"^\s*(static_assert|namespace|using|template)\b")
    return [s for _, s in sorted(found.items()) if not skip.match(s.original_line)]


# --- building and testing ---------------------------------------------------


def run(cmd, timeout):
    try:
        proc = subprocess.run(cmd, cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=timeout)
        return proc.returncode, proc.stdout.decode(errors="replace")
    except subprocess.TimeoutExpired:
        return None, "timed out"


def build(build_dir, timeout):
    code, out = run(["cmake", "--build", build_dir, "--target", "korvana_tests"], timeout)
    return code == 0, out


def tests_pass(build_dir, timeout, gtest_filter=None):
    cmd = [os.path.join(build_dir, "tests", "korvana_tests"), "--gtest_fail_fast",
           "--gtest_brief=1"]
    if gtest_filter:
        cmd.append("--gtest_filter=" + gtest_filter)
    code, out = run(cmd, timeout)
    return code == 0, out


def first_failure(out):
    """The name of the test that failed first, or why the run ended."""
    m = re.search(r"^\[  FAILED  \] (\S+)", out, re.M)
    if m:
        return m.group(1)
    return "timed out" if out == "timed out" else "crashed"


def git_clean(path):
    return subprocess.run(["git", "diff", "--quiet", "HEAD", "--", path], cwd=ROOT).returncode == 0


def load_equivalent():
    if not os.path.exists(EQUIVALENT_LIST):
        return set()
    with open(EQUIVALENT_LIST) as f:
        return {line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")}


def choose(sites, path, args):
    """The sites of a file to plant: a sample drawn with the seed, or with
    --lines every site on those lines."""
    if args.lines:
        wanted = {int(n) for n in args.lines.split(",")}
        return [s for s in sites if s.line in wanted]
    if args.keys is not None:
        return [s for s in sites if s.key() in args.keys]
    rng = random.Random("%d:%s" % (args.seed, path))
    chosen = sites if args.sites <= 0 or args.sites >= len(sites) else rng.sample(sites, args.sites)
    return sorted(chosen, key=lambda s: (s.offset, s.kind))


def mutate_file(path, args, equivalent, log):
    full = os.path.join(ROOT, path)
    with open(full, "rb") as f:
        original = f.read()
    text = original.decode()
    sites = sites_of(path, text)
    chosen = choose(sites, path, args)
    quick = QUICK_FILTERS.get(path) if args.quick else None
    results = []
    try:
        for number, site in enumerate(chosen, 1):
            with open(full, "wb") as f:
                f.write(site.apply(text).encode())
            started = time.time()
            built, _ = build(args.build, args.build_timeout)
            failed_test = ""
            if not built:
                verdict = "no-compile"
            else:
                passed, out = tests_pass(args.build, args.timeout, quick) if quick else (True, "")
                if passed:
                    passed, out = tests_pass(args.build, args.timeout)
                if not passed:
                    verdict = "caught"
                    failed_test = first_failure(out)
                elif site.key() in equivalent:
                    verdict = "equivalent"
                else:
                    verdict = "survived"
            results.append((site, verdict))
            log("%s %3d/%d line %4d %-10s %-10s %5.1fs  %s%s" % (
                path, number, len(chosen), site.line, site.kind, verdict,
                time.time() - started, site.mutated_line.strip(),
                "  [" + failed_test + "]" if failed_test else ""))
    finally:
        with open(full, "wb") as f:
            f.write(original)
    return len(sites), results


def report(table, out):
    out.write("| File | Sites | Planted | Did not compile | Caught | Equivalent | Survived | Score |\n")
    out.write("|---|---:|---:|---:|---:|---:|---:|---:|\n")
    for path, total, results in table:
        counts = {v: sum(1 for _, r in results if r == v)
                  for v in ("no-compile", "caught", "equivalent", "survived")}
        judged = counts["caught"] + counts["survived"]
        score = "%.0f %%" % (100.0 * counts["caught"] / judged) if judged else "-"
        out.write("| %s | %d | %d | %d | %d | %d | %d | %s |\n" % (
            path, total, len(results), counts["no-compile"], counts["caught"],
            counts["equivalent"], counts["survived"], score))
    survivors = [(p, s) for p, _, results in table for s, r in results if r == "survived"]
    if survivors:
        out.write("\nSurvivors:\n\n")
        for path, site in survivors:
            out.write("- %s:%d (%s): `%s` -> `%s`\n" % (
                path, site.line, site.kind, site.original_line.strip(),
                site.mutated_line.strip()))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("files", nargs="+", help="source files, relative to the work tree")
    parser.add_argument("--seed", type=int, default=15)
    parser.add_argument("--sites", type=int, default=30, help="mutants per file (0: all sites)")
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "mutation"))
    parser.add_argument("--timeout", type=float, default=300, help="seconds per test run")
    parser.add_argument("--build-timeout", type=float, default=600)
    parser.add_argument("--quick", action="store_true",
                        help="try the file's own tests first (survivors still run everything)")
    parser.add_argument("--lines", help="plant every site on these lines (comma-separated) "
                        "instead of a sample; for one file at a time")
    parser.add_argument("--keys", help="plant exactly the mutants listed in this file, one per "
                        "line as \"path | mutated line\" (the form of the equivalent list); "
                        "the way to plant the survivors of a run again")
    parser.add_argument("--list", action="store_true", help="print the sampled sites and stop")
    parser.add_argument("--report", help="also write the table and survivors to this file")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    if args.keys is not None:
        with open(args.keys) as f:
            args.keys = {line.rstrip("\n") for line in f if line.strip()}

    # A TERM from outside restores the file just like Ctrl-C.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))

    def log(line):
        print(line, flush=True)

    if args.list:
        for path in args.files:
            with open(os.path.join(ROOT, path)) as f:
                text = f.read()
            sites = sites_of(path, text)
            for s in choose(sites, path, args):
                log("%s:%d %-10s %s" % (path, s.line, s.kind, s.mutated_line.strip()))
            log("%s: %d sites" % (path, len(sites)))
        return 0

    for path in args.files:
        if not git_clean(path):
            sys.exit("%s has changes not committed; commit or stash them first" % path)
    built, out = build(args.build, args.build_timeout)
    if not built:
        sys.exit("the unmodified tree does not build:\n" + out[-3000:])
    passed, out = tests_pass(args.build, args.timeout)
    if not passed:
        sys.exit("the unit tests fail on the unmodified tree (%s):\n%s" % (
            first_failure(out), out[-3000:]))

    equivalent = load_equivalent()
    table = []
    try:
        for path in args.files:
            total, results = mutate_file(path, args, equivalent, log)
            table.append((path, total, results))
    finally:
        build(args.build, args.build_timeout)  # leave the build matching the tree
    report(table, sys.stdout)
    if args.report:
        with open(args.report, "w") as f:
            f.write("seed %d, %d sites per file\n\n" % (args.seed, args.sites))
            report(table, f)
    return 0


if __name__ == "__main__":
    sys.exit(main())
