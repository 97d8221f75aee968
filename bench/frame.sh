#!/usr/bin/env bash
# The frame benchmarks as ratios of Box2D's step of the same scene, each from one run of
# flagshot_bench (the reference in the same binary, repetitions interleaved), over ROUNDS runs:
# min and median of each ratio. Usage: bench/frame.sh [ROUNDS]   (CPU=core to run on)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
cpu=${CPU:-14}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for round in $(seq 1 "$rounds"); do
  taskset -c "$cpu" build/default/bin/flagshot_bench --benchmark_filter='Frame' \
    --benchmark_min_time=0.2 | grep '^ratio' | tee -a "$out" | sed "s/^/round $round: /"
done
for name in BM_FrameNoDraw BM_Frame; do
  awk -v n="$name" '$2 == n {print $NF}' "$out" | sort -g | awk -v n="$name" '{v[NR] = $1}
    END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%s / BM_Box2DFrame: min %.3f  median %.3f over %d runs\n", n, v[1], m, NR}'
done
