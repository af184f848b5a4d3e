#!/bin/bash
# A new player's first hour in a real window under Xvfb: the taps of the first-hour scenario (levels 1-13,
# the map, its chest, the book, a restart, the back key) replayed with xdotool at the times the scenario
# took them, a screenshot before each tap (scripts/first_hour_replay.py). Screenshots, the program's logs
# and the record it leaves go to OUT (default /tmp/first_hour_window). Needs xvfb, xdotool and
# imagemagick (scripts/setup.sh installs them).
#   scripts/check_first_hour_window.sh [BUILD_DIR] [OUT] [WIDTHxHEIGHT]
# TESTS_BUILD names the build whose scenarios_tests plays the scenario (default BUILD_DIR; a release build
# has no tests); SCENARIO_FROM names an earlier run's OUT whose taps to replay again. The window opens at
# WIDTHxHEIGHT (default 540x960, the phone's shape at half size).
set -eu
BUILD=${1:-build/asan}
OUT=${2:-/tmp/first_hour_window}
SIZE=${3:-540x960}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$OUT" && mkdir -p "$OUT/scenario"
if [ -n "${SCENARIO_FROM:-}" ]; then  # the taps and screenshots of an earlier run's OUT
  cp "$SCENARIO_FROM/taps.txt" "$OUT/" && cp "$SCENARIO_FROM"/scenario/*.png "$OUT/scenario/"
else
  QUILL_TAP_LOG="$OUT/taps.txt" QUILL_SCREENSHOT_DIR="$OUT/scenario" ASAN_OPTIONS=detect_leaks=0 \
    "${TESTS_BUILD:-$BUILD}/tests/scenarios_tests" --gtest_filter='FirstHour.*' >"$OUT/scenario.log" 2>&1 ||
    { echo "the scenario fails: $OUT/scenario.log"; exit 1; }
fi

export DISPLAY=:${FIRST_HOUR_DISPLAY:-95}
Xvfb "$DISPLAY" -screen 0 "${SIZE}x24" >"$OUT/xvfb.log" 2>&1 &
XPID=$!
trap 'kill $XPID 2>/dev/null || true; [ -f "$OUT/app.pid" ] && kill "$(cat "$OUT/app.pid")" 2>/dev/null || true' EXIT
sleep 1.5
# Starts the program (stopping the one running), and waits for its window.
cat >"$OUT/launch.sh" <<EOF
[ -f "$OUT/app.pid" ] && kill "\$(cat "$OUT/app.pid")" 2>/dev/null && sleep 1
RUN=\$(ls "$OUT" | grep -c '^app_.*log\$' || true)
ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "$BUILD/src/app/quillmere" --data-dir "$OUT/data" --window "$SIZE" \
  >"$OUT/app_\$RUN.log" 2>&1 &
echo \$! >"$OUT/app.pid"
for _ in \$(seq 1 60); do xdotool search --name Quillmere >/dev/null 2>&1 && break; sleep 0.5; done
EOF
bash "$OUT/launch.sh"
python3 "$ROOT/scripts/first_hour_replay.py" "$OUT/taps.txt" "$OUT/scenario" "$ROOT/resources/levels/level_en_1.json" \
  "$OUT" "${SIZE%x*}" "${SIZE#*x}" "bash $OUT/launch.sh"
sleep 6 && import -window root "$OUT/999_end.png"
kill "$(cat "$OUT/app.pid")" 2>/dev/null || true
sleep 1
"$BUILD/tools/save_codec/save_codec" dump "$OUT/data/data" "$OUT/record.json" >/dev/null 2>&1 || true
echo "level on disk: $(python3 -c "import json; print(json.load(open('$OUT/record.json'))['data']['level'])" 2>/dev/null || echo '?')"
echo "screenshots in $OUT"
