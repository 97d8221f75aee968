#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when one is missing.
# `install-deps.sh web` adds the web page's (emscripten, Chromium, Node.js, the font cutter,
# brotli for the page's compressed copies),
# `install-deps.sh package` the Debian package's.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config make libsdl2-dev nlohmann-json3-dev libstb-dev
  fonts-dejavu-core fonts-comic-neue libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-apps x11-utils clang-format clang libclang-rt-14-dev
  # the benchmarks' references and the window's measuring script only
  libbox2d-dev xdotool)
for group in "$@"; do
  case "$group" in
    # dpkg-dev unpacks SDL2's source package; node and npm may come from elsewhere.
    web) packages+=(emscripten chromium python3-fonttools dpkg-dev brotli)
      command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm) ;;
    package) packages+=(dpkg-dev desktop-file-utils python3 lintian) ;;
    *) echo "install-deps.sh: no group '$group'" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
