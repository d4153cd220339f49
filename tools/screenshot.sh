#!/usr/bin/env bash
# Takes docs/screenshot.png: starts the program on a fresh database under a virtual X display, logs in as
# "系统管理员" with the default password by typing into the login dialog, and grabs the screen.
# Needs xvfb-run, xdotool and ImageMagick's import (apt-get install -y xvfb xdotool imagemagick).
# Usage: tools/screenshot.sh [BUILD_DIR] [OUTPUT_PNG]
set -eo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs/screenshot.png}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
QT_QPA_PLATFORM=offscreen "$build/kelvara" --create-database "$data" >/dev/null

inner=$(mktemp)
cat >"$inner" <<INNER
#!/usr/bin/env bash
"$build/kelvara" --data-dir "$data" &
pid=\$!
sleep 4
xdotool key Return          # from the operator list to the password
sleep 0.3
xdotool type --delay 100 888
xdotool key Return          # log in
sleep 3
import -window root "$out"
kill \$pid
INNER
chmod +x "$inner"
xvfb-run -a -s "-screen 0 1280x800x24" "$inner"
rm -f "$inner"
echo "saved $out"
