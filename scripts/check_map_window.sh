#!/bin/bash
# Drives chapter 11's map in a real window under Xvfb, as a player would: a quick fling to the left
# (the map coasts on), a long drag past the map's start (it springs back), then flings towards the far
# end until it springs back there. Writes screenshots and the map's own log (positions) to OUT
# (default /tmp/map_window). Needs xvfb, xdotool and imagemagick (scripts/setup.sh installs them).
#   scripts/check_map_window.sh [BUILD_DIR] [OUT]
set -eu
BUILD=${1:-build/dev}
OUT=${2:-/tmp/map_window}
mkdir -p "$OUT"
export DISPLAY=:${MAP_DISPLAY:-96}
Xvfb "$DISPLAY" -screen 0 1400x2300x24 >"$OUT/xvfb.log" 2>&1 &
XPID=$!
trap 'kill $XPID 2>/dev/null || true' EXIT
sleep 1.5
ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "$BUILD/src/app/quillmere" --map 11 --frames 1500 \
  --data-dir "$OUT/data" --screenshot "$OUT/final.png" >"$OUT/app.log" 2>&1 &
APID=$!
sleep 8
WID=$(xdotool search --name Quillmere | head -1)
# The window is the 1080 x 1920 design at half size: window pixels are design pixels / 2.
drag() {
  xdotool mousemove --window "$WID" "$1" "$2" mousedown 1
  for i in $(seq 1 "$5"); do
    xdotool mousemove --window "$WID" $(($1 + ($3 - $1) * i / $5)) $(($2 + ($4 - $2) * i / $5))
    sleep "$6"
  done
  xdotool mouseup 1
}
shot() { import -window root "$OUT/$1.png"; }
shot 0_start
drag 420 500 120 500 6 0.016 && sleep 0.15 && shot 1_fling_released
sleep 0.6 && shot 2_coasting
sleep 2 && shot 3_at_rest
drag 60 500 520 500 30 0.03 && shot 4_pulled_past_start
sleep 0.1 && shot 5_springing_back
sleep 1.5 && shot 6_back_at_start
for n in $(seq 1 14); do drag 520 500 40 500 5 0.016; sleep 0.25; done
sleep 0.05 && shot 7_past_the_end
sleep 2 && shot 8_back_at_the_end
wait $APID || true
echo "screenshots in $OUT"
