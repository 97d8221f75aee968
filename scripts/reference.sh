#!/usr/bin/env bash
# Records what the game does, so that a change meant only to make it faster can be checked to
# change nothing: `scripts/reference.sh DIR` writes the solver's lines for every level, the
# dumps of scripted plays (levels of each mode, moving ones among them, the menu and the shops)
# and the hashes of full-size screenshots. Run it before and after, then `diff -r` the two.
# SOLVE=0 leaves out the solver (the slow part); CPUS picks the cores it runs on.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: scripts/reference.sh DIR}
bin=build/default/bin
cpus=${CPUS:-0-3}
mkdir -p "$out"
sim() { taskset -c "$cpus" "$bin/flagshot-sim" "$@"; }

# A level played with its designed shot (knob y, aim x, aim y, release frame), dumped as it goes.
play() {
  local n=$1 knob=$2 ax=$3 ay=$4 release=$5 tag=${6:-}
  {
    printf 'set global level %s\ngoto level%s\nset obj_hizayar y %s\n' "$n" "$n" "$knob"
    [ "$release" -gt 0 ] && printf 'frame %s\n' "$release"
    printf 'dump\ndown 0 %s %s\nframe\ndump\nup 0\n' "$ax" "$ay"
    for _ in $(seq 1 30); do printf 'frame 7\ndump\n'; done
    printf 'sounds\nfile\nscreenshot %s/level%s%s.png\n' "$out" "$n" "$tag"
  } | sim >"$out/play-level$n$tag.jsonl"
}
# The level file's own designed shot ("shot": knob y, aim x, aim y, release frame).
designed() {
  python3 -c 'import json, sys
for p in json.load(open(sys.argv[1]))["properties"]:
    if p["name"] == "shot": print(p["value"])' "levels/level$1.tmj"
}
for n in 1 7 22 33 46 58 64 71 80 90; do
  # shellcheck disable=SC2046 # the shot's four numbers are four arguments
  play "$n" $(designed "$n")
done
# A miss, and a shot off to the side while the room's movers run.
play 2 1540 300 1440 0
play 33 1500 100 300 5 -side

# The menu's rolling ball, the pages, the shops with a purchase, the settings.
{
  printf 'set global para 600\nframe 40\ndump\nscreenshot %s/menu.png\n' "$out"
  for _ in $(seq 1 10); do printf 'frame 9\ndump\n'; done
  printf 'set global level 14\ngoto bolum20\nframe 2\ndump\nscreenshot %s/bolum20.png\n' "$out"
  printf 'goto ballbuy\nframe 2\ndump\nscreenshot %s/ballbuy.png\n' "$out"
  printf 'answer yes\ndown 0 300 700\nframe 80\nup 0\nframe 5\ndump\ndialogs\nsounds\n'
  printf 'goto istekabuy\nframe 2\ndump\nscreenshot %s/istekabuy.png\n' "$out"
  printf 'goto ayarlar\nframe 2\ndump\nscreenshot %s/ayarlar.png\nfile\n' "$out"
  printf 'set global dil 1\ngoto room1\nframe 30\ndump\nscreenshot %s/room1-tr.png\n' "$out"
} | sim >"$out/screens.jsonl"

(cd "$out" && sha256sum ./*.png >png.sha256 && rm -f ./*.png)
if [ "${SOLVE:-1}" != 0 ]; then
  taskset -c "$cpus" "$bin/flagshot-solve" --all >"$out/solve-all.jsonl" || true
fi
echo "wrote $out"
