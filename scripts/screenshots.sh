#!/usr/bin/env bash
# Makes the README's pictures with flagshot-sim, under docs/: the screens in both languages,
# the result panels, three levels in play and the contact sheet of every level.
set -euo pipefail
cd "$(dirname "$0")/.."
sim=build/default/bin/flagshot-sim
mkdir -p docs/screens
width=320  # a third of the room: small files, still readable

shot() {  # shot NAME LANGUAGE SCRIPT: the script runs with the language set, then the picture
  printf 'set global osdilsorgu 2\nset global dil %s\n%bframe\nscreenshot docs/screens/%s.png %s\n' "$2" "$3" "$1" "$width" | "$sim"
}

for lang in 1 2; do
  tag=$([ "$lang" = 1 ] && echo tr || echo en)
  shot "menu-$tag" "$lang" 'set global para 340\nframe 40\n'
  shot "pages-$tag" "$lang" 'set global level 14\ngoto bolum20\nframe\n'
  shot "last-page-$tag" "$lang" 'set global level 90\ngoto bolum90\nframe\n'
  shot "ballshop-$tag" "$lang" 'set global para 500\nset global top3 1\nset global topuse 3\ngoto ballbuy\nframe 2\n'
  shot "cueshop-$tag" "$lang" 'set global para 500\ngoto istekabuy\nframe 2\n'
  shot "settings-$tag" "$lang" "goto ayarlar\nframe 2\n"
  # A first clear of level 1 with its designed shot, and a miss of level 2.
  shot "success-$tag" "$lang" 'goto level1\nset obj_hizayar y 1298\nframe\ntap 0 504 700\nframe 60\n'
  shot "failure-$tag" "$lang" 'set global level 2\ngoto level2\nset obj_hizayar y 1540\nframe\ntap 0 300 1440\nframe 40\n'
done

big() {  # the levels at full size
  printf '%bscreenshot docs/%s.png 480\n' "$2" "$1" | "$sim"
}
big level1 'goto level1\nframe 2\n'
big level46 'goto level46\nset obj_hizayar y 1420\nframe 2\ndown 0 560 520\nframe 2\n'
big level71 'goto level71\nset obj_hizayar y 1380\nframe 2\ntap 0 480 300\nframe 12\n'
printf 'contactsheet docs/levels.png\n' | "$sim"
echo "wrote docs/screens/*.png, docs/level1.png, docs/level46.png, docs/level71.png, docs/levels.png"
