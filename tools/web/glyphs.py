#!/usr/bin/env python3
"""Prints every character the game can draw, for the font subset of the browser page.

    glyphs.py SOURCE_DIR... > glyphs.txt

The game draws its own string literals (labels, "CURRENT CREDIT $", "25¢") and numbers made
from digits, '$', '.', ',' and '-'. Every printable ASCII character is kept whatever the scan
finds, so a label put together at run time (upper-cased, say) never lacks a glyph; the scan adds
the characters beyond ASCII that the sources' string and character literals hold. Comments are
skipped: their arrows and dashes are never drawn.
"""
import pathlib
import sys

SOURCE_SUFFIXES = {".cpp", ".h"}


def literals(text):
    """Yields the contents of the string and character literals of C++ source text."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            i = text.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_end = text.find("(", i)
            delimiter = ")" + text[i + 2:open_end] + '"'
            close = text.find(delimiter, open_end)
            close = n if close < 0 else close
            yield text[open_end + 1:close]
            i = close + len(delimiter)
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # a digit separator: 1'000
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            yield text[i + 1:j]
            i = j + 1
        else:
            i += 1


def main(folders):
    chars = {chr(code) for code in range(0x20, 0x7F)}
    for folder in folders:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                for literal in literals(path.read_text(encoding="utf-8")):
                    chars.update(ch for ch in literal if ord(ch) > 0x7E)
    sys.stdout.write("".join(sorted(chars)) + "\n")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(sys.argv[1:])
