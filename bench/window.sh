#!/usr/bin/env bash
# The window's figures as ratios against the references' SDL2 window that paints in software as
# the game does (bare_sw.cpp), both run in the same round under one Xvfb, on the same cores, one
# after the other, at each size of SIZES (the game's window resized to it from the default):
#   first    ms from the program's exec to the first present (the game's is room1 fully drawn),
#            at the default size, against bare_sw's (timed by bench/start_clock.c: the process's
#            start in /proc, in 10 ms ticks, was off by up to 10 ms either way)
#   rss      the process's peak resident memory, against bare_sw presenting at the same size
#   menu     CPU over IDLE_S on the main menu, whose ball always rolls, against bare_sw present
#   idle     CPU over IDLE_S while level 1 waits for a touch, against bare_sw idle
#   roll     CPU over ROLL_S from the strike of a full-power shot, against bare_sw present
#   fps      presents per second while that shot rolls, against bare_sw present's
# CPU is the run time of every thread (schedstat, in nanoseconds: a tick-counted figure is too
# coarse for an idle window). Presents and the first present are counted by bench/present_hook.c
# for both programs alike (SDL_RenderPresent, SDL_UpdateWindowSurface[Rects]).
# Usage: bench/window.sh [ROUNDS]   (CPUS=cores for the programs, XCPU=core for Xvfb,
#        SIZES="540x960 1440x2560", IDLE_S=10, ROLL_S=3, REFERENCE_DIR=the references' folder)
# Prints one line per round and size, then min and median of each ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
cpus=${CPUS:-4-7}
xcpu=${XCPU:-3}
idle=${IDLE_S:-10}
roll=${ROLL_S:-3}
sizes=${SIZES:-540x960 1440x2560}
game=${GAME:-$PWD/build/default/bin/flagshot}
ref=${REFERENCE_DIR:-/work/shared/perf}
work=$(mktemp -d)
xpid=
trap 'kill "$xpid" 2>/dev/null || true; rm -rf "$work"' EXIT

gcc -O2 -shared -fPIC bench/present_hook.c -o "$work/present_hook.so" -ldl
gcc -O2 bench/start_clock.c -o "$work/start_clock"
. bench/x_display.sh

cpu_ns() {  # run time of every thread of a process so far, in nanoseconds
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d\n", s}'
}
presents() { tr -d ' ' <"$work/presents"; }
rss_mb() { awk '/VmHWM/ {print $2 / 1024}' "/proc/$1/status"; }
first_ms() {  # first_ms PROGRAM: ms to its first present, the process ended there
  local ms
  for _ in 1 2 3; do
    ms=$(LD_PRELOAD=$work/present_hook.so FIRST_PRESENT=1 XDG_DATA_HOME=$work/data-$RANDOM \
      timeout -k 2 10 taskset -c "$cpus" "$work/start_clock" "$1" 2>&1 >/dev/null |
      awk '/first-present-ms/ {print $2}')
    [ -n "$ms" ] && break
  done
  echo "${ms:?no first present from $1}"
}
start() {  # start PROGRAM ARGS...: runs it counting presents, sets $pid; tries again where no
  # window shows within 5 s (a reference that failed to open one)
  for _ in 1 2 3; do
    rm -rf "$work/data" "$work/presents"
    LD_PRELOAD=$work/present_hook.so PRESENT_COUNT_FILE=$work/presents XDG_DATA_HOME=$work/data \
      taskset -c "$cpus" "$@" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 1 100); do
      [ -s "$work/presents" ] && return 0
      sleep 0.05
    done
    stop
  done
  echo "no window from $1" >&2
  exit 1
}
stop() {  # ends $pid: asked first, killed where it does not end within 2 s (SDL turns a
  # TERM into a quit event, which a program stuck without its window may never read)
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 1 40); do
    [ "$(awk '{print $3}' /proc/"$pid"/stat 2>/dev/null)" = Z ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
over() {  # over SECONDS: CPU seconds and presents of $pid over that long, as "cpu presents"
  local c0 p0 c1 p1
  c0=$(cpu_ns "$pid")
  p0=$(presents)
  sleep "$1"
  c1=$(cpu_ns "$pid")
  p1=$(presents)
  awk -v a="$c0" -v b="$c1" -v p="$p0" -v q="$p1" 'BEGIN {printf "%.4f %d\n", (b - a) / 1e9, q - p}'
}
# Room pixels to window pixels through the letterbox of a WxH window.
click() {  # click ROOM_X ROOM_Y [hold]: on the game's window
  local x y
  read -r x y < <(awk -v w="$width" -v h="$height" -v rx="$1" -v ry="$2" 'BEGIN {
    s = w / 960 < h / 1704 ? w / 960 : h / 1704
    printf "%d %d\n", rx * s + (w - 960 * s) / 2, ry * s + (h - 1704 * s) / 2 + 0.5 }')
  xdotool mousemove --window "$wid" "$x" "$y" mousedown 1
  sleep "${3:-0.15}"
  xdotool mouseup 1
}
game_window() {  # sets $wid to the game's window, waiting for it a while
  wid=
  for _ in $(seq 1 100); do
    wid=$(xdotool search --pid "$pid" 2>/dev/null | head -1 || true)
    [ -n "$wid" ] && return 0
    sleep 0.05
  done
  echo "no game window" >&2
  exit 1
}

results=$work/results
: >"$results"
for round in $(seq 1 "$rounds"); do
  bare_first=$(first_ms "$work/bare_sw")
  game_first=$(first_ms "$game")
  echo "first $(awk -v g="$game_first" -v b="$bare_first" 'BEGIN {print g / b}') default" >>"$results"
  line="round $round: first present $game_first / $bare_first ms"
  for size in $sizes; do
    width=${size%x*}
    height=${size#*x}
    start "$work/bare_sw" present "$width" "$height"
    sleep 1
    read -r bare_present bare_frames < <(over "$idle")
    read -r bare_roll _ < <(over "$roll")
    bare_rss=$(rss_mb "$pid")
    stop
    start "$work/bare_sw" idle "$width" "$height"
    sleep 1
    read -r bare_idle _ < <(over "$idle")
    stop

    start "$game"
    game_window
    if [ "$size" != 540x960 ]; then
      xdotool windowsize "$wid" "$width" "$height"
      sleep 1
    fi
    sleep 1
    read -r menu_cpu _ < <(over "$idle")
    click 480 820  # play: the level page
    sleep 1
    click 260 480  # level 1
    sleep 1.5
    read -r game_idle _ < <(over "$idle")
    click 100 297 0.1  # aimed up and left at full power, the knob where it starts
    read -r game_roll roll_frames < <(over "$roll")
    game_rss=$(rss_mb "$pid")
    stop

    awk -v s="$size" -v br="$bare_rss" -v gr="$game_rss" -v bp="$bare_present" -v mc="$menu_cpu" \
      -v bi="$bare_idle" -v gi="$game_idle" -v bo="$bare_roll" -v go="$game_roll" \
      -v bf="$bare_frames" -v rf="$roll_frames" -v t="$idle" -v u="$roll" 'BEGIN {
        printf "rss %f %s\nmenu %f %s\nidle %f %s\nroll %f %s\nfps %f %s\n", gr / br, s, mc / bp, s, gi / bi, s, go / bo, s, (rf / u) / (bf / t), s
      }' >>"$results"
    line+=$(awk -v s="$size" -v br="$bare_rss" -v gr="$game_rss" -v bp="$bare_present" \
      -v mc="$menu_cpu" -v bi="$bare_idle" -v gi="$game_idle" -v bo="$bare_roll" \
      -v go="$game_roll" -v bf="$bare_frames" -v rf="$roll_frames" -v t="$idle" -v u="$roll" 'BEGIN {
        printf "; %s: peak RSS %.1f / %.1f MB, menu CPU %.3f / %.3f s, idle CPU %.3f / %.3f s,", s, gr, br, mc, bp, gi, bi
        printf " roll CPU %.3f / %.3f s, %.1f / %.1f presents/s", go, bo, rf / u, bf / t }')
  done
  echo "$line"
done

echo "ratios over $rounds rounds (game / bare_sw): min, median"
awk '{print $1, $3}' "$results" | sort -u | while read -r k s; do
  awk -v k="$k" -v s="$s" '$1 == k && $3 == s {print $2}' "$results" | sort -g |
    awk -v k="$k" -v s="$s" '{v[NR] = $1} END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
      printf "  %-5s %-10s min %.3f  median %.3f\n", k, s, v[1], m}'
done
