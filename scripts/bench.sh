#!/bin/sh
# The README's performance figures: builds as scripts/run.sh does (RelWithDebInfo, the build
# users get) and runs every benchmark program five times, printing the medians.
#   scripts/bench.sh            (KESTREL_JOBS=n limits the build's parallel jobs; default 4)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --parallel "${KESTREL_JOBS:-4}" --target bench_numerics bench_display bench_apps
for b in numerics/bench_numerics display/bench_display apps/bench_apps; do
  echo "== $b"
  QT_QPA_PLATFORM=offscreen "$root/build/bench/$b" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep -E '_median|^Benchmark'
done
