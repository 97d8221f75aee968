#!/usr/bin/env bash
# Builds the references' floor for the page (bare_web.cpp: a canvas at the device's pixel
# ratio cleared and presented every browser frame) with SDL's software renderer, as the game
# paints, against the same SDL2 for the web the game uses (build/web-sdl2, made by make web),
# into a folder that bench/web_page.js serves beside the game (BARE_SITE).
# Usage: bench/web_bare.sh [OUT]   (REFERENCE_DIR=the references' folder)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/bench-web-bare}
ref=${REFERENCE_DIR:-/work/shared/perf}
sdl=$PWD/build/web-sdl2
mkdir -p "$out"
NODE_PATH=/usr/share/nodejs em++ -O2 -DSW=1 -I"$sdl/include/SDL2" "$ref/bare_web.cpp" \
  -L"$sdl/lib" -lSDL2 -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0 --shell-file "$ref/page_shell.html" \
  -o "$out/index.html"
echo "$out"
