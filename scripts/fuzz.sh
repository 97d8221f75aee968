#!/usr/bin/env bash
# Runs every fuzz target of the sanitizer build (build/asan, clang) for SECONDS each (default 300), one
# after another, on its seeds: the real level, path, screen files (made into inputs here), the
# hand-made seeds and the regression inputs of past crashes in fuzz/corpus/TARGET/. Inputs it
# finds go to build/asan/fuzz/TARGET/, crashing ones to build/asan/fuzz/crashes/: copy those
# into fuzz/corpus/TARGET/ once fixed. Prints one summary line per target; exit 1 on a crash.
# FUZZ_TARGETS names a few of room_file, save_file and script to run only those.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
bin=build/asan/bin
work=build/asan/fuzz
mkdir -p "$work/crashes"

# The loader's first byte chooses what the rest is: 0 a screen, N level N, 91 paths.tmj.
seeds="$work/seeds/room_file"
rm -rf "$seeds" && mkdir -p "$seeds"
for file in screens/*.tmj; do
  { printf '\x00'; cat "$file"; } > "$seeds/screen-$(basename "$file")"
done
for file in levels/level*.tmj; do
  n=$(basename "$file" .tmj)
  n=${n#level}
  { printf "\\x$(printf '%02x' "$n")"; cat "$file"; } > "$seeds/$(basename "$file")"
done
{ printf '\x5b'; cat levels/paths.tmj; } > "$seeds/paths.tmj"

failed=0
for target in ${FUZZ_TARGETS:-room_file save_file script}; do
  # A short run (make test's) starts from the seeds and regressions alone, so that its time
  # does not grow with what longer runs have found.
  found="$work/$target"
  if [ "$seconds" -lt 60 ]; then
    found="$work/short/$target"
    rm -rf "$found"
  fi
  mkdir -p "$found"
  corpora=("$found" "fuzz/corpus/$target")
  [ -d "$work/seeds/$target" ] && corpora+=("$work/seeds/$target")
  options=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=3072 -print_final_stats=1
           -artifact_prefix="$work/crashes/$target-")
  [ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
  log="$work/$target.log"
  status=0
  "$bin/fuzz_$target" "${options[@]}" "${corpora[@]}" > "$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<< "$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<< "$last")
  corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<< "$last")
  echo "fuzz_$target: ${seconds} s, ${runs:-0} runs (${rate:-0}/s), cov ${cov:-?}, ft ${ft:-?}, corpus ${corp:-?}, exit $status"
  if [ "$status" -ne 0 ]; then
    failed=1
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written|accepted file|save file:|script leaves|script meets|script output|a refusal' "$log" | head -20
  fi
done
exit $failed
