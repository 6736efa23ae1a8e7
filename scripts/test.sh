#!/usr/bin/env bash
# Builds everything and runs every test: page logic, host, browser and desktop end-to-end, fuzzing.
set -euo pipefail
root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root_dir"

step() { printf '\n==== %s ====\n' "$*"; }

step "dependencies"
bash scripts/deps.sh

step "page: type check and logic tests"
npm --prefix frontend run typecheck
npm --prefix frontend test

step "page: build"
npm --prefix frontend run build

step "host: build"
build_dir=build/test
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVINALIS_WERROR=ON -DCORVINALIS_TEST_BUILD=ON >/dev/null
cmake --build "$build_dir" -j "$(nproc)"

# One virtual display for every test that opens a window.
step "display"
source scripts/xvfb.sh
start_xvfb

step "host: tests"
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" --timeout 600

step "end-to-end: browser preview and desktop app"
CORVINALIS_APP="$root_dir/$build_dir/src/shell/corvinalis" \
CORVINALIS_BUILD_DIR="$root_dir/$build_dir" \
  npm --prefix frontend run e2e

if [ -f scripts/fuzz.sh ]; then
  step "host: fuzzing"
  bash scripts/fuzz.sh
fi

step "done"
echo "All test steps passed."
