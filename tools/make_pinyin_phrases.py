#!/usr/bin/env python3
"""Makes data/pinyin_phrases.txt, the words whose pinyin initials differ from their characters' own.

A character such as 行 or 匙 reads one way in one word and another way in the next (银行 yín háng,
行走 xíng zǒu; 汤匙 tāng chí, 钥匙 yào shi). The character table (data/pinyin_initials.txt) gives each
character one reading; this table lists the words that read otherwise, and the conversion looks them up
first, the longest word at a position first.

The words and their readings come from the npm package @pinyin-pro/data (licence ISC), file
json/complete.json: an object mapping each word to [reading, frequency], the reading as tone-marked
syllables separated by blanks. Fetch it into a temporary folder; nothing is installed:
    cd "$(mktemp -d)" && npm pack @pinyin-pro/data@1.3.1 && tar xzf pinyin-pro-data-1.3.1.tgz

A word is kept when its initials differ from the character table's, and also when it reads the same but
the kept words would otherwise misread it (人行道: 行道 would take its last two characters), so every word of
the list converts as it reads. A few goods names whose everyday reading the list does not give are fixed
below, also inside longer words. Words with a character the character table cannot read are left out: the
conversion reads only GBK characters.

Output: comment lines starting with "#", then one line per word: the word, a blank, its initials (upper
case, one letter per character), sorted by word.

Only the standard library is used. Run it from the project root:
    python3 tools/make_pinyin_phrases.py --words DIR/package/json/complete.json [--out PATH]
"""

import argparse
import json
import sys
import unicodedata

DEFAULT_TABLE = "data/pinyin_initials.txt"
DEFAULT_OUT = "data/pinyin_phrases.txt"

LEAD_FIRST = 0x81
TRAIL_FIRST = 0x40

# Words the list reads in a sense other than the one goods names mean, with the initials they mean there:
# 单峰 as in 单峰驼 (dān, not the place-name shàn).
FIXED_WORDS = {
    "单峰": "DF",
}


def character_initials(path):
    """Maps each character to its initial in the character table."""
    initials = {}
    with open(path, encoding="ascii") as f:
        rows = [line for line in f.read().split("\n") if line and not line.startswith("#")]
    for r, row in enumerate(rows):
        for c, letter in enumerate(row):
            if letter == ".":
                continue
            try:
                char = bytes([LEAD_FIRST + r, TRAIL_FIRST + c]).decode("gbk")
            except UnicodeDecodeError:
                continue
            if len(char) == 1:
                initials[char] = letter
    return initials


def initial(syllable):
    """The first letter of a syllable without its tone mark, upper case ("zhǎng" -> "Z", "ń" -> "N")."""
    letter = unicodedata.normalize("NFD", syllable)[0].upper()
    if not ("A" <= letter <= "Z"):
        raise ValueError(f"syllable {syllable!r} does not start with a Latin letter")
    return letter


def convert(text, words, chars, longest):
    """The initials of a text as the program reads it: the longest listed word first, else each character."""
    out = []
    i = 0
    while i < len(text):
        for length in range(min(longest, len(text) - i), 1, -1):
            found = words.get(text[i : i + length])
            if found:
                out.append(found)
                i += length
                break
        else:
            out.append(chars[text[i]])
            i += 1
    return "".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--words", required=True, help="json/complete.json of @pinyin-pro/data")
    parser.add_argument("--table", default=DEFAULT_TABLE)
    parser.add_argument("--out", default=DEFAULT_OUT)
    args = parser.parse_args()

    chars = character_initials(args.table)
    with open(args.words, encoding="utf-8") as f:
        source = json.load(f)

    # Every readable word of two or more characters with its own initials.
    reading = {}
    for word, (syllables, _frequency) in source.items():
        parts = syllables.split()
        if len(word) < 2 or len(parts) != len(word) or not all(c in chars for c in word):
            continue
        reading[word] = "".join(initial(p) for p in parts)
    # A fixed word reads its way inside longer words too (单峰驼 as 单峰).
    for word in reading:
        for fixed, initials in FIXED_WORDS.items():
            at = word.find(fixed)
            while at >= 0:
                reading[word] = reading[word][:at] + initials + reading[word][at + len(fixed) :]
                at = word.find(fixed, at + 1)

    kept = {w: i for w, i in reading.items() if i != "".join(chars[c] for c in w)}
    # Words the kept ones would misread join them, until every word reads as it should.
    while True:
        longest = max(len(w) for w in kept)
        missed = {w: i for w, i in reading.items() if w not in kept and convert(w, kept, chars, longest) != i}
        if not missed:
            break
        kept.update(missed)

    with open(args.out, "w", encoding="utf-8", newline="\n") as f:
        f.write("# Words whose pinyin initials differ from their characters' own in pinyin_initials.txt;\n")
        f.write("# made by tools/make_pinyin_phrases.py from the word list of the npm package\n")
        f.write("# @pinyin-pro/data 1.3.1 (json/complete.json, licence ISC). One word a line: the word, a\n")
        f.write("# blank, its initials. The longest word at a position is read first.\n")
        f.write(f"# {len(kept)} words.\n")
        for word in sorted(kept):
            f.write(f"{word} {kept[word]}\n")
    print(f"{args.out}: {len(kept)} words", file=sys.stderr)


if __name__ == "__main__":
    main()
