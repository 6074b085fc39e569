#!/usr/bin/env bash
# Configures and builds the windows, the engine, pelsar-batch and the tests
# into build/, optimised and without debug information.
#   --benchmarks  also builds pelsar_bench (Google Benchmark)
#   --debug       builds with debug information (RelWithDebInfo) instead
#   --sanitize    builds the engine tests and pelsar-batch with AddressSanitizer
#                 and UndefinedBehaviorSanitizer (with the float-to-integer
#                 overflow check) into build-asan/ instead (the
#                 engine's code instrumented at -O1 with its assertions on; the
#                 tests' own code as in build/, so that it comes from the cache)
#   --werror      stops at a compiler warning (-Werror), as the test command
#                 builds; a build without it turns -Werror off again
# Compilations go through ccache where it is installed. The cache is keyed on
# paths relative to the folder that holds this clone, so that a clone in
# another folder (continuous integration) reuses what a build here compiled.
set -euo pipefail
cd "$(dirname "$0")/.."

benchmarks=OFF
werror=OFF
type=Release
dir=build
targets=()
config=()
for arg in "$@"; do
  case "$arg" in
    --benchmarks) benchmarks=ON ;;
    --debug) type=RelWithDebInfo ;;
    --werror) werror=ON ;;
    --sanitize)
      dir=build-asan
      targets=(--target pelsar_engine_tests pelsar_corpus_tests pelsar-batch)
      config=(-DPELSAR_GUI=OFF -DPELSAR_SANITIZE=ON) ;;
    *) echo "build.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

if command -v ccache >/dev/null; then
  CCACHE_BASEDIR=$(dirname "$PWD")
  export CCACHE_BASEDIR
  export CCACHE_NOHASHDIR=1
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  # Builds with and without --werror share the cache. A compilation that
  # warned without -Werror is then found with it too: it passes and ccache
  # replays its warning, which the test command looks for in the build's
  # output.
  export CCACHE_IGNOREOPTIONS=-Werror
  config+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
  -DPELSAR_BENCHMARKS="$benchmarks" -DPELSAR_WERROR="$werror" "${config[@]}" >/dev/null
cmake --build "$dir" "${targets[@]}"
