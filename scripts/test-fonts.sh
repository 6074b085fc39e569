#!/usr/bin/env bash
# Runs tests of the build in build/ as a freshly set-up machine would, once for
# each font set: with a fontconfig that holds only that set's folders (and the
# system's rules, among them the metric aliases of Arial and Times New Roman),
# a HOME and TMPDIR of their own and LANG=C.
#   dejavu      the fonts of fonts-dejavu-core alone
#   setup       those and fonts-liberation2, what scripts/setup.sh installs
# Labels default to the window tests (gui, with gui-x11 on an Xvfb server
# started here, as scripts/test.sh runs them); `--engine` runs the engine
# tests too. Build first with scripts/build.sh.
#   bash scripts/test-fonts.sh [--engine] [dejavu|setup]...
set -euo pipefail
cd "$(dirname "$0")/.."

labels=(gui)
sets=()
for arg in "$@"; do
  case "$arg" in
    --engine) labels+=(engine) ;;
    dejavu | setup) sets+=("$arg") ;;
    *) echo "test-fonts.sh: unknown argument $arg" >&2; exit 2 ;;
  esac
done
((${#sets[@]})) || sets=(dejavu setup)
[[ -d build ]] || { echo "test-fonts.sh: no build/ (run scripts/build.sh)" >&2; exit 2; }

dejavu=/usr/share/fonts/truetype/dejavu
liberation=/usr/share/fonts/truetype/liberation2
jobs=$(nproc)
work=$(mktemp -d)
xvfb=""
trap '[[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

failed=0
for set in "${sets[@]}"; do
  folders=("$dejavu")
  [[ "$set" == setup ]] && folders+=("$liberation")
  for f in "${folders[@]}"; do
    [[ -d "$f" ]] || { echo "test-fonts.sh: $f is missing (scripts/setup.sh installs it)" >&2; exit 1; }
  done
  mkdir -p "$work/$set/home" "$work/$set/tmp" "$work/$set/cache"
  {
    echo '<?xml version="1.0"?>'
    echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
    echo '<fontconfig>'
    for f in "${folders[@]}"; do echo "  <dir>$f</dir>"; done
    echo "  <cachedir>$work/$set/cache</cachedir>"
    echo '  <include ignore_missing="yes">/etc/fonts/conf.d</include>'
    echo '</fontconfig>'
  } >"$work/$set/fonts.conf"
  env=(env -u LC_ALL -u LANGUAGE FONTCONFIG_FILE="$work/$set/fonts.conf" HOME="$work/$set/home"
       TMPDIR="$work/$set/tmp" LANG=C)
  echo "== font set $set: $("${env[@]}" fc-match -f '%{family[0]}' Arial) for Arial," \
       "$("${env[@]}" fc-match -f '%{family[0]}' 'Times New Roman') for Times New Roman"
  for label in "${labels[@]}"; do
    if [[ "$label" == gui ]]; then
      display_file="$work/$set/display"
      : >"$display_file"
      "${env[@]}" Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
      xvfb=$!
      for _ in $(seq 300); do
        [[ -s "$display_file" ]] && break
        kill -0 "$xvfb" 2>/dev/null || { echo "test-fonts.sh: Xvfb did not start" >&2; exit 1; }
        sleep 0.1
      done
      "${env[@]}" DISPLAY=":$(head -n1 "$display_file")" \
        ctest --test-dir build --output-on-failure -j "$jobs" -L gui || failed=1
      kill "$xvfb" 2>/dev/null || true
      xvfb=""
    else
      "${env[@]}" ctest --test-dir build --output-on-failure -j "$jobs" -L "$label" || failed=1
    fi
  done
done
exit "$failed"
