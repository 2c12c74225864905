#!/usr/bin/env python3
"""Collects every English text the tray program can show and writes the
gettext template po/korvana.pot (and, on request, empty catalogues).

Texts come from three places:
  * the menu and dialog templates in src/resources/*.rc (captions, menu
    items, control texts; the .rc files are Windows-1252);
  * every Tr("...") and TrMark("...") literal in src/ (adjacent literals
    joined, C escapes read);
  * the tables listed in TABLES below: texts the portable core keeps in
    arrays or constants because the console front end and the report files
    use them in English, and the tray program translates where it shows them.

Usage:
  extract_texts.py --pot po/korvana.pot          write the template
  extract_texts.py --cpp FILE                    write the texts as C string
                                                 literals, one a line (build step)
  extract_texts.py --init po tr ar ...           write po/LANG.po skeletons
                                                 (only those that do not exist)
Standard library only.
"""

import argparse
import datetime
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# (file, identifier): every string literal of the identifier's initializer.
TABLES = [
    ("src/engine/prayer_times.cpp", "TimingNames"),
    ("src/engine/astro_state.cpp", "kHijriMonthNames"),
    ("src/engine/astro_state.cpp", "kWeekdayNames"),
    ("src/engine/astro_state.cpp", "kMonthNames"),
    ("src/engine/hijri.cpp", "kHijriNewYear"),
    ("src/engine/hijri.cpp", "kAshura"),
    ("src/engine/hijri.cpp", "kMawlid"),
    ("src/engine/hijri.cpp", "kRaghaib"),
    ("src/engine/hijri.cpp", "kHolyMonths"),
    ("src/engine/hijri.cpp", "kMerac"),
    ("src/engine/hijri.cpp", "kNisfuShaaban"),
    ("src/engine/hijri.cpp", "kQadrSharani"),
    ("src/engine/hijri.cpp", "kRamadhanFirst"),
    ("src/engine/hijri.cpp", "kQadr27"),
    ("src/engine/hijri.cpp", "kEidAlFitr"),
    ("src/engine/hijri.cpp", "kArafa"),
    ("src/engine/hijri.cpp", "kEidAlAdha"),
    ("src/dialogs/timing_dialog.cpp", "WeekdayShortName"),
    ("src/dialogs/calc_params_dialog_win.cpp", "kTooltips"),
    ("src/dialogs/options_dialog_win.cpp", "kTooltips"),
    ("src/dialogs/tally_dialog_win.cpp", "kTooltips"),
    ("src/nettime/time_protocol.h", "kNetTimeCaption"),
    ("src/nettime/time_protocol.h", "kWinsockErrorText"),
    ("src/nettime/time_protocol.h", "kNoResponseText"),
    ("src/dialogs/calc_params_dialog_win.cpp", "kBetweenMinus30AndZero"),
    ("src/dialogs/calc_params_dialog_win.cpp", "kBetweenZeroAndPlus30"),
    ("src/dialogs/calc_params_dialog_win.cpp", "kSaveTip"),
    ("src/dialogs/options_dialog_win.cpp", "kDownloadQuestion"),
    ("src/dialogs/options_dialog_win.cpp", "kDownloadFailed"),
    ("src/dialogs/options_dialog_win.cpp", "kLoading"),
    ("src/convert/mp3_to_wav_win.cpp", "kOpenTitle"),
    ("src/convert/mp3_to_wav_win.cpp", "kSaveTitle"),
    ("src/convert/mp3_to_wav.h", "kSameFileText"),
    ("src/convert/mp3_to_wav.h", "kInvalidMp3Text"),
    ("src/convert/mp3_to_wav.h", "kTooShortText"),
    ("src/convert/mp3_to_wav.h", "kOpenInputCaption"),
    ("src/convert/mp3_to_wav.h", "kOpenOutputCaption"),
    ("src/convert/mp3_to_wav.h", "kIoErrorCaption"),
    ("src/convert/mp3_to_wav.h", "kCloseOutputCaption"),
    ("src/graphics/graphs.cpp", "needles"),
]

# Dialogs laid out as monospace tables: a translation keeps the text's width.
MONOSPACE_DIALOGS = {"VakitDlg"}

# The terms every catalogue keeps consistent, named by their English text.
GLOSSARY = [
    ("the ten timings", ["FAJR", "SUNRISE", "ISHRAQ", "MID-DAY", "ZUHR", "ASR-I", "ASR-II",
                         "FADING", "MAGHRIB", "ISHA", "SUNSET (MAGHRIB where a row names the sunset)"]),
    ("the Hijri months", ["Muharram", "Safar", "Rabiul-Awwal", "Rabiul-Akhir", "Jamadiul-Awwal",
                          "Jamadiul-Akhir", "Rajab", "Sha'aban", "Ramadhan", "Shawwal",
                          "Dhil-Q'adah", "Dhil-Hijja"]),
    ("the 18 holy days", ["Hijri New Year", "Day of Ashura", "Mawlid-al Nabi", "Lailatul-Raghaib",
                          "Start of Holy Months", "Lailatul-Me'rac", "Nisfu-Sha'aban",
                          "Lailatul-Qadr(Sharani)", "1. Day of Ramadhan", "Lailatul-Qadr (R.27)",
                          "1. Day of Eid-al-Fitr", "2. Day of Eid-al-Fitr",
                          "3. Day of Eid-al-Fitr", "A'rafa", "1. Day of Eid-al-Adha",
                          "2. Day of Eid-al-Adha", "3. Day of Eid-al-Adha",
                          "4. Day of Eid-al-Adha"]),
    ("other terms", ["adhan (the call to prayer)", "salawaat (the blessings recited before a prayer)",
                     "qibla (the direction of the Kaaba)"]),
]

LANGUAGES = {
    "tr": ("Turkish", "nplurals=2; plural=(n != 1);"),
    "ar": ("Arabic", "nplurals=6; plural=n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : "
                     "n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5;"),
    "ur": ("Urdu", "nplurals=2; plural=(n != 1);"),
    "fa": ("Persian", "nplurals=2; plural=(n > 1);"),
    "id": ("Indonesian", "nplurals=1; plural=0;"),
    "ms": ("Malay", "nplurals=1; plural=0;"),
    "fr": ("French", "nplurals=2; plural=(n > 1);"),
    "de": ("German", "nplurals=2; plural=(n != 1);"),
}

# A printf conversion: flags, width, precision, length, type.
FORMAT_RE = re.compile(r"%[-+ #0]*(?:\d+|\*)?(?:\.(?:\d+|\*))?(?:hh|h|ll|l|L|z|j|t|I64)?[diouxXeEfgGcsp%]")


def is_c_format(text):
    return any(m.group(0) != "%%" for m in FORMAT_RE.finditer(text))


def read_c_literal(src, pos, encoding_bytes=False):
    """Reads the literal starting after its opening quote; returns (text, end)."""
    out = bytearray()
    i = pos
    while i < len(src):
        c = src[i]
        if c == '"':
            return out, i + 1
        if c == "\\":
            n = src[i + 1]
            simple = {"n": b"\n", "t": b"\t", "r": b"\r", '"': b'"', "\\": b"\\", "'": b"'",
                      "a": b"\a", "0": None}
            if n in "01234567":
                j = i + 1
                digits = ""
                while j < len(src) and len(digits) < 3 and src[j] in "01234567":
                    digits += src[j]
                    j += 1
                out.append(int(digits, 8) & 0xFF)
                i = j
                continue
            if n == "x":
                j = i + 2
                digits = ""
                while j < len(src) and src[j] in "0123456789abcdefABCDEF":
                    digits += src[j]
                    j += 1
                out.append(int(digits, 16) & 0xFF)
                i = j
                continue
            out += simple.get(n) or n.encode("utf-8")
            i += 2
            continue
        out += c.encode("utf-8")
        i += 1
    raise ValueError("unterminated literal")


def literals_in(src, start, end):
    """Every string literal in src[start:end], adjacent literals joined:
    list of (bytes, offset)."""
    found = []
    i = start
    pending = None
    while i < end:
        c = src[i]
        if c == "/" and src.startswith("//", i):
            i = src.index("\n", i)
            continue
        if c == "/" and src.startswith("/*", i):
            i = src.index("*/", i) + 2
            continue
        if c == "'":
            i = src.index("'", i + 1 + (src[i + 1] == "\\")) + 1
            continue
        if c == '"':
            text, i = read_c_literal(src, i + 1)
            if pending is not None:
                pending = (pending[0] + text, pending[1])
            else:
                pending = (text, i)
            continue
        if not c.isspace() and pending is not None:
            found.append(pending)
            pending = None
        i += 1
    if pending is not None:
        found.append(pending)
    return found


def line_of(src, offset):
    return src.count("\n", 0, offset) + 1


class Catalogue:
    def __init__(self):
        self.entries = {}  # msgid -> [references, comments]
        self.order = []

    def add(self, text, reference, comment=None):
        if not text.strip() or not re.search(r"[A-Za-z]", text):
            return
        if text not in self.entries:
            self.entries[text] = [[], []]
            self.order.append(text)
        entry = self.entries[text]
        if reference not in entry[0]:
            entry[0].append(reference)
        if comment and comment not in entry[1]:
            entry[1].append(comment)


def relative(path):
    return os.path.relpath(path, ROOT).replace(os.sep, "/")


def extract_rc(path, cat):
    with open(path, "rb") as f:
        src = f.read().decode("cp1252")
    dialog = None
    for number, line in enumerate(src.splitlines(), 1):
        stripped = line.strip()
        if stripped.startswith("//") or stripped.startswith("#"):
            continue
        m = re.match(r"(\w+)\s+(DIALOG|DIALOGEX|MENU|MENUEX)\b", stripped)
        if m:
            dialog = m.group(1)
            continue
        m = re.match(r"(CAPTION|MENUITEM|POPUP|[A-Z]+TEXT|GROUPBOX|\w*PUSHBUTTON|\w*CHECKBOX|"
                     r"\w*RADIOBUTTON|CONTROL)\s+\"", stripped)
        if not m:
            continue
        start = stripped.index('"') + 1
        text = []
        i = start
        while True:
            c = stripped[i]
            if c == '"':
                if i + 1 < len(stripped) and stripped[i + 1] == '"':
                    text.append('"')
                    i += 2
                    continue
                break
            if c == "\\":
                n = stripped[i + 1]
                if n in "01234567":
                    j = i + 1
                    while j < len(stripped) and j < i + 4 and stripped[j] in "01234567":
                        j += 1
                    text.append(bytes([int(stripped[i + 1:j], 8)]).decode("cp1252"))
                    i = j
                    continue
                text.append({"n": "\n", "t": "\t", "\\": "\\", '"': '"'}.get(n, n))
                i += 2
                continue
            text.append(c)
            i += 1
        comment = "%s %s" % ("menu" if m.group(1) in ("MENUITEM", "POPUP") else "dialog", dialog)
        if dialog in MONOSPACE_DIALOGS and m.group(1) != "CAPTION":
            comment += " (a column of a monospace table: as many characters as the English text)"
        cat.add("".join(text), "%s:%d" % (relative(path), number), comment)


def extract_sources(cat):
    call_re = re.compile(r"\bTr(?:Mark)?\s*\(\s*\"")
    src_dir = os.path.join(ROOT, "src")
    for folder, _, files in sorted(os.walk(src_dir)):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                src = f.read()
            for m in call_re.finditer(src):
                text = joined_literal(src, m.end() - 1)
                cat.add(text.decode("utf-8"), "%s:%d" % (relative(path), line_of(src, m.start())))


def joined_literal(src, pos):
    """The literal whose opening quote is at `pos`, with the adjacent ones."""
    text = bytearray()
    while True:
        part, pos = read_c_literal(src, pos + 1)
        text += part
        m = re.compile(r"(?:\s|//[^\n]*\n|/\*.*?\*/)*", re.S).match(src, pos)
        pos = m.end()
        if pos >= len(src) or src[pos] != '"':
            return text


def first_literals(src, start):
    """Literals from `start` to the end of the statement or initializer."""
    i = start
    depth = 0
    while i < len(src):
        c = src[i]
        if c == '"':
            _, i = read_c_literal(src, i + 1)
            continue
        if c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
        elif c == ";" and depth <= 0:
            break
        i += 1
    return literals_in(src, start, i)


def extract_graph_labels(cat):
    """The graph window's labels: literals its drawings put on the canvas
    (the Windows canvas translates them where it draws them)."""
    folder = os.path.join(ROOT, "src", "graphics")
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".cpp") or name.endswith("_win.cpp"):
            continue
        path = os.path.join(folder, name)
        with open(path, encoding="utf-8") as f:
            src = f.read()
        for m in re.finditer(r"PutText\([^;]*?,\s*\"", src):
            text = joined_literal(src, m.end() - 1)
            cat.add(text.decode("utf-8"), "%s:%d" % (relative(path), line_of(src, m.start())))


def extract_tables(cat):
    for path, ident in TABLES:
        full = os.path.join(ROOT, path)
        with open(full, encoding="utf-8") as f:
            src = f.read()
        m = re.search(r"\b%s\s*(\[[^\]]*\])?\s*=" % re.escape(ident), src)
        if not m:
            sys.exit("extract_texts: %s not found in %s" % (ident, path))
        for text, offset in first_literals(src, m.end()):
            cat.add(text.decode("utf-8"), "%s:%d" % (path, line_of(src, offset)))


def collect():
    cat = Catalogue()
    res = os.path.join(ROOT, "src", "resources")
    for name in sorted(os.listdir(res)):
        if name.endswith(".rc") and name != "korvana_cli.rc":
            extract_rc(os.path.join(res, name), cat)
    extract_sources(cat)
    extract_tables(cat)
    extract_graph_labels(cat)
    return cat


def po_string(text):
    escaped = (text.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
               .replace("\r", "\\r"))
    parts = escaped.split("\n")
    if len(parts) == 1:
        return '"%s"' % escaped
    lines = ['""']
    for k, part in enumerate(parts):
        if k < len(parts) - 1:
            lines.append('"%s\\n"' % part)
        elif part:
            lines.append('"%s"' % part)
    return "\n".join(lines)


def entries_text(cat):
    out = []
    for text in cat.order:
        refs, comments = cat.entries[text]
        for c in comments:
            out.append("#. %s" % c)
        out.append("#: " + " ".join(refs))
        if is_c_format(text):
            out.append("#, c-format")
        out.append("msgid " + po_string(text))
        out.append('msgstr ""')
        out.append("")
    return "\n".join(out)


def header(language, stamp, comment_lines):
    name, plural = LANGUAGES.get(language, ("", "nplurals=INTEGER; plural=EXPRESSION;"))
    lines = ["# %s" % c if c else "#" for c in comment_lines]
    fields = [
        "Project-Id-Version: Korvana 0.1",
        "Report-Msgid-Bugs-To: team@korvana.org",
        "POT-Creation-Date: %s" % stamp,
        "PO-Revision-Date: %s" % stamp,
        "Last-Translator: Korvana developers <team@korvana.org>",
        "Language-Team: %s <team@korvana.org>" % (name or "none"),
        "Language: %s" % language,
        "MIME-Version: 1.0",
        "Content-Type: text/plain; charset=UTF-8",
        "Content-Transfer-Encoding: 8bit",
        "Plural-Forms: %s" % plural,
    ]
    if not language:
        fields = [f for f in fields if not f.startswith("Plural-Forms")]
    lines.append('msgid ""')
    lines.append('msgstr ""')
    lines += ['"%s\\n"' % f for f in fields]
    lines.append("")
    return "\n".join(lines)


def glossary_lines(language):
    name = LANGUAGES[language][0] if language else "every language"
    lines = ["Korvana's texts in %s." % name,
             "",
             "GLOSSARY: these terms keep one translation throughout the catalogue, in",
             "the names the community that reads this language uses (a timing without",
             "an established name: say so here and choose a clear description).",
             "Each term below is also an entry further down; translate it there the same way."]
    for title, terms in GLOSSARY:
        lines.append("")
        lines.append("%s%s:" % (title[0].upper(), title[1:]))
        for t in terms:
            lines.append("  %s = " % t)
    lines.append("")
    return lines


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pot")
    parser.add_argument("--cpp")
    parser.add_argument("--init", nargs="+", metavar=("FOLDER", "LANG"))
    args = parser.parse_args()
    cat = collect()
    stamp = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M+0000")
    if args.pot:
        with open(args.pot, "w", encoding="utf-8", newline="\n") as f:
            f.write(header("", stamp, ["Korvana's texts: the template every catalogue follows.",
                                       "Regenerate with: python3 tools/extract_texts.py "
                                       "--pot po/korvana.pot", ""]))
            f.write("\n")
            f.write(entries_text(cat))
    if args.cpp:
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        from make_catalogues import c_literal
        text = "// Generated by tools/extract_texts.py: every text the tray program shows.\n"
        text += "".join("%s,\n" % c_literal(t) for t in cat.order)
        old = None
        if os.path.exists(args.cpp):
            with open(args.cpp, encoding="utf-8") as f:
                old = f.read()
        if old != text:
            with open(args.cpp, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
    if args.init:
        folder, languages = args.init[0], args.init[1:]
        for language in languages:
            path = os.path.join(folder, "%s.po" % language)
            if os.path.exists(path):
                continue
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(header(language, stamp, glossary_lines(language)))
                f.write("\n")
                f.write(entries_text(cat))


if __name__ == "__main__":
    main()
