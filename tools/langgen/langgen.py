#!/usr/bin/env python3
"""Writes assets/lang.xml, the one language file the client reads, from one source per language.

    langgen.py            write assets/lang.xml
    langgen.py --check    exit 1 (and say where) when assets/lang.xml differs from its sources

Sources: assets/lang/languages.txt lists the language codes in the order of the settings list;
assets/lang/<code>.txt holds that language, one "KEY=value" per line (the value runs to the end
of the line, written as the game shows it: "[BR]" for a line break, a bare "&"). Lines starting
with "#" are comments. Besides the keys:

    @NAME=Deutsch          the language's name in its own words (every language lists all names
                           as LANGUAGE1..N, in the order of languages.txt)
    @BADGE=das Abzeichen „{}“   the share titles of badges, trophies and bonuses that a source does
    @TROPHY=die Trophäe „{}“    not spell out (STR_FB_<code>_TITLE), made from the achievement's
    @BONUS=den Bonus „{}“       title (ACHV_<family>_TITLE) and its level in Roman numerals

Keys follow the order of the English source; every language must hold every English key.
"""
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SOURCES = ROOT / "assets" / "lang"
OUTPUT = ROOT / "assets" / "lang.xml"

ROMAN = ["", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"]
# Badge families whose level digits are not 1, 2, 3...: the wipe-out badges go 3, 6, 9.
LEVELS = {"WP": ["3", "6", "9"]}
TROPHIES = {"TDF", "TDS", "TDT", "TGF", "TGS", "TGT"}
BONUSES = {"EXP", "WIN", "CKN", "BLY", "WPE", "CBK"}


def read_source(code):
    keys, meta = {}, {}
    for n, line in enumerate((SOURCES / (code + ".txt")).read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        if "=" not in line:
            sys.exit("%s.txt:%d: no '=' in %r" % (code, n, line))
        key, value = line.split("=", 1)
        if '"' in value or "<" in value:
            sys.exit("%s.txt:%d: a value holds no '\"' nor '<' (write “ ” or « »)" % (code, n))
        target = meta if key.startswith("@") else keys
        if key in target:
            sys.exit("%s.txt:%d: %s given twice" % (code, n, key))
        target[key] = value
    return keys, meta


def share_title(key, keys, meta):
    """STR_FB_<code>_TITLE from the language's templates, or None when the key is not one."""
    if not (key.startswith("STR_FB_") and key.endswith("_TITLE")):
        return None
    code = key[len("STR_FB_"):-len("_TITLE")]
    if len(code) != 3:
        return None
    if code in TROPHIES or code in BONUSES or code == "WCM" or code.startswith("HD"):
        template = meta.get("@TROPHY" if code in TROPHIES else "@BONUS" if code in BONUSES else "@BADGE")
        title = keys.get("ACHV_%s_TITLE" % code)
        return template.replace("{}", title) if template and title else None
    family, level = code[:2], code[2]
    steps = LEVELS.get(family, [str(i) for i in range(1, 10)])
    title = keys.get("ACHV_%sX_TITLE" % family)
    if level not in steps or not title or "@BADGE" not in meta:
        return None
    return meta["@BADGE"].replace("{}", title + " " + ROMAN[steps.index(level) + 1])


def build():
    codes = [c.strip() for c in (SOURCES / "languages.txt").read_text(encoding="utf-8").splitlines()
             if c.strip() and not c.startswith("#")]
    sources = {c: read_source(c) for c in codes}
    english = sources["En"][0]
    names = []
    for c in codes:
        if "@NAME" not in sources[c][1]:
            sys.exit("%s.txt: no @NAME" % c)
        names.append(sources[c][1]["@NAME"])
    out = ['<?xml version="1.0" encoding="UTF-8"?>', "<Language>"]
    for c in codes:
        keys, meta = sources[c]
        extra = sorted(set(keys) - set(english))
        if extra:
            sys.exit("%s.txt: keys English does not have: %s" % (c, " ".join(extra)))
        out.append("  <%s>" % c)
        for key in english:
            value = keys.get(key)
            if value is None:
                value = share_title(key, keys, meta)
            if value is None:
                sys.exit("%s.txt: missing %s" % (c, key))
            out.append('    <%s value="%s"/>' % (key, value))
            if key == "POPUP_SETTINGS_LANGUAGE":
                for i, name in enumerate(names, 1):
                    out.append('    <LANGUAGE%d value="%s"/>' % (i, name))
        out.append("  </%s>" % c)
    out.append("</Language>")
    return "\n".join(out) + "\n"


def main():
    text = build()
    if "--check" in sys.argv[1:]:
        if OUTPUT.read_text(encoding="utf-8") != text:
            print("assets/lang.xml differs from assets/lang/*.txt: run tools/langgen/langgen.py")
            return 1
        return 0
    OUTPUT.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
