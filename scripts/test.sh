#!/usr/bin/env bash
# Builds everything and runs every test; then the same suite under ASan+UBSan.
# KESTREL_SKIP_SANITIZE=1 skips the sanitizer pass.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --parallel "$jobs"
(cd "$root/build" && ctest --output-on-failure --parallel "$jobs" --timeout 600)

if [ "${KESTREL_SKIP_SANITIZE:-0}" != 1 ]; then
  cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTREL_SANITIZE=ON -DKESTREL_BENCH=OFF >/dev/null
  cmake --build "$root/build-asan" --parallel "$jobs"
  (cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure --parallel "$jobs" --timeout 1200)
fi
