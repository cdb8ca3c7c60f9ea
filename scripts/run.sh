#!/usr/bin/env bash
# Installs what is needed, builds and starts the desktop program from build/bin.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Only the program and the command-line tool: a first start does not wait for the tests and benchmarks.
SORABITO_TARGETS="sorabito-l6 sorabito-l6-cli" bash scripts/build.sh
# A first start gets the whole history (rounds 1 to 2085), so the first import only brings the newer rounds;
# the results site's per-round files begin at round 461. An existing database is never touched.
if [ ! -e build/bin/Loto6data_all.csv ]; then
    cp data/real/Loto6data_all.csv build/bin/Loto6data_all.csv
fi
exec build/bin/sorabito-l6
