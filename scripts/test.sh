#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the engine tests, the
# window tests, then the engine tests again built with AddressSanitizer and
# UndefinedBehaviorSanitizer.
#
# Both builds stop at a compiler warning (scripts/build.sh --werror), and a
# warning in their output (one ccache replayed) fails the run as well.
#
# The test programs, and the LibreOffice and Xvfb they use, run with a
# temporary folder of their own (TMPDIR): after each stage it must be empty,
# since every test removes what it makes, or the run fails naming what was
# left. The folder is removed at the end, whatever happened, so that runs
# never fill the system's temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

run_dir=$(mktemp -d "${TMPDIR:-/tmp}/pelsar-test-run.XXXXXX")
test_tmp="$run_dir/tmp"
mkdir "$test_tmp"
xvfb=""
cleanup() {
  if [[ -n $xvfb ]]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$run_dir"
}
trap cleanup EXIT
trap "exit 1" INT TERM
# Qt puts its runtime folder in the temporary folder when XDG_RUNTIME_DIR is
# unset (a machine without a login session): here it is a folder of the run.
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
  export XDG_RUNTIME_DIR="$run_dir/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

# Builds (scripts/build.sh with the options given), failing on a warning in
# its output.
build() {
  local log="$run_dir/build.log"
  bash scripts/build.sh --werror "$@" 2>&1 | tee "$log"
  if grep -q 'warning:' "$log"; then
    echo "test.sh: the build warned:" >&2
    grep 'warning:' "$log" >&2
    exit 1
  fi
}

# Fails the run when the tests of a stage left something in their temporary
# folder, naming what.
check_left() {
  local left
  left=$(find "$test_tmp" -mindepth 1 -maxdepth 2 -printf '  %P\n' | sort)
  if [[ -n $left ]]; then
    echo "test.sh: the $1 left these in their temporary folder ($test_tmp):" >&2
    echo "$left" >&2
    exit 1
  fi
}

build
echo "== engine tests"
TMPDIR="$test_tmp" ctest --test-dir build --output-on-failure -j "$jobs" -L engine
check_left "engine tests"

echo "== window tests"
# The widget tests run on Qt's offscreen platform, each process with a
# screen of its own; the OpenGL ones (label gui-x11) take turns on one
# virtual X server started here for the whole run. The server picks a free
# display number itself (-displayfd), so test runs beside each other on the
# same machine never race for one.
display_file="$run_dir/display"
: >"$display_file"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb=$!
for _ in $(seq 300); do
  [[ -s "$display_file" ]] && break
  kill -0 "$xvfb" 2>/dev/null || { echo "test.sh: Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
DISPLAY=":$(head -n1 "$display_file")" TMPDIR="$test_tmp" ctest --test-dir build --output-on-failure -j "$jobs" -L gui
kill "$xvfb" 2>/dev/null || true
wait "$xvfb" 2>/dev/null || true
xvfb=""
check_left "window tests"

echo "== engine tests with AddressSanitizer and UndefinedBehaviorSanitizer"
build --sanitize
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 TMPDIR="$test_tmp" \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
check_left "sanitizer tests"
