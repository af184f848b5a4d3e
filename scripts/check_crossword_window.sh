#!/bin/bash
# Plays level 30 on the crossword screen in a real window under Xvfb, as a player would: drags the
# mouse across the wheel through D, A, Y, S and checks that "days" filled the board (the log and a
# screenshot in OUT, default /tmp/crossword_window). Needs xvfb, xdotool and imagemagick.
#   scripts/check_crossword_window.sh [BUILD_DIR] [OUT]
set -eu
BUILD=${1:-build/dev}
OUT=${2:-/tmp/crossword_window}
rm -rf "$OUT" && mkdir -p "$OUT"
export DISPLAY=:96
Xvfb :96 -screen 0 1400x2300x24 >"$OUT/xvfb.log" 2>&1 &
XPID=$!
trap 'kill $XPID 2>/dev/null || true; kill $APID 2>/dev/null || true' EXIT
sleep 1.5
ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "$BUILD/src/app/quillmere" --crossword 30 \
  --data-dir "$OUT/data" >"$OUT/app.log" 2>&1 &
APID=$!
for _ in $(seq 1 60); do grep -q "reason:InitFinishGameStart" "$OUT/app.log" && break; sleep 1; done
sleep 1
WID=$(xdotool search --name Quillmere | head -1)
WIDTH=$(xdotool getwindowgeometry --shell "$WID" | sed -n 's/^WIDTH=//p')
# Design pixels (1080 x 1920) to window pixels.
at() { echo $(($1 * WIDTH / 1080)) $(($2 * WIDTH / 1080)); }
# The four-letter wheel: D on top, then clockwise A, Y, S, 209 design pixels from the centre (540, 1380).
POINTS=("540 1171" "749 1380" "540 1589" "331 1380")
read -r X Y <<<"$(at ${POINTS[0]})"
xdotool mousemove --window "$WID" "$X" "$Y" mousedown 1
for p in "${POINTS[@]:1}"; do
  read -r TX TY <<<"$(at $p)"
  for i in 1 2 3 4 5 6; do
    xdotool mousemove --window "$WID" $((X + (TX - X) * i / 6)) $((Y + (TY - Y) * i / 6))
    sleep 0.04
  done
  X=$TX Y=$TY
done
sleep 0.3
import -window root "$OUT/1_drag.png"
xdotool mouseup 1
sleep 2.5
import -window root "$OUT/2_filled.png"
kill $APID 2>/dev/null || true
grep -q "word days judged 1" "$OUT/app.log" && echo "days filled"
echo "screenshots in $OUT"
