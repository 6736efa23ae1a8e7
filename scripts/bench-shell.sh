#!/usr/bin/env bash
# Figures of the desktop shell (start to first paint, bridge round trip, saving a
# 10,000-trade journal, frame gaps and clicks while the commands run; the
# Statistics, Reports and plan editor paths on 10,000 trades, in the window and
# in Chromium), measured on the real test build under a private Xvfb.
set -euo pipefail
root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root_dir"

bash scripts/deps.sh
npm --prefix frontend run build
build_dir=build/test
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVINALIS_WERROR=ON -DCORVINALIS_TEST_BUILD=ON >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target corvinalis bare-webview command-driver

source scripts/xvfb.sh
start_xvfb

cd frontend
CORVINALIS_APP="$root_dir/$build_dir/src/shell/corvinalis" CORVINALIS_BUILD_DIR="$root_dir/$build_dir" npx vitest bench --run --config vitest.e2e.config.ts

# The same start as a person sees it, without WebDriver in between.
cd "$root_dir"
/usr/bin/env python3 scripts/first-paint.py "$build_dir/src/shell/corvinalis" 7
# The yardstick: a bare web-view window of the same size loading a tiny page.
/usr/bin/env python3 scripts/first-paint.py "$build_dir/tools/bare-webview" 7
