#!/usr/bin/env bash
# Where the window's CPU goes while level 1 waits for a touch: run time and wake-ups of each
# thread of the game over SECONDS, then of bare_sw idle over as long (schedstat, status).
# SOUND=off starts the game with the sound setting off (its save file says so).
# Usage: bench/idle_threads.sh [SECONDS]   (CPUS, XCPU, GAME, REFERENCE_DIR as bench/window.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-5}
cpus=${CPUS:-4-7}
xcpu=${XCPU:-3}
game=${GAME:-$PWD/build/default/bin/flagshot}
ref=${REFERENCE_DIR:-/work/shared/perf}
work=$(mktemp -d)
xpid=
pid=
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; kill "$xpid" 2>/dev/null; rm -rf "$work"' EXIT
. bench/x_display.sh

threads() {  # one line per thread of $pid: id name run-ns voluntary involuntary
  for t in /proc/"$pid"/task/*; do
    echo "$(basename "$t") $(tr ' ' _ <"$t/comm") $(awk '{print $1}' "$t/schedstat")" \
      "$(awk '/^voluntary/ {v = $2} /^nonvoluntary/ {n = $2} END {print v, n}' "$t/status")"
  done | sort
}
measure() {  # measure NAME: each thread's CPU and wake-ups over $secs
  threads >"$work/a"
  sleep "$secs"
  threads >"$work/b"
  join "$work/a" "$work/b" | awk -v n="$1" -v s="$secs" '{
    printf "%-8s %-16s %7.2f ms CPU  %5d wake-ups\n", n, $2, ($7 - $3) / 1e6, $8 - $4; t += $7 - $3 }
    END {printf "%-8s %-16s %7.2f ms CPU over %d s\n", n, "all", t / 1e6, s}'
}

if [ "${SOUND:-on}" = off ]; then
  mkdir -p "$work/data/flagshot/flagshot"
  printf '[ses]\nacmakapama=0\n' >"$work/data/flagshot/flagshot/save.ini"
fi
XDG_DATA_HOME=$work/data taskset -c "$cpus" "$game" >/dev/null 2>&1 &
pid=$!
wid=
for _ in $(seq 1 100); do
  wid=$(xdotool search --pid "$pid" 2>/dev/null | head -1 || true)
  [ -n "$wid" ] && break
  sleep 0.05
done
[ -n "$wid" ] || { echo "no game window" >&2; exit 1; }
click() {  # click ROOM_X ROOM_Y: on the 540 x 960 window, the room letterboxed in it
  xdotool mousemove --window "$wid" $(($1 * 540 / 960)) $(($2 * 540 / 960 + 1)) mousedown 1
  sleep 0.15
  xdotool mouseup 1
}
sleep 2
click 480 820  # play: the level page
sleep 1
click 260 480  # level 1
sleep 1.5
measure game
kill "$pid"
wait "$pid" 2>/dev/null || true

taskset -c "$cpus" "$work/bare_sw" idle 540 960 &
pid=$!
sleep 2
measure bare_sw
