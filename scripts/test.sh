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
# virtual X server started here for the whole run. The server picks a free
# display number itself (-displayfd), so test runs beside each other on the
# same machine never race for one.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 300); do
  [[ -s "$display_file" ]] && break
  kill -0 "$xvfb" 2>/dev/null || { echo "test.sh: Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
DISPLAY=":$(head -n1 "$display_file")" ctest --test-dir build --output-on-failure -j "$jobs" -L gui
kill "$xvfb" 2>/dev/null || true

echo "== engine tests with AddressSanitizer and UndefinedBehaviorSanitizer"
bash scripts/build.sh --sanitize
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
