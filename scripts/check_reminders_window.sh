#!/bin/bash
# Hides and shows the game's window under Xvfb, as minimising and restoring it would, on a message bus of
# its own with the fake notification service, and checks what the desktop does with the reminders:
#   1. hidden: notifications.json is in the data folder (owner-only) and quillmere-notifier runs for it;
#   2. shown again: the file is gone and the notifier has ended, nothing shown;
#   3. closed: the quit path writes the batch again and starts a notifier, which the next start ends.
# When each reminder shows is checked by the notifier's own tests (tools/notifier/notifier_test.cpp).
# Writes logs and screenshots to OUT (default /tmp/reminders_window).
#   scripts/check_reminders_window.sh [BUILD_DIR] [OUT]
set -eu
BUILD=${1:-build/asan}
OUT=${2:-/tmp/reminders_window}
rm -rf "$OUT" && mkdir -p "$OUT"
DATA="$OUT/data"
# A free display number: other checks may run at the same time.
Xvfb -displayfd 3 -screen 0 540x960x24 3>"$OUT/display" >"$OUT/xvfb.log" 2>&1 &
XPID=$!
for _ in $(seq 1 100); do [ -s "$OUT/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$OUT/display")
cat >"$OUT/bus.conf" <<CONF
<busconfig><type>session</type><listen>unix:dir=$OUT</listen><auth>EXTERNAL</auth><policy context="default">
<allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy></busconfig>
CONF
BUS=$(dbus-daemon --config-file="$OUT/bus.conf" --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS=$(echo "$BUS" | head -1)
BPID=$(echo "$BUS" | tail -1)
"$BUILD/tools/notifier/fake_notification_service" >"$OUT/shown" 2>"$OUT/service.log" &
SPID=$!
APID=
trap 'kill $XPID $BPID $SPID 2>/dev/null || true; [ -n "$APID" ] && kill $APID 2>/dev/null || true' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
wait_for() {  # wait_for DESCRIPTION COMMAND...: up to 60 s
  for _ in $(seq 1 600); do "${@:2}" && return 0; sleep 0.1; done
  fail "no $1 within 60 s"
}
notifier_runs() { pgrep -f "quillmere-notifier $DATA/notifications.json" >/dev/null; }
no_notifier() { ! notifier_runs; }
no_file() { [ ! -e "$DATA/notifications.json" ]; }
start() {  # start NAME
  ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "$BUILD/src/app/quillmere" --data-dir "$DATA" >"$OUT/$1.log" 2>&1 &
  APID=$!
}
# The game is the only program with a window on this display.
window() { xdotool search --onlyvisible --name . 2>/dev/null | head -1; }

wait_for "fake service" grep -q ready "$OUT/shown"
start first
has_window() { [ -n "$(window)" ]; }
wait_for "window" has_window
sleep 20 && import -window root "$OUT/1_playing.png"
W=$(window)
xdotool windowunmap "$W"
wait_for "schedule file" test -s "$DATA/notifications.json"
[ "$(stat -c %a "$DATA/notifications.json")" = 600 ] || fail "the schedule file is not owner-only"
wait_for "notifier" notifier_runs
xdotool windowmap "$W"
wait_for "cleared schedule" no_file
wait_for "notifier's end" no_notifier
[ "$(grep -vc ready "$OUT/shown")" = 0 ] || fail "shown: $(cat "$OUT/shown")"
sleep 1 && import -window root "$OUT/2_back.png"
kill -TERM "$APID"  # what the window's close button does: pause, then quit
wait "$APID" || true
APID=
wait_for "schedule file at quit" test -s "$DATA/notifications.json"
wait_for "notifier after quit" notifier_runs
start second
wait_for "notifier's end at the next start" no_notifier
kill "$APID"; wait "$APID" || true; APID=
echo "reminders written, watched and cleared as the window hid and showed; logs in $OUT"
