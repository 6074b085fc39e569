#!/usr/bin/env bash
# Fuzzes the project files for SECONDS seconds (default 60): builds the
# libFuzzer harness tests/fuzz/project_file_fuzzer.cpp with clang, address and
# undefined-behaviour sanitizers in build-fuzz/ (apart from the normal build),
# then runs it on a working copy of the seed corpus (build-fuzz/corpus) and
# the regression files. An input that breaks the property, crashes, allocates
# more than 200 MB at once or runs for more than 10 s is kept in
# build-fuzz/crashes/; copy it into tests/fuzz/regressions/ once mended.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

bash scripts/setup.sh fuzz
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is not installed" >&2
  exit 1
fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DPELSAR_GUI=OFF -DPELSAR_FUZZ=ON >/dev/null
cmake --build build-fuzz -j3 --target pelsar_project_file_fuzzer

mkdir -p build-fuzz/corpus build-fuzz/crashes
cp -n tests/fuzz/corpus/* build-fuzz/corpus/
# Every input is saved four times: work in memory where there is a tmpfs.
work=/tmp
[[ -d /dev/shm && -w /dev/shm ]] && work=/dev/shm
PELSAR_FUZZ_DIR=$work UBSAN_OPTIONS=print_stacktrace=1 \
  build-fuzz/pelsar_project_file_fuzzer -max_total_time="$seconds" -timeout=10 -malloc_limit_mb=200 \
  -rss_limit_mb=2048 -artifact_prefix=build-fuzz/crashes/ -print_final_stats=1 \
  build-fuzz/corpus tests/fuzz/regressions
