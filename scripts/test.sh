#!/usr/bin/env bash
# Builds everything and runs every test; then the same suite under ASan+UBSan.
# KESTREL_SKIP_SANITIZE=1 skips the sanitizer pass; KESTREL_JOBS=n sets the parallel jobs
# (default: the cores this process may use, so `taskset -c 0,1` means two).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=${KESTREL_JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen
# ccache keeps compiled objects between runs and across work trees.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# Each test works in a temporary folder of its own. In memory, the File-IO runs' rewrites of
# "FileOutput.txt" (one a simulated second, a day long) cost no disk flushes.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  TMPDIR=$(mktemp -d /dev/shm/kestrel-tests.XXXXXX)
  export TMPDIR
  trap 'rm -rf "$TMPDIR"' EXIT
fi

# Line tables only (-g1): backtraces and sanitizer reports keep their files, lines and
# functions; variables and types, which only a debugger stepping through needs, are left out
# (a third of the objects' size and of the linking). scripts/run.sh builds the same way.
lines=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${lines[@]}" "${launcher[@]}" >/dev/null
cmake --build "$root/build" --parallel "$jobs"
(cd "$root/build" && ctest --output-on-failure --parallel "$jobs" --timeout 600)

if [ "${KESTREL_SKIP_SANITIZE:-0}" != 1 ]; then
  # The sanitizer flags (CMakeLists.txt) add -O1 to the Debug build.
  cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTREL_SANITIZE=ON -DKESTREL_BENCH=OFF \
    -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 "${launcher[@]}" >/dev/null
  cmake --build "$root/build-asan" --parallel "$jobs"
  # Leaks fail the run; the suppressions name only the font library's own frames.
  (cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0" \
    ctest --output-on-failure --parallel "$jobs" --timeout 1200)
fi
