#!/usr/bin/env bash
# The frame benchmarks as ratios of two Box2D references, measured on one core (`CPU`) in the
# same round: BM_Box2DFrame (the frame's own scene built in Box2D, in the same binary, its
# repetitions interleaved with the game's) and the team's shared reference program
# (box2d_scene.cpp in REFERENCE_DIR: a level-sized scene stepping by itself), run three times
# just before and three times just after flagshot_bench. Each side's time is the fastest of its
# repetitions: a busy machine slows some, never speeds one up.
# Usage: bench/frame.sh [ROUNDS]   Prints each round, then min and median of each ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
cpu=${CPU:-14}
ref=${REFERENCE_DIR:-/work/shared/perf}
bench=${BENCH:-build/default/bin/flagshot_bench}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -O2 "$ref/box2d_scene.cpp" -o "$work/box2d_scene" -lbox2d
scene() {  # microseconds per step of the shared reference, the fastest of three runs
  for _ in 1 2 3; do
    taskset -c "$cpu" "$work/box2d_scene" 100000 | awk '/us\/step/ {print $4}'
  done | sort -g | head -1
}
: >"$work/ratios"
for round in $(seq 1 "$rounds"); do
  before=$(scene)
  taskset -c "$cpu" "$bench" \
    --benchmark_filter='^BM_(Frame|FrameNoDraw|Box2DFrame)$' --benchmark_min_time=0.2 \
    --benchmark_out="$work/run.json" --benchmark_out_format=json >/dev/null 2>&1
  after=$(scene)
  python3 - "$work/run.json" "$before" "$after" "$round" >>"$work/ratios" <<'EOF'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
best = {}
for r in runs:
    if r.get("run_type") == "iteration":
        best[r["name"]] = min(best.get(r["name"], 1e18), r["cpu_time"])
scene = min(float(sys.argv[2]), float(sys.argv[3])) * 1000  # ns
for game in ("BM_FrameNoDraw", "BM_Frame"):
    print(f'{game} BM_Box2DFrame {best[game] / best["BM_Box2DFrame"]:.4f}')
    print(f'{game} box2d_scene {best[game] / scene:.4f}')
print(f'# round {sys.argv[4]}: BM_FrameNoDraw {best["BM_FrameNoDraw"]:.0f} ns, '
      f'BM_Frame {best["BM_Frame"]:.0f} ns, BM_Box2DFrame {best["BM_Box2DFrame"]:.0f} ns, '
      f'box2d_scene {scene:.0f} ns')
EOF
  tail -1 "$work/ratios"
done
for game in BM_FrameNoDraw BM_Frame; do
  for reference in BM_Box2DFrame box2d_scene; do
    awk -v g="$game" -v r="$reference" '$1 == g && $2 == r {print $3}' "$work/ratios" | sort -g |
      awk -v g="$game" -v r="$reference" '{v[NR] = $1}
        END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "%s / %s: min %.3f  median %.3f over %d runs\n", g, r, v[1], m, NR}'
  done
done
