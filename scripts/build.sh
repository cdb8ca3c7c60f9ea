#!/usr/bin/env bash
# Configures and builds the main tree in build/: everything (desktop program, command-line tool, tests,
# benchmarks), or only the targets named in SORABITO_TARGETS (scripts/run.sh builds just what it starts).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORABITO_WERROR=ON "$@" >/dev/null
targets=()
for t in ${SORABITO_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build build -j "$(nproc)" "${targets[@]}"
