#!/usr/bin/env python3
"""Checks that the manual's HTML page reads on a phone: it declares the
viewport (else a phone lays it out 980 pixels wide and shrinks the text),
and every table sits in a box of its own that scrolls sideways, so that a
wide table never makes the whole page wider than a 390-pixel screen."""

import re
import sys
from pathlib import Path

page = (Path(__file__).resolve().parents[2] / "data" / "korvana.html").read_text(encoding="utf-8")
problems = []
if not re.search(r'<meta name="viewport" content="width=device-width, initial-scale=1">', page):
    problems.append("no viewport declaration")
if not re.search(r"\.scroll \{[^}]*overflow-x: auto", page):
    problems.append("no scrolling box for tables in the style sheet")
tables = len(re.findall(r"<table>", page))
boxed = len(re.findall(r'<div class="scroll"><table>', page))
if tables == 0 or boxed != tables:
    problems.append("%d of %d tables are not in a scrolling box" % (tables - boxed, tables))
for problem in problems:
    print("manual_html_test: " + problem, file=sys.stderr)
sys.exit(1 if problems else 0)
