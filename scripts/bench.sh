#!/bin/sh
# The performance figures (docs/performance.md): builds as scripts/run.sh does (RelWithDebInfo, the build
# users get), then runs every benchmark program five times, printing the medians.
#   scripts/bench.sh            (KESTREL_JOBS=n limits the build's parallel jobs; default 4)
#   scripts/bench.sh Mld        (only the benchmarks whose names match, in every program)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Every benchmark program is a bench_* target under bench/.
targets=$(cmake --build "$root/build" --target help | sed -n 's/^\(bench_[A-Za-z0-9_]*\):.*/\1/p' | grep -v autogen | sort -u)
cmake --build "$root/build" --parallel "${KESTREL_JOBS:-4}" --target $targets
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
for b in $targets; do
  exe=$(find "$root/build/bench" -type f -name "$b" -perm -u+x | head -n 1)
  echo "== $b"
  QT_QPA_PLATFORM=offscreen "$exe" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    ${1:+--benchmark_filter="$1"} 2>/dev/null | grep -E '_median|^Benchmark' || true
done
