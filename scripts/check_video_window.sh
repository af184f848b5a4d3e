#!/bin/bash
# Plays a new player's opening video in a real window under Xvfb and times it by the wall clock: from
# "start_open_animation" to "end_open_animation" should take the clip's 12 s (the window keeps its pace
# while the video lifts the frame-rate target). Screenshots and the log go to OUT (default
# /tmp/video_window). Needs xvfb, xdotool and imagemagick.
#   scripts/check_video_window.sh [BUILD_DIR] [OUT]
set -eu
BUILD=${1:-build/dev}
OUT=${2:-/tmp/video_window}
rm -rf "$OUT" && mkdir -p "$OUT"
export DISPLAY=:95
Xvfb :95 -screen 0 1400x2300x24 >"$OUT/xvfb.log" 2>&1 &
XPID=$!
trap 'kill $XPID 2>/dev/null || true; kill $APID 2>/dev/null || true' EXIT
sleep 1.5
ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0 SDL_AUDIODRIVER=dummy stdbuf -oL -eL "$BUILD/src/app/quillmere" --data-dir "$OUT/data" >"$OUT/app.log" 2>&1 &
APID=$!
wait_for() { for _ in $(seq 1 1200); do grep -q "$1" "$OUT/app.log" && return 0; sleep 0.1; done; return 1; }
wait_for "start_open_animation"
START=$(date +%s.%N)
sleep 3
import -window root "$OUT/1_video_3s.png"
sleep 4
import -window root "$OUT/2_video_7s.png"
wait_for "end_open_animation"
END=$(date +%s.%N)
kill $APID 2>/dev/null || true
echo "opening video took $(echo "$END - $START" | bc) s of wall time"
echo "screenshots in $OUT"
