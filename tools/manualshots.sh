#!/usr/bin/env bash
# Takes the pictures of the operating manual into docs/manual/说明书图片: builds the screenshot tool, which
# makes a small demo shop, opens each screen through its menu entry without a display and saves it. Screens
# the program does not have yet are skipped (and their old pictures, if any, kept); run it again when they
# arrive. Names limit the run to those shots; `build/kelvara_shots --list` prints them.
# The manual marks the place of a picture it does not have yet with a comment "<!--图 NAME.png CAPTION-->";
# once NAME.png exists, the comment becomes the figure.
# Usage: tools/manualshots.sh [BUILD_DIR] [NAME...]
set -eo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target kelvara_shots >/dev/null
QT_QPA_PLATFORM=offscreen "$build/kelvara_shots" --out docs/manual/说明书图片 "$@" 2>&1 |
  grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR
python3 - docs/manual/Kelvara操作说明书.html docs/manual/说明书图片 <<'PY'
import os, re, sys
manual, pictures = sys.argv[1], sys.argv[2]
text = open(manual, encoding="utf-8").read()
def figure(m):
    name, caption = m.group(1), m.group(2)
    if not os.path.exists(os.path.join(pictures, name)):
        return m.group(0)
    print("placed", name)
    return ('<figure><img src="说明书图片/%s" alt="%s"><figcaption>图：%s</figcaption></figure>'
            % (name, caption, caption))
new = re.sub(r"<!--图 (\S+\.png) (.+?)-->", figure, text)
if new != text:
    open(manual, "w", encoding="utf-8").write(new)
waiting = re.findall(r"<!--图 (\S+\.png) ", new)
if waiting:
    print("the manual still waits for", " ".join(waiting))
PY
