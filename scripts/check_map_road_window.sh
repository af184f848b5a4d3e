#!/bin/bash
# The road of level 12 in a real window under Xvfb, by the taps of the end-to-end scenario: a player
# at level 12 opens the map from the title, opens and closes the map book, taps the group of levels
# 10-12, plays, spells the level's words, continues from the clear and watches the return to the map
# up to the pre-level dialog of levels 13-15. A screenshot per step goes to OUT (default
# /tmp/map_road_window), with the program's log. Needs xvfb, xdotool and imagemagick.
#   scripts/check_map_road_window.sh [BUILD_DIR] [OUT]
# The taps come from the scenario (ctest -R MapRoad with QUILL_TAP_LOG=OUT/taps.txt), whose layout is the
# window's: the window shows the 1080 x 1920 design at half size.
set -eu
BUILD=${1:-build/asan}
OUT=${2:-/tmp/map_road_window}
mkdir -p "$OUT"
rm -f "$OUT/taps.txt"
QUILL_TAP_LOG="$OUT/taps.txt" "$BUILD/tests/scenarios_tests" --gtest_filter='MapRoad.*' >"$OUT/scenario.log" 2>&1
# A player at level 12: a first headless start writes the record, then its level is set.
DATA="$OUT/data"
rm -rf "$DATA"
ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "$BUILD/src/app/quillmere" --headless --frames 900 --data-dir "$DATA" \
  >"$OUT/first_start.log" 2>&1
"$BUILD/tools/save_codec/save_codec" dump "$DATA/data" "$OUT/record.json"
python3 - "$OUT/record.json" <<'EOF'
import json, sys
path = sys.argv[1]
record = json.load(open(path))
record["data"]["level"] = 12
json.dump(record, open(path, "w"))
EOF
"$BUILD/tools/save_codec/save_codec" pack "$OUT/record.json" "$DATA/data"

export DISPLAY=:${ROAD_DISPLAY:-97}
Xvfb "$DISPLAY" -screen 0 1400x2300x24 >"$OUT/xvfb.log" 2>&1 &
XPID=$!
trap 'kill $XPID 2>/dev/null || true' EXIT
sleep 1.5
ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "$BUILD/src/app/quillmere" --frames 6000 --data-dir "$DATA" \
  >"$OUT/app.log" 2>&1 &
APID=$!
sleep 10
WID=$(xdotool search --name Quillmere | head -1)
shot() { import -window "$WID" "$OUT/$1.png"; }
# The n-th tap named NAME in the scenario's log, turned into window pixels (from the top left, half size).
tap() {
  read -r x y < <(awk -v name="$1" -v n="${2:-1}" '$1 == name && ++seen == n { print int($2 / 2), int((1920 - $3) / 2) }' "$OUT/taps.txt")
  xdotool mousemove --window "$WID" "$x" "$y" click 1
}
shot 0_title
tap btnPlay 1 && sleep 5 && shot 1_map_screen
tap btnBook && sleep 1.5 && shot 2_map_book
tap btnClose 1 && sleep 1.5
tap map_point && sleep 1.5 && shot 3_pre_level_10_12
tap btnPlay 2 && sleep 4 && shot 4_level_12
# The letters, in the scenario's order: every tap between the pre-level Play and the clear's continue.
awk '/^btnPlay/ { plays++ } plays == 2 && $1 !~ /^btn/ && $1 != "CollectButton" { print int($2 / 2), int((1920 - $3) / 2) }' \
  "$OUT/taps.txt" >"$OUT/letters.txt"
while read -r x y; do
  xdotool mousemove --window "$WID" "$x" "$y" click 1
  sleep 0.35
done <"$OUT/letters.txt"
sleep 4 && shot 5_clear
for name in btnContinue btnTapContinue; do
  if grep -q "^$name " "$OUT/taps.txt"; then tap "$name"; fi
done
sleep 4 && shot 6_chest_reward
tap CollectButton && sleep 1 && shot 7_collected
sleep 6 && shot 8_pre_level_13_15
kill $APID 2>/dev/null || true
wait $APID 2>/dev/null || true
echo "screenshots in $OUT"
