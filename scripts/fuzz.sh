#!/usr/bin/env bash
# Fuzzes for SECONDS seconds per target (default 60): builds the libFuzzer
# harnesses with clang, address and undefined-behaviour sanitizers in
# build-fuzz/ (apart from the normal build), then runs each on a working copy
# of its seed corpus (build-fuzz/<target>/corpus) and its regression files:
#   project_file  tests/fuzz/project_file_fuzzer.cpp: the readers and writers
#                 of the project files (seeds tests/fuzz/corpus,
#                 regressions tests/fuzz/regressions)
#   analysis      tests/fuzz/analysis_fuzzer.cpp: opening, data check, model,
#                 elastic analysis, saving and reopening (seeds
#                 tests/fuzz/analysis_corpus, regressions
#                 tests/fuzz/analysis_regressions)
#   dxf           tests/fuzz/dxf_fuzzer.cpp: the DXF underlay reader and the
#                 plan drawing over it (seeds tests/fuzz/dxf_corpus)
#   design        tests/fuzz/design_fuzzer.cpp: on designed and analysed
#                 projects, with no analysis per input, the re-check of the
#                 stored bars, one drawing of each kind, the report and the
#                 design from the stored results, saved and opened again;
#                 text inputs mutated by their
#                 numbers (seeds tests/fuzz/design_corpus, regressions
#                 tests/fuzz/design_regressions)
#   pushover      tests/fuzz/pushover_fuzzer.cpp: on pushed and shaken
#                 projects, with no analysis per input, the report's
#                 chapters of the pushover, the shakedown and the bars, the
#                 evaluation made again from the stored curves, the curve
#                 charts (no entity beyond a chart's frame, none larger than
#                 the page on the sheets), the spectra chart and the curves
#                 export, or (one input in five, with an analysis) the
#                 pushover and the shakedown made again and what they save
#                 opened again; stored values mutated
#                 to the edges of their fields (seeds tests/fuzz/pushover_corpus,
#                 regressions tests/fuzz/pushover_regressions)
# The fuzzing runs in libFuzzer's fork mode and goes on past a finding: an
# input that breaks the property, crashes, allocates more than 200 MB at once
# or runs for more than 10 s is kept in build-fuzz/<target>/crashes/ (the
# script fails at the end when there is a new one); copy it into the target's
# regression folder once mended.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]   (every target when none is named)
# FUZZ_JOBS (default 1) runs that many fuzzing processes per target; the
# machine is shared, keep it low (2 at most). FUZZ_RUNS ends a target once it
# has run that many inputs (before SECONDS have passed); the count, `#N`, is
# in libFuzzer's lines. FUZZ_FLAGS adds libFuzzer flags of its own to every
# run, after the script's.
# Two of libFuzzer's defaults are off, for speed: its leak check runs an
# input a second time, with a scan of the whole heap, whenever the run
# leaves more allocations than it frees, which every input of these targets
# does (the building it opened stays until the next input opens another), a
# thousand times per fuzzing process; and the entropic schedule's bookkeeping
# of rare features took a quarter of the analysis target's time. Without the
# two the analysis target ran 4 times the inputs in the same time, on the
# same seeds, and reached more of the code.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(project_file analysis dxf design pushover)
jobs=${FUZZ_JOBS:-1}
runs=()
[[ -n ${FUZZ_RUNS:-} ]] && runs=(-runs="$FUZZ_RUNS")
read -r -a extra <<< "${FUZZ_FLAGS:-}"

bash scripts/setup.sh fuzz
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is not installed" >&2
  exit 1
fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DPELSAR_GUI=OFF -DPELSAR_FUZZ=ON >/dev/null
for t in "${targets[@]}"; do
  cmake --build build-fuzz -j2 --target "pelsar_${t}_fuzzer"
  # The pushover target reads the seismic hazard table beside it.
  [[ $t == pushover ]] && cmake --build build-fuzz -j2 --target pelsar_hazard_table
done

# Every input is saved several times: work in memory where there is a tmpfs.
work=/tmp
[[ -d /dev/shm && -w /dev/shm ]] && work=/dev/shm
status=0
for t in "${targets[@]}"; do
  case $t in
    project_file) seeds=tests/fuzz/corpus; regressions=tests/fuzz/regressions ;;
    analysis) seeds=tests/fuzz/analysis_corpus; regressions=tests/fuzz/analysis_regressions ;;
    dxf) seeds=tests/fuzz/dxf_corpus; regressions=tests/fuzz/dxf_regressions ;;
    design) seeds=tests/fuzz/design_corpus; regressions=tests/fuzz/design_regressions ;;
    pushover) seeds=tests/fuzz/pushover_corpus; regressions=tests/fuzz/pushover_regressions ;;
    *) echo "fuzz.sh: no target $t" >&2; exit 2 ;;
  esac
  out=build-fuzz/$t
  mkdir -p "$out/corpus" "$out/crashes"
  cp -n "$seeds"/* "$out/corpus/"
  dirs=("$out/corpus")
  [[ -d $regressions ]] && [[ -n "$(ls -A "$regressions")" ]] && dirs+=("$regressions")
  echo "== $t: $seconds s"
  before=$(ls "$out/crashes" | wc -l)
  PELSAR_FUZZ_DIR=$work UBSAN_OPTIONS=print_stacktrace=1 \
    "build-fuzz/pelsar_${t}_fuzzer" -max_total_time="$seconds" -timeout=10 -malloc_limit_mb=200 \
    -rss_limit_mb=2048 -detect_leaks=0 -entropic=0 -artifact_prefix="$out/crashes/" -print_final_stats=1 \
    -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 "${runs[@]}" "${extra[@]}" "${dirs[@]}" || status=1
  found=$(( $(ls "$out/crashes" | wc -l) - before ))
  echo "== $t: $found new finding(s) in $out/crashes"
  ((found == 0)) || status=1
done
exit $status
