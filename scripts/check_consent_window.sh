#!/bin/bash
# Answers the consent box in a real window under Xvfb, as a player would, and checks what the game keeps:
#   1. a fresh start asks; the link button opens the privacy page (a stand-in xdg-open records it) and
#      the box comes back; "Yes" agrees and "device.consent" is kept as 1;
#   2. the next start answers "agreed" without a box;
#   3. another fresh start answered by the Escape key declines and keeps 0.
# Writes logs and screenshots to OUT (default /tmp/consent_window). Needs xvfb, xdotool, imagemagick and
# the core X fonts the window library draws the box with (scripts/setup.sh installs them).
#   scripts/check_consent_window.sh [BUILD_DIR] [OUT]
set -eu
BUILD=${1:-build/dev}
OUT=${2:-/tmp/consent_window}
TITLE="Terms and Privacy"
rm -rf "$OUT" && mkdir -p "$OUT/bin"
export DISPLAY=:96
Xvfb :96 -screen 0 1000x1100x24 >"$OUT/xvfb.log" 2>&1 &
XPID=$!
APID=
trap 'kill $XPID 2>/dev/null || true; [ -n "$APID" ] && kill $APID 2>/dev/null || true' EXIT
sleep 1.5

printf '#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s/opened"\n' "$OUT" >"$OUT/bin/xdg-open"
chmod 755 "$OUT/bin/xdg-open"
printf '{"privacy_policy_url": "https://quillmere.example/privacy"}\n' >"$OUT/config.json"

fail() { echo "FAIL: $*" >&2; exit 1; }
start() {  # start NAME DATA_DIR
  PATH="$OUT/bin:$PATH" ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "$BUILD/src/app/quillmere" --demo consent \
    --config "$OUT/config.json" --data-dir "$2" >"$OUT/$1.log" 2>&1 &
  APID=$!
}
# The box is a top-level window without a class; only its title finds it. Each box is a new
# connection of the window library, which may get the window id of the box before it.
box() {
  local w
  w=$(xwininfo -root -tree | awk -v t="\"$TITLE\":" 'index($0, t) { print $1; exit }')
  [ -n "$w" ] && xwininfo -id "$w" | grep -q IsViewable && echo "$w"
  return 0
}
wait_for() {  # wait_for DESCRIPTION COMMAND...: up to 30 s
  for _ in $(seq 1 300); do "${@:2}" && return 0; sleep 0.1; done
  fail "no $1 within 30 s"
}
has_box() { [ -n "$(box)" ]; }
answered() { grep -q "^consent: $2$" "$OUT/$1.log"; }
# Buttons share the box's width in the order given (link, agree, refuse), along its bottom edge.
press() {  # press WINDOW INDEX
  local w h
  eval "$(xwininfo -id "$1" | awk '/Width:/ { print "w=" $2 } /Height:/ { print "h=" $2 }')"
  xdotool mousemove --window "$1" $((w * (2 * $2 + 1) / 6)) $((h - 27)) click 1
}
kept() { grep -q "\"device.consent\": $2" "$1/prefs.json" || fail "device.consent is not $2: $(cat "$1/prefs.json")"; }
finish() { wait $APID || fail "the game ended with $?"; APID=; }

start first "$OUT/data"
wait_for "consent box" has_box
sleep 0.5 && import -window root "$OUT/1_box.png"
press "$(box)" 0
# The page is opened once the box is gone, so a box seen after that is the next one.
wait_for "privacy page" test -s "$OUT/opened"
grep -qx "https://quillmere.example/privacy" "$OUT/opened" || fail "opened $(cat "$OUT/opened")"
wait_for "consent box again" has_box
press "$(box)" 1
wait_for "agreement" answered first agreed
finish
kept "$OUT/data" 1

# A box would wait for an answer, so the answer alone shows there was none.
start replay "$OUT/data"
wait_for "replayed answer" answered replay agreed
finish
[ "$(wc -l <"$OUT/opened")" = 1 ] || fail "the replay opened a page"

start escape "$OUT/data2"
wait_for "consent box" has_box
xdotool windowfocus --sync "$(box)" && xdotool key Escape
wait_for "refusal" answered escape declined
finish
kept "$OUT/data2" 0
echo "consent box answered and kept; screenshots and logs in $OUT"
