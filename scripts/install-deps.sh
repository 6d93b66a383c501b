#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Works as root, or as a user with sudo. --web adds what the browser build
# (scripts/web.sh) needs on top.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  nlohmann-json3-dev libsqlite3-dev zlib1g-dev libbrotli-dev libssl-dev
  # Models (glTF binaries) are read by tinygltf, compiled from its header.
  libtinygltf-dev
  libbullet-dev libcurl4-openssl-dev libcpp-httplib-dev libstb-dev libpng-dev libjpeg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # The backend stand-in serves HTTP with Boost.Beast.
  libboost-dev
  gzip openssl brotli libcli11-dev ccache ca-certificates
  # The window: SDL2 with text and sound, OpenGL through libepoxy, fonts found
  # through fontconfig (a CJK one for the Chinese texts), the developer overlay.
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libasound2-dev libepoxy-dev libfontconfig-dev libimgui-dev fonts-noto-cjk
  # Its X11 connection is watched, so a window closed from outside quits cleanly.
  libx11-dev
  # Window tests and benchmarks: a virtual display drawn by Mesa's software renderer.
  xvfb libgl1-mesa-dri
  # Window tests compile every shader offline for the browser's GLSL ES as well.
  glslang-tools
)

# The browser build: Debian's emscripten and the node it runs on; the tools that
# unpack Debian's source packages and generate SQLite's single-file source for
# the libraries built for it (scripts/web-deps.sh); Debian's chromium with a CJK
# font for the browser test, and npm for its DevTools driver.
WEB_PACKAGES=(emscripten nodejs dpkg-dev tcl debian-archive-keyring chromium fonts-noto-cjk)
if [ "${1:-}" = "--web" ]; then
  PACKAGES+=("${WEB_PACKAGES[@]}")
  # Some node builds bring npm along; Debian's own comes as a package.
  command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all build packages are present"
  exit 0
fi

echo "install-deps: installing Debian packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
