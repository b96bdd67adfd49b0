#!/usr/bin/env bash
# Builds the viewer (Release, in build/release) and starts it on the given model file, or on
# the sample model when none is given.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/scripts/ensure-packages.sh"
ensure_packages "${VELMORA_BUILD_PACKAGES[@]}"

build="$here/build/release"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target velmora -j "$(nproc)"

model="${1:-$here/samples/bracket.nas}"
if [ ! -e "$model" ]; then
  echo "No such file: $model" >&2
  exit 1
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  unset QT_QPA_PLATFORM
  exec "$build/src/velmora" "$model"
fi
echo "No display found (DISPLAY is not set): running the viewer under xvfb-run, where no one" \
     "can see it. Close it with Ctrl+C."
export QT_QPA_PLATFORM=xcb
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/src/velmora" "$model"
