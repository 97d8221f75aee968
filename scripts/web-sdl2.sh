#!/usr/bin/env bash
# Builds SDL2 for the web from Debian's own SDL2 source package, static, with Debian's emscripten.
# Usage: scripts/web-sdl2.sh PREFIX
# The result is installed under PREFIX (lib/libSDL2.a, include/SDL2, lib/cmake/SDL2) and kept:
# a second run with the same source version does nothing.
set -euo pipefail
prefix=${1:?usage: web-sdl2.sh PREFIX}
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
work="$prefix/work"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# `apt-get source` needs deb-src lines. They are the twins of the machine's own Debian lines
# (same mirrors, suites, components and keys), written once into a file of our own.
twin=/etc/apt/sources.list.d/flagshot-deb-src.sources
have_src() { apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package: libsdl2'; }
if ! have_src; then
  if [ ! -e "$twin" ]; then
    tmp=$(mktemp)
    # deb822 files: each stanza of Types: deb with a Debian URI, copied with Types: deb-src.
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -e "$f" ] && [ "$f" != "$twin" ] || continue
      awk 'BEGIN { RS = ""; ORS = "\n\n" }
           /(^|\n)Types:[^\n]*(^|[ \t])deb([ \t]|\n|$)/ && /(^|\n)URIs:[^\n]*debian/ &&
           !/(^|\n)Types:[^\n]*deb-src/ {
             sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f" >>"$tmp"
    done
    # One-line files: "deb [opts] URI suite components" becomes "deb-src ...", as a stanza.
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -e "$f" ] || continue
      awk '$1 == "deb" && /debian/ {
             i = 2; opts = ""
             if ($2 ~ /^\[/) { while ($i !~ /\]$/) { opts = opts " " $i; i++ } opts = opts " " $i; i++ }
             uri = $i; suite = $(i + 1); comps = ""
             for (j = i + 2; j <= NF; j++) comps = comps (comps == "" ? "" : " ") $j
             printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n", uri, suite, comps
             if (match(opts, /signed-by=[^] ]+/))
               printf "Signed-By: %s\n", substr(opts, RSTART + 10, RLENGTH - 10)
             printf "\n" }' "$f" >>"$tmp"
    done
    if [ ! -s "$tmp" ]; then
      echo "web-sdl2: found no Debian source lines to make deb-src twins of" >&2
      exit 1
    fi
    echo "web-sdl2: adding deb-src lines in $twin"
    $sudo install -m 644 "$tmp" "$twin"
    rm -f "$tmp"
  fi
  $sudo apt-get update -qq
fi

version=$(apt-cache showsrc libsdl2 | awk '/^Version:/ { print $2; exit }')
stamp="$prefix/built-from"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "libsdl2 $version" ] && [ -f "$prefix/lib/libSDL2.a" ]; then
  exit 0
fi

echo "web-sdl2: building SDL2 $version from Debian's source package"
rm -rf "$work" "$prefix/lib" "$prefix/include"
mkdir -p "$work"
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(-o APT::Sandbox::User=root)  # root downloads into our folder
(cd "$work" && apt-get source -qq --download-only "${sandbox[@]}" "libsdl2=$version" >/dev/null)
dsc=$(ls "$work"/libsdl2_*.dsc)
dpkg-source --no-check -x "$dsc" "$work/src" >/dev/null

# The SDL2 build runs emcc; emcc needs acorn, which Debian ships outside node's default path.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# SDL's configure asks emcc about some 160 libc functions and headers, two seconds each. The
# answers are facts of Debian's emscripten, kept in web-sdl2-checks.cmake; FLAGSHOT_SDL2_CHECKS=ask
# asks them all again and writes that file anew.
here=$(cd "$(dirname "$0")" && pwd)
seed=(-C "$here/web-sdl2-checks.cmake")
[ "${FLAGSHOT_SDL2_CHECKS:-}" = ask ] && seed=()
emcmake cmake "${seed[@]}" -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
  -DSDL_OPENGL=OFF -DSDL_OPENGLES=ON \
  -DCMAKE_C_FLAGS="-ffp-contract=off" >"$work/configure.log" 2>&1 ||
  { tail -40 "$work/configure.log" >&2; exit 1; }
if [ "${FLAGSHOT_SDL2_CHECKS:-}" = ask ]; then
  {
    echo "# What SDL2's configure finds in Debian's emscripten $(emcc -dumpversion), libsdl2 $version."
    echo "# Written by scripts/web-sdl2.sh with FLAGSHOT_SDL2_CHECKS=ask; read with cmake -C."
    sed -nE 's/^((HAVE_[A-Za-z0-9_]+|STDC_HEADERS|LIBC_IS_GLIBC)):INTERNAL=(.*)$/set(\1 "\3" CACHE INTERNAL "")/p' \
      "$work/build/CMakeCache.txt" | sort
  } >"$here/web-sdl2-checks.cmake"
fi
cmake --build "$work/build" -j "${JOBS:-4}" >"$work/build.log" 2>&1 ||
  { tail -40 "$work/build.log" >&2; exit 1; }
cmake --install "$work/build" >/dev/null
echo "libsdl2 $version" >"$stamp"
# The sources and objects are not needed once installed.
rm -rf "$work"
echo "web-sdl2: SDL2 $version installed in $prefix"
