#!/usr/bin/env python3
"""Makes the fonts the Wine test prefixes use where Windows has Tahoma (the
dialog font "MS Shell Dlg 2") and Courier New: Wine's own Tahoma and
Debian's DejaVu Sans Mono for every script they have, with the Arabic
script (every letter Arabic, Persian and Urdu need, and their joining forms)
taken from Noto Sans Arabic UI.

Windows' own Tahoma and Courier New hold the whole Arabic code page, Urdu's
letters too. Wine draws a right-to-left text with the glyphs of one font,
without falling back to a linked font for the letters it lacks, and Wine's
Tahoma and DejaVu lack some of Urdu's (U+06C1, U+06D2): they showed as boxes.
The Latin glyphs, their hinting and the vertical metrics stay the base
font's, so a dialog in English keeps its size to the pixel.

Usage: make_wine_fonts.py OUT_DIR   writes the fonts of FONTS into OUT_DIR
       make_wine_fonts.py --sources prints the files they are made from
"""
import os
import sys
import tempfile

from fontTools import subset
from fontTools.merge import Merger
from fontTools.ttLib import TTFont
from fontTools.ttLib.scaleUpem import scale_upem

# The Arabic script's blocks: letters, supplement, extended-A, presentation forms.
ARABIC_BLOCKS = [(0x0600, 0x06FF), (0x0750, 0x077F), (0x08A0, 0x08FF),
                 (0xFB50, 0xFDFF), (0xFE70, 0xFEFF)]


def is_arabic(code):
    return any(low <= code <= high for low, high in ARABIC_BLOCKS)


def subset_font(path, keep, out, drop_arabic_layout, hinting):
    font = TTFont(path)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.glyph_names = True
    options.hinting = hinting
    options.drop_tables += ["MATH", "BASE", "JSTF", "FFTM"]
    if drop_arabic_layout:
        options.layout_scripts = [s for s in script_tags(font) if s != "arab"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[c for c in font.getBestCmap() if keep(c)])
    subsetter.subset(font)
    without_required_features(font).save(out)


def without_required_features(font):
    """A language's required feature becomes an ordinary one of its list,
    which shapers apply all the same: the merger takes no required ones."""
    for table in ("GSUB", "GPOS"):
        if table not in font or not font[table].table.ScriptList:
            continue
        for record in font[table].table.ScriptList.ScriptRecord:
            systems = [record.Script.DefaultLangSys] + [
                r.LangSys for r in record.Script.LangSysRecord]
            for system in systems:
                if system is not None and system.ReqFeatureIndex != 0xFFFF:
                    system.FeatureIndex.insert(0, system.ReqFeatureIndex)
                    system.FeatureCount = len(system.FeatureIndex)
                    system.ReqFeatureIndex = 0xFFFF
    return font


def script_tags(font):
    tags = set()
    for table in ("GSUB", "GPOS"):
        if table in font and font[table].table.ScriptList:
            tags.update(r.ScriptTag for r in font[table].table.ScriptList.ScriptRecord)
    return sorted(tags)


def rename(font, family):
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 4, 16, 21):
            names.setName(family, record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 6:
            names.setName(family.replace(" ", ""), 6, record.platformID, record.platEncID,
                          record.langID)
        elif record.nameID in (2, 17, 22):
            names.setName("Regular", record.nameID, record.platformID, record.platEncID,
                          record.langID)


def make(out_path, family, base_path, arabic_path, work):
    base = os.path.join(work, "base.ttf")
    subset_font(base_path, lambda c: not is_arabic(c), base, drop_arabic_layout=True,
                hinting=True)
    arabic_font = TTFont(arabic_path)
    upem = TTFont(base_path)["head"].unitsPerEm
    if arabic_font["head"].unitsPerEm != upem:
        scale_upem(arabic_font, upem)
    scaled = os.path.join(work, "arabic-scaled.ttf")
    arabic_font.save(scaled)
    arabic = os.path.join(work, "arabic.ttf")
    subset_font(scaled, is_arabic, arabic, drop_arabic_layout=False, hinting=False)
    merged = Merger().merge([base, arabic])
    # The first font's measures are the ones Windows programs size text by.
    reference = TTFont(base)
    for table in ("hhea", "OS/2"):
        for field in ("ascent", "descent", "lineGap", "usWinAscent", "usWinDescent",
                      "sTypoAscender", "sTypoDescender", "sTypoLineGap", "xAvgCharWidth"):
            if hasattr(reference[table], field):
                setattr(merged[table], field, getattr(reference[table], field))
    if family is not None:
        rename(merged, family)
    merged.save(out_path)


NOTO = "/usr/share/fonts/truetype/noto/NotoSansArabicUI-"
# Each font made: its file, its family (None: the base font's own), the base
# font and the font the Arabic script comes from.
FONTS = [
    ("tahoma.ttf", None, "/usr/share/wine/fonts/tahoma.ttf", NOTO + "Regular.ttf"),
    ("tahomabd.ttf", None, "/usr/share/wine/fonts/tahomabd.ttf", NOTO + "Bold.ttf"),
    ("korvana-wine-mono.ttf", "Korvana Wine Mono",
     "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", NOTO + "Regular.ttf"),
]


def main():
    if sys.argv[1:] == ["--sources"]:
        print("\n".join(sorted({f[2] for f in FONTS} | {f[3] for f in FONTS})))
        return
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for name, family, base, arabic in FONTS:
            make(os.path.join(out_dir, name), family, base, arabic, work)


if __name__ == "__main__":
    main()
