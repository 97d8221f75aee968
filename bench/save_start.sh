#!/usr/bin/env bash
# What a save file larger than any the game writes costs the start: flagshot-sim started on a
# save of 40,000 keys and on one of 1 MiB, against a save of 10 keys, interleaved launch by
# launch; each launch gets a fresh copy of its save (outside the timing), since the first save
# of a start heals the file. Two measures: the start alone (`print room`), and the start with
# the first room change (`goto level1`: room1's save, level1's load). Each round's figure is the
# sum of LAUNCHES launches; the ratios' min and median over the rounds are printed.
# Usage: bench/save_start.sh [ROUNDS]   (CPU=core, LAUNCHES=launches a round)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
cpu=${CPU:-12}
launches=${LAUNCHES:-20}
sim=${SIM_BIN:-$PWD/build/default/bin/flagshot-sim}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

played='[osdil]\nsorgu=2\n[dil]\nnedir=2\n[oyun]\nlevel=37\n[market]\ncoin=600\n[istaka]\niki=1\nuc=0\nuse=2\n[top]\nkullanma=1\n[topkullanma]\niki=0\nuc=0\ndort=0\nbes=0\nalti=0\n[ses]\nacmakapama=1\n[ayar]\ny=1300\n[extra]\n'
# N keys, or keys until the file (of HEAD bytes so far) reaches BYTES.
keys() {
  awk -v n="$1" -v bytes="${2:-0}" -v head="${3:-0}" 'BEGIN {
    for (i = 0; i < n || head < bytes; i++) { line = "key" i "=1"; print line; head += length(line) + 1 } }'
}
{ printf "$played"; keys 10; } >"$work/10keys.ini"
{ printf "$played"; keys 40000; } >"$work/40000keys.ini"
{ printf "$played"; keys 0 1048576 "$(printf "$played" | wc -c)"; } >"$work/1MiB.ini"
saves=(10keys 40000keys 1MiB)
for s in "${saves[@]}"; do echo "$s: $(stat -c %s "$work/$s.ini") bytes"; done
printf 'print room\n' >"$work/start.txt"
printf 'goto level1\nprint room\n' >"$work/roomchange.txt"

declare -A ratios
for round in $(seq 1 "$rounds"); do
  declare -A total=()
  for _ in $(seq 1 "$launches"); do
    for measure in start roomchange; do
      for s in "${saves[@]}"; do
        rm -rf "$work/dir" && mkdir "$work/dir" && cp "$work/$s.ini" "$work/dir/save.ini"
        t0=$EPOCHREALTIME
        taskset -c "$cpu" "$sim" --save-dir "$work/dir" "$work/$measure.txt" >/dev/null
        t1=$EPOCHREALTIME
        total[$measure-$s]=$(awk -v a="${total[$measure-$s]:-0}" -v b="$t0" -v c="$t1" \
          'BEGIN { printf "%.6f", a + c - b }')
      done
    done
  done
  line="round $round:"
  for measure in start roomchange; do
    for s in "${saves[@]}"; do
      ms=$(awk -v t="${total[$measure-$s]}" -v n="$launches" 'BEGIN { printf "%.2f", t / n * 1000 }')
      line="$line $measure $s ${ms} ms;"
      r=$(awk -v a="${total[$measure-$s]}" -v b="${total[$measure-10keys]}" \
        'BEGIN { printf "%.3f", a / b }')
      ratios[$measure-$s]="${ratios[$measure-$s]:-} $r"
    done
  done
  echo "$line"
done
for measure in start roomchange; do
  for s in 40000keys 1MiB; do
    printf '%s\n' ${ratios[$measure-$s]} | sort -g | awk -v what="$measure, $s / 10keys" '
      { v[NR] = $1 } END {
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%s: min %.3f  median %.3f over %d rounds\n", what, v[1], m, NR }'
  done
done
