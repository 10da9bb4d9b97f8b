#!/bin/sh
# Installs the Debian packages that building, testing and running Rivora need.
# Idempotent and non-interactive: packages already present are left alone, and nothing is asked.
set -eu

PACKAGES="
  build-essential cmake ninja-build ccache pkg-config lld
  libsdl2-dev libepoxy-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libbullet-dev libopenal-dev libglm-dev nlohmann-json3-dev libstb-dev
  fonts-dejavu-core libtinygltf-dev libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev
"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

if [ -z "$missing" ]; then
  echo "install-deps: every package is present"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
echo "install-deps: installing$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing
