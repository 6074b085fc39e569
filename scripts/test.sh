#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the engine tests, the
# window tests, then the engine tests again built with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

bash scripts/build.sh
echo "== engine tests"
ctest --test-dir build --output-on-failure -j "$jobs" -L engine
echo "== window tests"
# The widget tests run on Qt's offscreen platform, each process with a
# screen of its own; the OpenGL ones (label gui-x11) take turns on one
# virtual X server started here for the whole run.
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir build --output-on-failure -j "$jobs" -L gui

echo "== engine tests with AddressSanitizer and UndefinedBehaviorSanitizer"
bash scripts/build.sh --sanitize
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
