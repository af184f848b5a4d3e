#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# As root a missing package is installed with apt-get; otherwise the one command to run is printed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  nlohmann-json3-dev libcurl4-openssl-dev libzip-dev zlib1g-dev libcpp-httplib-dev libpixman-1-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev libfuzzer-14-dev
  fonts-dejavu-core fonts-lato fonts-comfortaa scowl xvfb xauth xdotool imagemagick
  # The window library draws its message boxes with the core X fonts; the window checks find them by title.
  xfonts-base x11-utils
  # Opens links and the mail composer on the desktop.
  xdg-utils
  # The notifier shows reminders through the desktop's notification service; its tests run their own bus.
  libnotify-dev dbus
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "setup: missing packages; run:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
