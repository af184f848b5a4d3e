#!/bin/bash
# Drives the widget gallery in a real window under Xvfb, as a player would: drags the carousel, holds
# the repeat button and drags the book's left page back over; writes screenshots to OUT (default
# /tmp/widgets_window). Needs xvfb, xdotool and imagemagick (scripts/setup.sh installs them).
#   scripts/check_widgets_window.sh [BUILD_DIR] [OUT]
set -eu
BUILD=${1:-build/dev}
OUT=${2:-/tmp/widgets_window}
mkdir -p "$OUT"
export DISPLAY=:97
Xvfb :97 -screen 0 1400x2300x24 >"$OUT/xvfb.log" 2>&1 &
XPID=$!
trap 'kill $XPID 2>/dev/null || true' EXIT
sleep 1.5
ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "$BUILD/src/app/quillmere" --demo widgets --frames 900 \
  --data-dir "$OUT/data" --screenshot "$OUT/final.png" >"$OUT/app.log" 2>&1 &
APID=$!
sleep 3
WID=$(xdotool search --name Quillmere | head -1)
# The window is the 1080 x 1920 design at half size: window pixels are design pixels / 2.
drag() {
  xdotool mousemove --window "$WID" "$1" "$2" mousedown 1
  for i in $(seq 1 "$5"); do
    xdotool mousemove --window "$WID" $(($1 + ($3 - $1) * i / $5)) $(($2 + ($4 - $2) * i / $5))
    sleep 0.03
  done
  xdotool mouseup 1
}
shot() { import -window root "$OUT/$1.png"; }
drag 380 325 180 325 12 && sleep 1.2 && shot 1_carousel_dragged
xdotool mousemove --window "$WID" 330 95 mousedown 1 && sleep 1.0 && xdotool mouseup 1 && sleep 0.3 && shot 2_repeat_held
sleep 3  # the auto-flipper has reached the last page
xdotool mousemove --window "$WID" 150 925 mousedown 1
for i in $(seq 1 20); do xdotool mousemove --window "$WID" $((150 + i * 12)) $((925 - i * 2)); sleep 0.05; done
shot 3_book_dragged
xdotool mouseup 1 && sleep 1 && shot 4_book_released
wait $APID
echo "screenshots in $OUT"
