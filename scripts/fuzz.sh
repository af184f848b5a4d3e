#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz for FUZZ_SECONDS each (FUZZ_JOBS at a time), starting from the
# committed seeds of tests/fuzz/corpus. Fails on any sanitizer report; an input that made one is kept
# in build/fuzz/findings/<target>/ (copy it to tests/fuzz/findings/<target>/ once the fault is fixed,
# so that `make test` replays it). Prints the runs each target made.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
jobs="${FUZZ_JOBS:-3}"
bin=build/fuzz/tests/fuzz
out=build/fuzz/runs
rm -rf "$out"
mkdir -p "$out"

run_one() {
  local target="$1" seconds="$2" bin="$3" out="$4"
  local corpus="$out/corpus/$target" findings="build/fuzz/findings/$target"
  mkdir -p "$corpus" "$findings"
  cp tests/fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=0" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "$bin/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=4096 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" >"$out/$target.log" 2>&1
  local status=$?
  local runs
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$target.log" | grep -o '[0-9]*$')"
  if [[ $status -eq 0 ]]; then
    echo "fuzz_$target: ${runs:-?} runs in ${seconds} s, no report"
  else
    echo "fuzz_$target: FAILED after ${runs:-?} runs (status $status), see $out/$target.log and $findings/"
  fi
  return $status
}
export -f run_one

targets=()
for f in "$bin"/fuzz_*; do targets+=("$(basename "$f" | sed 's/^fuzz_//')"); done
if [[ ${#targets[@]} -eq 0 ]]; then
  echo "fuzz: no targets in $bin (build the fuzz preset first)"
  exit 1
fi
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$bin" "$out"
status=$?
[[ $status -eq 0 ]] && echo "fuzz: every target ran clean" || echo "fuzz: a target reported a fault"
exit $status
