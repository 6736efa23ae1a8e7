#!/usr/bin/env bash
# Builds the page and the desktop application, then starts Corvinalis.
set -euo pipefail
root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root_dir"

bash scripts/deps.sh
npm --prefix frontend run build
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCORVINALIS_BUILD_TESTS=OFF -DCORVINALIS_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target corvinalis

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: start Corvinalis on a desktop session, or under Xvfb with: xvfb-run -a -s '-screen 0 1600x1000x24' build/release/src/shell/corvinalis" >&2
  exit 1
fi
exec build/release/src/shell/corvinalis
