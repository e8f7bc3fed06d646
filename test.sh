#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test.
# The PostgreSQL suites run when LUMORA_TEST_PG names a server (.ci/run starts one).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)"
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 900 "$@"
