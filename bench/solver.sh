#!/usr/bin/env bash
# flagshot-solve --all on two cores against itself on one, interleaved round by round: the ratio
# of the two wall times (at most 0.55 means it uses what it is given). Each output is compared
# with the first one's, so a round that changed any line is reported.
# Usage: bench/solver.sh [ROUNDS]   (ONE=core for one, TWO=cores for two)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
one=${ONE:-12}
two=${TWO:-12,13}
solve=${SOLVE_BIN:-$PWD/build/default/bin/flagshot-solve}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ratios=()
for round in $(seq 1 "$rounds"); do
  line="round $round:"
  times=()
  for cpus in "$one" "$two"; do
    start=$(date +%s.%N)
    taskset -c "$cpus" "$solve" --all >"$work/out-$cpus" || true
    end=$(date +%s.%N)
    t=$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.1f", b - a}')
    [ -f "$work/first" ] || cp "$work/out-$cpus" "$work/first"
    same=$(cmp -s "$work/out-$cpus" "$work/first" && echo same || echo DIFFERENT)
    line="$line cpus $cpus ${t} s ($same);"
    times+=("$t")
  done
  ratio=$(awk -v a="${times[0]}" -v b="${times[1]}" 'BEGIN {printf "%.3f", b / a}')
  ratios+=("$ratio")
  echo "$line two / one $ratio"
done
cp "$work/first" "${SOLVE_OUT:-/dev/null}"
printf '%s\n' "${ratios[@]}" | sort -g | awk '{v[NR] = $1} END {
  m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
  printf "two cores / one: min %.3f  median %.3f over %d rounds\n", v[1], m, NR}'
