#!/usr/bin/env bash
# Installs every Debian package the project needs; does nothing slow when all are there.
set -euo pipefail
packages=(
    build-essential cmake ninja-build pkg-config git
    clang libclang-rt-dev
    qt6-base-dev libgl-dev
    libcurl4-openssl-dev nlohmann-json3-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    qt6-translations-l10n qt6-charts-dev libqt6opengl6-dev
    fonts-ipafont-gothic fonts-noto-cjk xvfb xauth x11-utils xdotool
    libxcb1-dev libxcb-xtest0-dev libxcb-damage0-dev
    dpkg-dev
    python3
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
echo "installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
