#!/bin/bash
# A new player's first hour in a real window under Xvfb: the taps of the first-hour scenario (levels 1-13,
# the map, its chests, the book, a restart, the back key) replayed with xdotool at the times the scenario
# took them, a screenshot before each tap. Screenshots and the program's logs go to OUT (default
# /tmp/first_hour_window). Needs xvfb, xdotool and imagemagick (scripts/setup.sh installs them).
#   scripts/check_first_hour_window.sh [BUILD_DIR] [OUT] [WIDTHxHEIGHT]
# The scenario's screen is the 1080 x 1920 design; the window shows it at half size (540 x 960) unless
# another size is given, letterboxed.
set -eu
BUILD=${1:-build/asan}
OUT=${2:-/tmp/first_hour_window}
SIZE=${3:-540x960}
rm -rf "$OUT" && mkdir -p "$OUT"
QUILL_TAP_LOG="$OUT/taps.txt" "$BUILD/tests/scenarios_tests" --gtest_filter='FirstHour.*' >"$OUT/scenario.log" 2>&1 ||
  { echo "the scenario fails: $OUT/scenario.log"; exit 1; }

export DISPLAY=:${FIRST_HOUR_DISPLAY:-95}
Xvfb "$DISPLAY" -screen 0 "${SIZE}x24" >"$OUT/xvfb.log" 2>&1 &
XPID=$!
trap 'kill $XPID 2>/dev/null || true; kill $APID 2>/dev/null || true' EXIT
sleep 1.5
APID=0
RUN=0
launch() {
  RUN=$((RUN + 1))
  ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "$BUILD/src/app/quillmere" --data-dir "$OUT/data" \
    >"$OUT/app_$RUN.log" 2>&1 &
  APID=$!
  for _ in $(seq 1 60); do
    WID=$(xdotool search --name Quillmere 2>/dev/null | head -1 || true)
    [ -n "$WID" ] && break
    sleep 0.5
  done
  xdotool windowsize "$WID" "${SIZE%x*}" "${SIZE#*x}" || true
}
launch
W=${SIZE%x*}
H=${SIZE#*x}
# The design's point (x from the left, y from the bottom) in the window: the letterboxed canvas.
python3 - "$OUT/taps.txt" "$W" "$H" >"$OUT/replay.txt" <<'EOF'
import sys
path, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
scale = min(w / 1080, h / 1920)
ox, oy = (w - 1080 * scale) / 2, (h - 1920 * scale) / 2
prev = 0.0
for line in open(path):
    name, x, y, t = line.split()
    t = float(t)
    if name == "restart":
        print(f"restart 0 0 0")
        prev = 0.0
        continue
    wait = max(0.0, t - prev) * 1.2 + 0.3
    prev = t
    print(f"{name} {int(ox + float(x) * scale)} {int(oy + (1920 - float(y)) * scale)} {wait:.2f}")
EOF
n=0
while read -r name x y wait; do
  case "$name" in
    restart)
      sleep 2 && kill "$APID" && wait "$APID" 2>/dev/null || true
      launch
      continue ;;
  esac
  sleep "$wait"
  n=$((n + 1))
  import -window root "$OUT/$(printf %03d $n)_$name.png"
  if [ "$name" = key_Escape ]; then
    xdotool key --window "$WID" Escape
  else
    xdotool mousemove --window "$WID" "$x" "$y" click 1
  fi
done <"$OUT/replay.txt"
sleep 6 && import -window root "$OUT/999_end.png"
kill "$APID" 2>/dev/null || true
"$BUILD/tools/save_codec/save_codec" dump "$OUT/data/data" "$OUT/record.json" >/dev/null 2>&1 || true
echo "level on disk: $(python3 -c "import json;print(json.load(open('$OUT/record.json'))['data']['level'])" 2>/dev/null || echo '?')"
echo "screenshots in $OUT"
