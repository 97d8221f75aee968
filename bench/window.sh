#!/usr/bin/env bash
# The window's figures as ratios against the bare SDL2 window of /work/shared/perf, both run
# in the same round under one Xvfb, on the same cores, one after the other:
#   first present  ms from process start to the first present (the game's is room1 fully drawn)
#   peak RSS       the process's high-water mark
#   idle CPU       CPU seconds over IDLE_S while level 1 waits for a touch (bare: presenting)
#   roll CPU       CPU seconds over ROLL_S from the strike of a full-power shot in level 1
#   menu           presents per second and CPU seconds over IDLE_S on the main menu, whose
#                  ball never stops rolling
# Usage: bench/window.sh [ROUNDS]   (CPUS=cores for the programs, XCPU=core for Xvfb)
# Prints one line per round and per figure, then min and median of each ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
cpus=${CPUS:-4-7}
xcpu=${XCPU:-3}
idle=${IDLE_S:-10}
roll=${ROLL_S:-3}
game=$PWD/build/default/bin/flagshot
ref=${REFERENCE_DIR:-/work/shared/perf}
work=$(mktemp -d)
trap 'kill "$xpid" 2>/dev/null || true; rm -rf "$work"' EXIT

gcc -O2 -shared -fPIC "$ref/firstframe.c" -o "$work/firstframe.so" -ldl
gcc -O2 -shared -fPIC bench/present_count.c -o "$work/present_count.so" -ldl
g++ -O2 "$ref/bare_sdl.cpp" -o "$work/bare_sdl" $(sdl2-config --cflags --libs)

display=:$((70 + RANDOM % 200))
taskset -c "$xcpu" Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy

cpu_s() {  # CPU seconds (user + system, every thread) of a process so far
  awk -v t="$(getconf CLK_TCK)" '{print ($14 + $15) / t}' "/proc/$1/stat"
}
presents() { tr -d ' ' <"$work/presents"; }
rss_mb() { awk '/VmHWM/ {print $2 / 1024}' "/proc/$1/status"; }
first_ms() {  # first_ms PROGRAM: ms to the first present, the process ended there
  LD_PRELOAD=$work/firstframe.so FIRSTFRAME_EXIT=1 XDG_DATA_HOME=$work/data-$RANDOM \
    taskset -c "$cpus" "$1" 2>&1 >/dev/null | awk '/first-present-ms/ {print $2}'
}
start() {  # start PROGRAM: runs it counting presents, sets $pid
  rm -rf "$work/data" "$work/presents"
  LD_PRELOAD=$work/present_count.so PRESENT_COUNT_FILE=$work/presents XDG_DATA_HOME=$work/data \
    taskset -c "$cpus" "$1" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 100); do
    [ -s "$work/presents" ] && break
    sleep 0.05
  done
}
stop() {
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
# Room pixels to window pixels: the 540 x 960 window shows the 960 x 1704 room at 0.5625.
click() {  # click ROOM_X ROOM_Y on the game's window
  local x y
  x=$(awk -v v="$1" 'BEGIN {print int(v * 0.5625)}')
  y=$(awk -v v="$2" 'BEGIN {print int(v * 0.5625 + 0.75)}')
  xdotool mousemove --window "$wid" "$x" "$y" mousedown 1
  sleep 0.15
  xdotool mouseup 1
}
over() {  # over SECONDS: CPU seconds and presents of $pid over that long, as "cpu presents"
  local c0 p0 c1 p1
  c0=$(cpu_s "$pid")
  p0=$(presents)
  sleep "$1"
  c1=$(cpu_s "$pid")
  p1=$(presents)
  awk -v a="$c0" -v b="$c1" -v p="$p0" -v q="$p1" 'BEGIN {printf "%.3f %d\n", b - a, q - p}'
}

results=$work/results
: >"$results"
for round in $(seq 1 "$rounds"); do
  bare_first=$(first_ms "$work/bare_sdl")
  game_first=$(first_ms "$game")

  start "$work/bare_sdl"
  sleep 1
  read -r bare_idle bare_presents < <(over "$idle")
  read -r bare_roll _ < <(over "$roll")
  bare_rss=$(rss_mb "$pid")
  stop

  start "$game"
  wid=$(xdotool search --sync --pid "$pid" | head -1)
  sleep 1
  read -r menu_cpu menu_presents < <(over "$idle")
  click 480 820  # play: the level page
  sleep 1
  click 260 480  # level 1
  sleep 1.5
  read -r game_idle _ < <(over "$idle")
  xdotool mousemove --window "$wid" 56 168 mousedown 1  # aim up and left, full power
  sleep 0.1
  xdotool mouseup 1
  read -r game_roll roll_presents < <(over "$roll")
  game_rss=$(rss_mb "$pid")
  stop

  awk -v r="$round" -v bf="$bare_first" -v gf="$game_first" -v br="$bare_rss" -v gr="$game_rss" \
    -v bi="$bare_idle" -v gi="$game_idle" -v bo="$bare_roll" -v go="$game_roll" \
    -v bp="$bare_presents" -v mp="$menu_presents" -v mc="$menu_cpu" -v rp="$roll_presents" \
    -v t="$idle" -v u="$roll" 'BEGIN {
      printf "round %d: first present %.0f / %.0f ms; peak RSS %.0f / %.0f MB; idle CPU %.2f / %.2f s;", r, gf, bf, gr, br, gi, bi
      printf " roll CPU %.2f / %.2f s; menu %.1f / %.1f presents/s, CPU %.2f / %.2f s; roll %.1f presents/s\n", go, bo, mp / t, bp / t, mc, bi, rp / u
      printf "first %f\nrss %f\nidle %f\nroll %f\nmenu_cpu %f\nmenu_fps %f\nroll_fps %f\nbare_fps %f\n", gf / bf, gr / br, gi / bi, go / bo, mc / bi, mp / t, rp / u, bp / t > "/dev/stderr"
    }' 2>>"$results"
done

echo "ratios over $rounds rounds (game / bare window; fps as they are): min, median"
for k in first rss idle roll menu_cpu menu_fps roll_fps bare_fps; do
  awk -v k="$k" '$1 == k {print $2}' "$results" | sort -g |
    awk -v k="$k" '{v[NR] = $1} END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
      printf "  %-9s min %.3f  median %.3f\n", k, v[1], m}'
done
