#!/bin/bash
# Plays level 1 on the spelling screen in a real window under Xvfb, as a player would: taps the grid
# letters n, o, t of "not" (level 1 keeps the grid in order) and waits for the clear, which brings the
# title back; writes screenshots and the log to OUT (default /tmp/spelling_window).
#   scripts/check_spelling_window.sh [BUILD_DIR] [OUT]
set -eu
BUILD=${1:-build/dev}
OUT=${2:-/tmp/spelling_window}
rm -rf "$OUT" && mkdir -p "$OUT"
export DISPLAY=:96
Xvfb :96 -screen 0 1400x2300x24 >"$OUT/xvfb.log" 2>&1 &
XPID=$!
trap 'kill $XPID 2>/dev/null || true' EXIT
sleep 1.5
ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "$BUILD/src/app/quillmere" --level 1 --frames 1500 \
  --data-dir "$OUT/data" --screenshot "$OUT/final.png" >"$OUT/app.log" 2>&1 &
APID=$!
for i in $(seq 1 40); do
  grep -q "DoInit end" "$OUT/app.log" 2>/dev/null && break
  sleep 0.5
done
WID=$(xdotool search --name Quillmere | head -1)
shot() { import -window root "$OUT/$1.png"; }
# The window is the 1080 x 1920 design at half size. Grid "nehot": n e h over o t.
tap() { xdotool mousemove --window "$WID" "$1" "$2" click 1; sleep 0.4; }
shot 1_opened
tap 192 556
tap 231 634
shot 2_mid_word
tap 309 634
sleep 1.2 && shot 3_target
sleep 3 && shot 4_back_to_title
wait $APID || true
grep -c "GameInit--8InitFinished--end" "$OUT/app.log" >/dev/null && grep -q "word_verification result=answer" "$OUT/app.log" &&
  grep -q "PushDialog: Main_Dialog" "$OUT/app.log" && echo "level 1 cleared; screenshots in $OUT"
