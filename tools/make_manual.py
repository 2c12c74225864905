#!/usr/bin/env python3
"""Writes the user manual korvana.rtf, and beside it the same manual as the
self-contained page korvana.html, from its plain-text source docs/manual.md.

    python3 tools/make_manual.py [SOURCE [OUTPUT]]   # OUTPUT: the .rtf file
    python3 tools/make_manual.py --check      # exit 1 if either file is stale,
                                              # or the manual misses a menu item,
                                              # dialog control or INI key

The source is a small subset of Markdown, enough for a manual:
  # Title                 the manual's title (once, at the top)
  ## Chapter              a chapter heading, listed in the contents
  ### Section             a section heading
  - item                  a bullet (continuation lines indented by two spaces)
  1. item                 a numbered step
  | a | b |               a table; the first row is its head, the second |---|
  > text                  a note, indented
  ```  ...  ```           lines shown as they are, in a fixed-width font
  [contents]              the list of chapters
  blank line              ends a paragraph
Inline: **bold**, *italic*, `fixed width`. Non-ASCII text is written in the
Windows-1252 code page the program itself uses; other characters as Unicode.
The output is plain RTF 1.x that WordPad, Word and LibreOffice all read.
"""

import html
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DEFAULT_SOURCE = ROOT / "docs" / "manual.md"
DEFAULT_OUTPUT = ROOT / "data" / "korvana.rtf"

# A4 with 2 cm margins, in twips (1/1440 inch).
PAGE_WIDTH = 11906
PAGE_HEIGHT = 16838
MARGIN = 1134
TEXT_WIDTH = PAGE_WIDTH - 2 * MARGIN
CELL_GAP = 80            # half the space between a cell's text and its border
INDENT_STEP = 360        # list indent
BODY_SIZE = 21           # half-points: 10.5 pt
FIXED_SIZE = 18          # 9 pt
TABLE_SIZE = 18
COLOUR_HEADING = 1       # colour table entries
COLOUR_SHADE = 2


def escape_text(text):
    """Escapes RTF's special characters and encodes everything beyond ASCII."""
    out = []
    for ch in text:
        code = ord(ch)
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ch == "\t":
            out.append("\\tab ")
        elif 32 <= code < 127:
            out.append(ch)
        else:
            try:
                byte = ch.encode("cp1252")
            except UnicodeEncodeError:
                signed = code if code < 32768 else code - 65536
                out.append("\\u%d?" % signed)
                continue
            out.append("\\'%02x" % byte[0])
    return "".join(out)


INLINE = re.compile(r"(\*\*[^*]+\*\*|`[^`]+`|\*[^*\s][^*]*\*)")


def inline(text):
    """Turns the inline marks of one paragraph into RTF groups."""
    parts = []
    for piece in INLINE.split(text):
        if not piece:
            continue
        if piece.startswith("**") and piece.endswith("**") and len(piece) > 4:
            parts.append("{\\b " + escape_text(piece[2:-2]) + "}")
        elif piece.startswith("`") and piece.endswith("`") and len(piece) > 2:
            parts.append("{\\f1\\fs%d " % FIXED_SIZE + escape_text(piece[1:-1]) + "}")
        elif piece.startswith("*") and piece.endswith("*") and len(piece) > 2:
            parts.append("{\\i " + escape_text(piece[1:-1]) + "}")
        else:
            parts.append(escape_text(piece))
    return "".join(parts)


def para(body, style=""):
    return "{\\pard\\plain\\f0\\fs%d\\sa120\\sl276\\slmult1%s %s\\par}\n" % (BODY_SIZE, style, body)


def heading(text, level, anchor=None):
    size = {1: 44, 2: 32, 3: 25}[level]
    before = {1: 0, 2: 360, 3: 240}[level]
    after = {1: 240, 2: 120, 3: 80}[level]
    body = escape_text(text)
    if anchor:
        body = "{\\*\\bkmkstart %s}%s{\\*\\bkmkend %s}" % (anchor, body, anchor)
    return ("{\\pard\\plain\\f0\\fs%d\\b\\cf%d\\keepn\\sb%d\\sa%d\\outlinelevel%d %s\\par}\n"
            % (size, COLOUR_HEADING, before, after, level - 1, body))


def column_widths(rows):
    """Shares the text width among the columns by the length of their text."""
    count = max(len(r) for r in rows)
    weights = []
    for c in range(count):
        longest = max((len(r[c]) if c < len(r) else 0) for r in rows)
        weights.append(min(max(longest, 6), 48) ** 0.8)
    total = sum(weights)
    widths = [int(TEXT_WIDTH * w / total) for w in weights]
    widths[-1] += TEXT_WIDTH - sum(widths)
    return widths


def table(rows):
    widths = column_widths(rows)
    out = []
    for index, row in enumerate(rows):
        head = index == 0
        defs = ["\\trowd\\trgaph%d\\trleft0" % CELL_GAP]
        if head:
            defs.append("\\trhdr")
        defs.append("\\trkeep")
        edge = 0
        for width in widths:
            edge += width
            cell = "\\clbrdrt\\brdrs\\brdrw6\\clbrdrl\\brdrs\\brdrw6\\clbrdrb\\brdrs\\brdrw6\\clbrdrr\\brdrs\\brdrw6"
            defs.append(cell + "\\cellx%d" % edge)
        out.append("".join(defs) + "\n")
        for c in range(len(widths)):
            text = row[c] if c < len(row) else ""
            body = inline(text)
            if head:
                body = "{\\b " + body + "}"
            out.append("\\pard\\plain\\intbl\\f0\\fs%d\\sb20\\sa20 %s\\cell\n" % (TABLE_SIZE, body))
        out.append("\\row\n")
    out.append("\\pard\\plain\\f0\\fs%d\\sa60\\par\n" % BODY_SIZE)
    return "".join(out)


def fixed_block(lines):
    body = "\\line ".join(escape_text(line) for line in lines)
    return ("{\\pard\\plain\\f1\\fs%d\\li%d\\sb60\\sa160\\keep\\cbpat%d %s\\par}\n"
            % (FIXED_SIZE, INDENT_STEP, COLOUR_SHADE, body))


def split_row(line):
    cells = line.strip().strip("|").split("|")
    return [c.strip() for c in cells]


def parse(source):
    """Reads the source into the manual's title, its chapters and its blocks,
    each block a tuple whose first element names its kind."""
    lines = source.splitlines()
    title = None
    chapters = []
    for line in lines:
        if line.startswith("# ") and title is None:
            title = line[2:].strip()
        elif line.startswith("## "):
            chapters.append(line[3:].strip())
    if title is None:
        raise SystemExit("make_manual: the source has no '# Title' line")

    blocks = []
    i = 0
    paragraph = []

    def flush():
        if paragraph:
            blocks.append(("para", " ".join(paragraph)))
            paragraph.clear()

    while i < len(lines):
        line = lines[i]
        stripped = line.strip()
        if not stripped:
            flush()
            i += 1
            continue
        if stripped.startswith("```"):
            flush()
            block = []
            i += 1
            while i < len(lines) and not lines[i].strip().startswith("```"):
                block.append(lines[i])
                i += 1
            i += 1
            blocks.append(("fixed", block))
            continue
        heading_mark = re.match(r"^(#{1,3}) (.*)$", line)
        if heading_mark:
            flush()
            level = len(heading_mark.group(1))
            text = heading_mark.group(2).strip()
            anchor = "ch%d" % chapters.index(text) if level == 2 else None
            blocks.append(("heading", level, text, anchor))
            i += 1
            continue
        if stripped == "[contents]":
            flush()
            blocks.append(("contents", chapters))
            i += 1
            continue
        if stripped.startswith("|"):
            flush()
            rows = []
            while i < len(lines) and lines[i].strip().startswith("|"):
                row = split_row(lines[i])
                if not all(re.fullmatch(r":?-+:?", c) for c in row):
                    rows.append(row)
                i += 1
            blocks.append(("table", rows))
            continue
        bullet = re.match(r"^(\s*)- (.*)$", line)
        number = re.match(r"^(\s*)(\d+)\. (.*)$", line)
        if bullet or number:
            flush()
            depth = len((bullet or number).group(1)) // 2
            text = [bullet.group(2) if bullet else number.group(3)]
            i += 1
            while (i < len(lines) and lines[i].startswith("  " * (depth + 1))
                   and lines[i].strip()
                   and not re.match(r"^\s*(- |\d+\. )", lines[i])):
                text.append(lines[i].strip())
                i += 1
            mark = None if bullet else number.group(2) + "."
            blocks.append(("item", depth, mark, " ".join(text)))
            continue
        if stripped.startswith("> "):
            flush()
            text = []
            while i < len(lines) and lines[i].strip().startswith(">"):
                text.append(lines[i].strip()[1:].strip())
                i += 1
            blocks.append(("note", " ".join(text)))
            continue
        paragraph.append(stripped)
        i += 1
    flush()
    return title, blocks


def convert(source):
    """The manual as RTF bytes."""
    title, blocks = parse(source)
    out = []
    out.append("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n")
    out.append("{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fmodern\\fcharset0 Courier New;}}\n")
    out.append("{\\colortbl;\\red0\\green70\\blue120;\\red230\\green236\\blue242;}\n")
    out.append("{\\info{\\title %s}{\\subject Korvana}}\n" % escape_text(title))
    out.append("\\paperw%d\\paperh%d\\margl%d\\margr%d\\margt%d\\margb%d\\widowctrl\n"
               % (PAGE_WIDTH, PAGE_HEIGHT, MARGIN, MARGIN, MARGIN, MARGIN))
    out.append("{\\footer\\pard\\plain\\qc\\f0\\fs16 %s \\endash  {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}\n"
               % escape_text(title))
    for block in blocks:
        kind = block[0]
        if kind == "para":
            out.append(para(inline(block[1])))
        elif kind == "fixed":
            out.append(fixed_block(block[1]))
        elif kind == "heading":
            out.append(heading(block[2], block[1], block[3]))
        elif kind == "contents":
            out.append(heading("Contents", 3))
            for chapter in block[1]:
                out.append(para(escape_text(chapter), "\\li%d\\sa40" % INDENT_STEP))
        elif kind == "table":
            out.append(table(block[1]))
        elif kind == "item":
            _, depth, number, text = block
            left = INDENT_STEP * (depth + 1)
            mark = "\\bullet" if number is None else escape_text(number)
            out.append(para("%s\\tab %s" % (mark, inline(text)),
                            "\\li%d\\fi-%d\\tx%d\\sa60" % (left, INDENT_STEP, left)))
        elif kind == "note":
            out.append(para(inline(block[1]),
                            "\\li%d\\ri%d\\cbpat%d\\box\\brdrs\\brdrw6\\brsp80" % (INDENT_STEP, INDENT_STEP, COLOUR_SHADE)))
    out.append("}\n")
    # RTF is a 7-bit format; every byte above is ASCII by construction.
    return "".join(out).replace("\n", "\r\n").encode("ascii")


# --- The same manual as one self-contained HTML page, for PCs where no
# program opens RTF files (Windows 11 ships no WordPad). No external
# resources: the style sheet is inside, there are no pictures or scripts.

HTML_STYLE = """
body { font-family: Arial, Helvetica, sans-serif; font-size: 11pt; line-height: 1.4;
       max-width: 46em; margin: 2em auto; padding: 0 1em; color: #111; }
h1, h2, h3 { color: #004678; }
h2 { margin-top: 1.6em; border-bottom: 1px solid #c8d2dc; }
code, pre { font-family: "Courier New", Courier, monospace; font-size: 0.9em; }
pre { background: #e6ecf2; padding: 0.5em 1em; margin-left: 1.5em; overflow-x: auto; }
.scroll { overflow-x: auto; margin: 0.5em 0 1em; }
table { border-collapse: collapse; font-size: 0.9em; }
th, td { border: 1px solid #888; padding: 0.15em 0.4em; text-align: left; vertical-align: top; }
.item { margin: 0.2em 0; display: flex; }
.item .mark { flex: 0 0 1.6em; }
.note { background: #e6ecf2; border: 1px solid #888; padding: 0.4em 0.8em; margin: 0.5em 1.5em; }
code { overflow-wrap: anywhere; }
@media (max-width: 32em) {
  body { margin: 1em auto; }
  pre, .note { margin-left: 0; margin-right: 0; }
}
"""


def html_inline(text):
    """Turns the inline marks of one paragraph into HTML."""
    parts = []
    for piece in INLINE.split(text):
        if not piece:
            continue
        if piece.startswith("**") and piece.endswith("**") and len(piece) > 4:
            parts.append("<b>" + html.escape(piece[2:-2], quote=False) + "</b>")
        elif piece.startswith("`") and piece.endswith("`") and len(piece) > 2:
            parts.append("<code>" + html.escape(piece[1:-1], quote=False) + "</code>")
        elif piece.startswith("*") and piece.endswith("*") and len(piece) > 2:
            parts.append("<i>" + html.escape(piece[1:-1], quote=False) + "</i>")
        else:
            parts.append(html.escape(piece, quote=False))
    return "".join(parts)


def html_table(rows):
    # A wide table scrolls in its own box on a narrow screen; the page does not.
    out = ['<div class="scroll"><table>\n']
    for index, row in enumerate(rows):
        cell = "th" if index == 0 else "td"
        width = max(len(r) for r in rows)
        cells = [row[c] if c < len(row) else "" for c in range(width)]
        out.append("<tr>" + "".join("<%s>%s</%s>" % (cell, html_inline(c), cell) for c in cells)
                   + "</tr>\n")
    out.append("</table></div>\n")
    return "".join(out)


def convert_html(source):
    """The manual as UTF-8 HTML bytes."""
    title, blocks = parse(source)
    out = ["<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n",
           "<title>%s</title>\n<style>%s</style>\n</head>\n<body>\n"
           % (html.escape(title), HTML_STYLE)]
    for block in blocks:
        kind = block[0]
        if kind == "para":
            out.append("<p>%s</p>\n" % html_inline(block[1]))
        elif kind == "fixed":
            out.append("<pre>%s</pre>\n" % html.escape("\n".join(block[1]), quote=False))
        elif kind == "heading":
            _, level, text, anchor = block
            ident = ' id="%s"' % anchor if anchor else ""
            out.append("<h%d%s>%s</h%d>\n" % (level, ident, html.escape(text, quote=False), level))
        elif kind == "contents":
            out.append("<h3>Contents</h3>\n<ul>\n")
            for index, chapter in enumerate(block[1]):
                out.append('<li><a href="#ch%d">%s</a></li>\n'
                           % (index, html.escape(chapter, quote=False)))
            out.append("</ul>\n")
        elif kind == "table":
            out.append(html_table(block[1]))
        elif kind == "item":
            _, depth, number, text = block
            mark = "&bull;" if number is None else html.escape(number)
            out.append('<div class="item" style="margin-left: %.1fem"><span class="mark">%s</span>'
                       '<span>%s</span></div>\n' % (1.5 * depth, mark, html_inline(text)))
        elif kind == "note":
            out.append('<div class="note">%s</div>\n' % html_inline(block[1]))
    out.append("</body>\n</html>\n")
    return "".join(out).replace("\n", "\r\n").encode("utf-8")


# --- What the manual must mention: every menu item of the tray's menu, every
# button, check box and group of the dialogs, and every INI key the program
# reads or writes by name (in `fixed width`).

SOURCES = ROOT / "src"
CONTROL_KINDS = ("PUSHBUTTON", "DEFPUSHBUTTON", "CHECKBOX", "AUTOCHECKBOX", "RADIOBUTTON",
                 "AUTORADIOBUTTON", "GROUPBOX", "CONTROL")
# Buttons every dialog has, and the view button's arrows: no manual names them.
UNNAMED_CONTROLS = {"OK", "Cancel", "<<", ">>", "..."}


def rc_text(literal):
    """A resource-script string literal's text (octal escapes are Windows-1252)."""
    return re.sub(r"\\([0-7]{3})", lambda m: bytes([int(m.group(1), 8)]).decode("cp1252"),
                  literal).replace("&", "").strip()


def program_names():
    """(kind, name) of every menu item, dialog control and INI key."""
    names = []
    menu = (SOURCES / "resources" / "korvana.rc").read_text(encoding="latin-1")
    for literal in re.findall(r'^\s*(?:MENUITEM|POPUP)\s+"([^"]+)"', menu, re.M):
        names.append(("menu item", rc_text(literal)))
    dialogs = (SOURCES / "resources" / "dialogs.rc").read_text(encoding="latin-1")
    pattern = r'^\s*(?:%s)\s+"([^"]+)"' % "|".join(CONTROL_KINDS)
    for literal in re.findall(pattern, dialogs, re.M):
        if rc_text(literal) not in UNNAMED_CONTROLS:
            names.append(("dialog control", rc_text(literal)))
    keys = set()
    for path in sorted(SOURCES.rglob("*.cpp")) + sorted(SOURCES.rglob("*.h")):
        code = path.read_text(encoding="latin-1")
        keys.update(re.findall(r'(?:ReadIni\w*|WriteIni\w*)\(\s*\w+,\s*k\w+Section,\s*"([^"]+)"\s*[,)]',
                               code))
        keys.update(re.findall(r'(?:ReadYes|WriteYesNo)\(\s*\w+,\s*"([^"]+)"\s*[,)]', code))
        keys.update(re.findall(r'constexpr char k\w+Key\[\] = "([^"]+)"', code))
    # (Registry key names share the constants' form; they hold backslashes.)
    names.extend(("INI key", key) for key in sorted(keys) if "\\" not in key)
    return names


def missing_from_manual(source):
    """The program's names the manual does not mention, as messages."""
    lower = source.lower()
    missing = []
    for kind, name in program_names():
        found = ("`%s`" % name) in source if kind == "INI key" else name.lower() in lower
        if not found:
            missing.append("the manual does not mention the %s '%s'" % (kind, name))
    return missing


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    source = Path(args[0]) if args else DEFAULT_SOURCE
    output = Path(args[1]) if len(args) > 1 else DEFAULT_OUTPUT
    text = source.read_text(encoding="utf-8")
    # The HTML page lies beside the RTF file under the same base name.
    outputs = {output: convert(text), output.with_suffix(".html"): convert_html(text)}
    if check:
        stale = [path for path, data in outputs.items()
                 if not path.exists() or path.read_bytes() != data]
        for path in stale:
            print("%s is not up to date with %s: run python3 tools/make_manual.py"
                  % (path, source), file=sys.stderr)
        missing = missing_from_manual(text)
        for message in missing:
            print(message, file=sys.stderr)
        return 1 if stale or missing else 0
    output.parent.mkdir(parents=True, exist_ok=True)
    for path, data in outputs.items():
        path.write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
