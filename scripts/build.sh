#!/usr/bin/env bash
# Configures and builds the main tree in build/ (desktop program, command-line tool, tests, benchmarks).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORABITO_WERROR=ON "$@" >/dev/null
cmake --build build -j "$(nproc)"
