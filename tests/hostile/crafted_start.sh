#!/usr/bin/env bash
# The program started on crafted files: a refused settings file, demo scene or data folder stops it with
# one message and status 1; an out-of-range number on the command line is refused; anything else is
# logged and the program runs on. It never crashes, and nothing the player had is lost or overwritten.
set -uo pipefail
game="$1"
resources="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# expect STATUS MESSAGE ARGS...: the program's exit status and a fragment of what it printed.
expect() {
  local want="$1" message="$2"
  shift 2
  local out status
  out="$(timeout 60 "$game" --headless --frames 2 "$@" 2>&1)"
  status=$?
  if [[ $status -ne $want ]] || ! grep -qF -- "$message" <<<"$out"; then
    echo "FAIL: $* -> status $status (want $want), output:"
    echo "$out" | head -5
    failures=$((failures + 1))
  fi
}

nested() { python3 -c "import sys; n=int(sys.argv[1]); print('{\"a\":' * n + '1' + '}' * n)" "$1"; }

# The data folder: a file in its way, or a parent that is a file. The file stays as it was.
echo "player's notes" >"$work/in-the-way"
expect 1 "cannot be created" --data-dir "$work/in-the-way"
expect 1 "cannot be created" --data-dir "$work/in-the-way/quillmere"
grep -qx "player's notes" "$work/in-the-way" || { echo "FAIL: the file in the way was changed"; failures=$((failures + 1)); }

# Numbers on the command line beyond their range.
expect 2 "--frames needs a whole number" --frames 99999999999999999999
expect 2 "--frames needs a whole number" --frames -1
expect 2 "--frames needs a whole number" --frames 1e3

# Settings files: nested, trailing data, an endless device, a pipe; many keys are read.
mkdir -p "$work/data"
nested 50000 >"$work/deep.json"
printf '{"env": "dev"}\0{"env": "production"}' >"$work/nul.json"
mkfifo "$work/pipe.json"
expect 1 "nesting deeper than 256" --data-dir "$work/data" --config "$work/deep.json"
expect 1 "NUL byte" --data-dir "$work/data" --config "$work/nul.json"
expect 1 "is not a regular file" --data-dir "$work/data" --config /dev/zero
expect 1 "is not a regular file" --data-dir "$work/data" --config "$work/pipe.json"
python3 -c "import json; print(json.dumps({'k%d' % i: i for i in range(100000)}))" >"$work/many.json"
expect 0 "" --data-dir "$work/data" --config "$work/many.json"

# Preferences the program cannot read: logged, kept aside, and the program plays on.
nested 100000 >"$work/data/prefs.json"
expect 0 "[Prefs] unreadable preferences file" --data-dir "$work/data"
cmp -s "$work/data/prefs.json.bad" <(nested 100000) || { echo "FAIL: the unreadable preferences were not kept"; failures=$((failures + 1)); }

# The demo scene: nested, or with names too long for the file system.
cp -r "$resources" "$work/resources"
nested 40000 >"$work/resources/Demo/Engine_Demo.prefab"
expect 1 "nesting deeper than 256" --data-dir "$work/data" --resources "$work/resources" --demo
long="$(printf 'x%.0s' $(seq 300))"
python3 - "$resources/Demo/Engine_Demo.prefab" "$long" >"$work/resources/Demo/Engine_Demo.prefab" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
print(re.sub(r'"(sprite|clip)": "[^"]*"', lambda m: '"%s": "Demo/%s"' % (m.group(1), sys.argv[2]), text))
PY
expect 0 "sprite not found: Demo/xxx" --data-dir "$work/data" --resources "$work/resources" --demo

if [[ $failures -ne 0 ]]; then
  echo "$failures crafted starts misbehaved"
  exit 1
fi
echo "every crafted start behaved"
