#!/usr/bin/env bash
# Builds kestrel and starts it in a working folder that holds the data files.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --parallel
work="${KESTREL_WORKDIR:-$root/run}"
mkdir -p "$work"
# Copy the plant data without touching run logs or the run counter kept there.
cp -u "$root"/data/* "$work"/ 2>/dev/null || true
if [ ! -x "$root/build/kestrel" ]; then
  echo "kestrel is not built yet: only the libraries and tests exist so far."
  exit 0
fi
cd "$work"
exec "$root/build/kestrel" "$@"
