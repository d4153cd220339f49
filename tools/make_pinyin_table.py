#!/usr/bin/env python3
"""Makes data/pinyin_initials.txt, the pinyin initial of every double-byte GBK character.

The readings come from the Unihan database that Debian ships in the package unicode-data
(/usr/share/unicode/Unihan_Readings.txt.bz2): the first value of the field kMandarin. A few characters
whose first listed reading is not the one a shop expects in a product name are fixed below.

Output: comment lines starting with "#", then one line per GBK lead byte 0x81..0xFE, each holding 191
characters, one per trail byte 0x40..0xFE (0x7F included so that the column is trail - 0x40). A
character is the upper-case initial letter of the reading, or "." where the code is no character or the
character has no Mandarin reading (symbols, kana, Cyrillic, a few Japanese-made characters).

Only the standard library is used. Run it from the project root:
    python3 tools/make_pinyin_table.py [--unihan PATH] [--out PATH]
"""

import argparse
import bz2
import sys
import unicodedata

DEFAULT_UNIHAN = "/usr/share/unicode/Unihan_Readings.txt.bz2"
DEFAULT_OUT = "data/pinyin_initials.txt"

LEAD_FIRST, LEAD_LAST = 0x81, 0xFE
TRAIL_FIRST, TRAIL_LAST = 0x40, 0xFE

# Characters read differently from the first kMandarin value: the reading a product name means.
FIXED_READINGS = {
    "长": "zhang",
    "乐": "le",
}


def read_mandarin(path):
    """Maps code point -> first kMandarin reading (with tone marks)."""
    readings = {}
    with bz2.open(path, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            code, field, value = line.rstrip("\n").split("\t", 2)
            if field == "kMandarin":
                readings[int(code[2:], 16)] = value.split()[0]
    return readings


def initial(reading):
    """The first letter of a reading without its tone mark, upper case ("zhǎng" -> "Z", "ń" -> "N")."""
    letter = unicodedata.normalize("NFD", reading)[0].upper()
    if not ("A" <= letter <= "Z"):
        raise ValueError(f"reading {reading!r} does not start with a Latin letter")
    return letter


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--unihan", default=DEFAULT_UNIHAN)
    parser.add_argument("--out", default=DEFAULT_OUT)
    args = parser.parse_args()

    readings = read_mandarin(args.unihan)
    for char, reading in FIXED_READINGS.items():
        readings[ord(char)] = reading

    rows = []
    count = 0
    for lead in range(LEAD_FIRST, LEAD_LAST + 1):
        row = []
        for trail in range(TRAIL_FIRST, TRAIL_LAST + 1):
            letter = "."
            if trail != 0x7F:
                try:
                    char = bytes([lead, trail]).decode("gbk")
                except UnicodeDecodeError:
                    char = ""
                if len(char) == 1 and ord(char) in readings:
                    letter = initial(readings[ord(char)])
                    count += 1
            row.append(letter)
        rows.append("".join(row))

    with open(args.out, "w", encoding="ascii", newline="\n") as f:
        f.write("# Pinyin initial of each double-byte GBK character; made by tools/make_pinyin_table.py\n")
        f.write("# from the Unihan kMandarin readings (first reading). One line per lead byte 0x81..0xFE,\n")
        f.write("# one column per trail byte 0x40..0xFE; '.' = no character or no reading.\n")
        f.write(f"# {count} characters with a reading.\n")
        for row in rows:
            f.write(row + "\n")
    print(f"{args.out}: {count} characters with a reading", file=sys.stderr)


if __name__ == "__main__":
    main()
