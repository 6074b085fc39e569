#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the engine and window
# tests (window tests under a virtual X server), then the engine tests again
# built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

bash scripts/build.sh
echo "== engine tests"
ctest --test-dir build --output-on-failure -j "$jobs" -L engine
echo "== window tests"
# Window tests drive real key and mouse events through the X server; on a
# loaded machine an event can still arrive late, so a failed window test is
# run once more before it counts.
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir build --output-on-failure -j "$(( (jobs + 1) / 2 ))" -L gui --repeat until-pass:2

echo "== engine tests with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELSAR_GUI=OFF -DPELSAR_SANITIZE=ON >/dev/null
cmake --build build-asan --target pelsar_engine_tests pelsar-batch
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
