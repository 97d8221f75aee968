#!/usr/bin/python3
"""Stages the page's data folder: levels/ and screens/ as they are, and the two fonts cut down to
the letters the game can show. Those are every character in the sources and the level and screen
files (the game's words, Turkish and English, live in src/), and the few kept always (ALWAYS).

Usage: stage_data.py SOURCE_DIR OUT_DIR FONT...
Debian's python3-fonttools (package fonttools) does the cutting."""

import logging
import pathlib
import shutil
import sys

from fontTools import subset


# Always kept: the digits, printable ASCII, the Turkish alphabet in both cases (a word may be
# written in capitals at run time) and the mark the font code draws for a broken character.
ALWAYS = "".join(chr(c) for c in range(0x20, 0x7F)) + "çÇğĞıİöÖşŞüÜ\ufffd"


def letters(source):
    found = set(ALWAYS)
    files = [p for p in (source / "src").rglob("*") if p.suffix in (".cpp", ".h")]
    for folder in ("levels", "screens"):
        files += (source / folder).glob("*.tmj")
    for path in files:
        found.update(c for c in path.read_text(encoding="utf-8") if c.isprintable())
    return found


def cut_font(font_file, chars, out_file):
    options = subset.Options()
    options.hinting = False  # stb_truetype draws without hints
    options.notdef_outline = True
    font = subset.load_font(str(font_file), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in chars))
    subsetter.subset(font)
    subset.save_font(font, str(out_file), options)


def main():
    # Tables it drops (a font tool's timestamp, say) are of no use to the game: no word of them.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    source, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    if out.exists():
        shutil.rmtree(out)
    for folder in ("levels", "screens"):
        shutil.copytree(source / folder, out / folder)
    chars = letters(source)
    (out / "fonts").mkdir(parents=True)
    for font in sys.argv[3:]:
        cut_font(pathlib.Path(font), chars, out / "fonts" / pathlib.Path(font).name)


if __name__ == "__main__":
    main()
