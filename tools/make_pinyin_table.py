#!/usr/bin/env python3
"""Makes data/pinyin_initials.txt, the pinyin initial of every double-byte GBK character.

The readings come from the Unihan database that Debian ships in the package unicode-data
(/usr/share/unicode/Unihan_Readings.txt.bz2). A character takes its most frequent reading where Unihan
counts them (the field kHanyuPinlu), otherwise the first value of kMandarin. A few characters whose
everyday reading in goods names is another one are fixed below.

Output: comment lines starting with "#", then one line per GBK lead byte 0x81..0xFE, each holding 191
characters, one per trail byte 0x40..0xFE (0x7F included so that the column is trail - 0x40). A
character is the upper-case initial letter of the reading, or "." where the code is no character or the
character has no Mandarin reading (symbols, kana, Cyrillic, a few Japanese-made characters).

Only the standard library is used. Run it from the project root:
    python3 tools/make_pinyin_table.py [--unihan PATH] [--out PATH]
"""

import argparse
import bz2
import re
import sys
import unicodedata

DEFAULT_UNIHAN = "/usr/share/unicode/Unihan_Readings.txt.bz2"
DEFAULT_OUT = "data/pinyin_initials.txt"

LEAD_FIRST, LEAD_LAST = 0x81, 0xFE
TRAIL_FIRST, TRAIL_LAST = 0x40, 0xFE

# The reading a goods name means where Unihan's most frequent or first reading is another one
# (番茄, 咳嗽糖浆, 果脯, 调味品, 豆豉, 桑葚, 蛤蜊), 长 as in 董事长, 乐 as in 可乐, and two whose most
# frequent reading is not a word's (the erhua "r" of 儿, the interjection "ā" of 呵).
FIXED_READINGS = {
    "长": "zhang",
    "乐": "le",
    "茄": "qie",
    "咳": "ke",
    "脯": "fu",
    "调": "tiao",
    "豉": "chi",
    "葚": "shen",
    "蛤": "ge",
    "儿": "er",
    "呵": "he",
}

# "hāi(46) ké(39)": a reading and the number of times the frequency count met it.
PINLU_ENTRY = re.compile(r"(\S+?)\((\d+)\)")


def most_frequent(pinlu):
    """The reading kHanyuPinlu counts most often; the first of equals."""
    best, best_count = None, -1
    for reading, count in PINLU_ENTRY.findall(pinlu):
        if int(count) > best_count:
            best, best_count = reading, int(count)
    return best


def read_mandarin(path):
    """Maps code point -> reading (with tone marks): the most frequent one, else the first kMandarin."""
    first = {}
    frequent = {}
    with bz2.open(path, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            code, field, value = line.rstrip("\n").split("\t", 2)
            if field == "kMandarin":
                first[int(code[2:], 16)] = value.split()[0]
            elif field == "kHanyuPinlu":
                reading = most_frequent(value)
                if reading:
                    frequent[int(code[2:], 16)] = reading
    return {**first, **frequent}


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
        f.write("# from the Unihan readings (the most frequent kHanyuPinlu, else the first kMandarin; a few\n")
        f.write("# fixed). One line per lead byte 0x81..0xFE, one column per trail byte 0x40..0xFE;\n")
        f.write("# '.' = no character or no reading.\n")
        f.write(f"# {count} characters with a reading.\n")
        for row in rows:
            f.write(row + "\n")
    print(f"{args.out}: {count} characters with a reading", file=sys.stderr)


if __name__ == "__main__":
    main()
