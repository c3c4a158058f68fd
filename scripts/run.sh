#!/usr/bin/env bash
# Builds the program alone and starts it in a working folder that holds the data files.
# (scripts/test.sh builds the tests and benchmarks.)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The packages first, so the virtual display the message below offers is there.
"$root/scripts/setup.sh"
# A window needs a display; say so before a build that could not be shown.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'MSG'
kestrel opens a window and needs a display, and none is set (DISPLAY or WAYLAND_DISPLAY).
Run it from a desktop session, or under a virtual display:
    xvfb-run -s "-screen 0 1920x1080x24" scripts/run.sh      (package xvfb: this command installs it)
or with no window at all (the program runs, nothing is shown):
    QT_QPA_PLATFORM=offscreen scripts/run.sh
MSG
  exit 1
fi
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
# The flags of scripts/test.sh, which shares this build folder.
lines=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${lines[@]}" "${launcher[@]}" >/dev/null
cmake --build "$root/build" --parallel "${KESTREL_JOBS:-$(nproc)}" --target kestrel
work="${KESTREL_WORKDIR:-$root/run}"
mkdir -p "$work"
# Copy the plant data without touching run logs or the run counter kept there.
cp -u "$root"/data/* "$work"/ 2>/dev/null || true
cd "$work"
# Qt wants a private runtime folder and warns at every start when none is set (a login
# session sets one; a console, ssh or xvfb-run often does not): give it one of its own.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime="${TMPDIR:-/tmp}/kestrel-runtime-$(id -u)"
  mkdir -p -m 0700 "$runtime" 2>/dev/null || true
  # A folder someone else made, or one that is not private, is not used.
  if [ ! -d "$runtime" ] || [ -L "$runtime" ] || [ ! -O "$runtime" ]; then
    runtime=$(mktemp -d "${TMPDIR:-/tmp}/kestrel-runtime.XXXXXX")
  fi
  chmod 0700 "$runtime"
  export XDG_RUNTIME_DIR="$runtime"
fi
exec "$root/build/kestrel" "$@"
