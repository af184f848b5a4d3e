#!/usr/bin/env bash
# Runs each benchmark program given (extra arguments after --) and fails when any of them fails: a
# non-zero exit, a crash, or a benchmark that stopped with an error (Google Benchmark still exits 0
# for those). Every program runs, so one failure does not hide the others' numbers.
set -u
programs=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do programs+=("$1"); shift; done
[ $# -gt 0 ] && shift
status=0
for program in "${programs[@]}"; do
  out=$(mktemp)
  "$program" "$@" 2>&1 | tee "$out"
  code=${PIPESTATUS[0]}
  if [ "$code" -ne 0 ]; then
    echo "FAILED: $program exited with $code" >&2
    status=1
  elif grep -q "ERROR OCCURRED" "$out"; then
    echo "FAILED: $program reported an error" >&2
    status=1
  fi
  rm -f "$out"
done
exit $status
