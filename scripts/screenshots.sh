#!/usr/bin/env bash
# Makes the README's pictures with flagshot-sim: docs/level1.png, docs/level46.png, docs/level71.png.
set -euo pipefail
cd "$(dirname "$0")/.."
sim=build/default/bin/flagshot-sim
mkdir -p docs
# Level 1 as the player first sees it, with its tutorial box.
printf 'goto level1\nframe 2\nscreenshot docs/level1.png\n' | "$sim"
# Level 46 while aiming: the cue turned to the finger and the aiming line.
printf 'goto level46\nset obj_hizayar y 1420\nframe 2\ndown 0 560 520\nframe 2\nscreenshot docs/level46.png\n' | "$sim"
# Level 71 just after the shot, the ball on its way to the black ball.
printf 'goto level71\nset obj_hizayar y 1380\nframe 2\ntap 0 480 300\nframe 12\nscreenshot docs/level71.png\n' | "$sim"
echo "wrote docs/level1.png docs/level46.png docs/level71.png"
