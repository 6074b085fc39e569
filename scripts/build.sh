#!/usr/bin/env bash
# Configures and builds into build/ (windows, engine, pelsar-batch, tests).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELSAR_BENCHMARKS=ON >/dev/null
cmake --build build
