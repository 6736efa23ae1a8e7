#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each one for a
# bounded time; any crash, sanitizer report or leak fails the script.
set -euo pipefail
root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root_dir"

seconds_each="${CORVINALIS_FUZZ_SECONDS:-25}"
build_dir=build/fuzz

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCORVINALIS_FUZZ=ON -DCORVINALIS_WERROR=ON -DCORVINALIS_BUILD_APP=OFF \
  -DCORVINALIS_BUILD_TESTS=OFF -DCORVINALIS_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build_dir" -j "$(nproc)"

export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$root_dir/fuzz/ubsan.supp"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"

shopt -s nullglob
targets=(fuzz/*_fuzz.cpp)
if ((${#targets[@]} == 0)); then
  echo "no fuzz targets" >&2
  exit 1
fi

for source in "${targets[@]}"; do
  name="$(basename "$source" .cpp)"
  seeds="fuzz/corpus/${name%_fuzz}"
  work="$build_dir/corpus/$name"
  artifacts="$build_dir/artifacts/$name/"
  mkdir -p "$work" "$artifacts"
  echo "fuzzing $name for ${seconds_each}s"
  # Seeds: the test fixtures (read only; new inputs go to $work) and any of the
  # target's own.
  corpus_dirs=("$work" tests/data)
  [ -d "$seeds" ] && corpus_dirs+=("$seeds")
  "$build_dir/fuzz/$name" -max_total_time="$seconds_each" -seed=1 -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts" "${corpus_dirs[@]}" 2>"$build_dir/$name.log" || {
    tail -n 60 "$build_dir/$name.log" >&2
    echo "fuzz target $name failed; inputs in $artifacts" >&2
    exit 1
  }
  grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$build_dir/$name.log" | tail -n 2 || true
done
echo "fuzzing passed"
