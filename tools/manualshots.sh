#!/usr/bin/env bash
# Takes the pictures of the operating manual into docs/manual/说明书图片: builds the screenshot tool, which
# makes a small demo shop, opens each screen through its menu entry without a display and saves it. Screens
# the program does not have yet are skipped (and their old pictures, if any, kept); run it again when they
# arrive. Names limit the run to those shots; `build/kelvara_shots --list` prints them.
# Usage: tools/manualshots.sh [BUILD_DIR] [NAME...]
set -eo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target kelvara_shots >/dev/null
QT_QPA_PLATFORM=offscreen "$build/kelvara_shots" --out docs/manual/说明书图片 "$@" 2>&1 |
  grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR
