#!/usr/bin/env bash
# Installs what is needed, builds the program, creates the demo database when there is
# none, and starts Lumora.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target lumora quillan ostrel lumora_reports
bin=build/bin
if [ ! -f "$bin/Config.ini" ] && [ ! -f "$bin/Pactora.db" ]; then
  "$bin/quillan" --demo
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Lumora on a virtual display (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1440x900x24" "$bin/lumora" "$@"
fi
exec "$bin/lumora" "$@"
