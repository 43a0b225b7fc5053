#!/bin/bash
# The benchmarks' figures of docs/performance.md, each run as the page says, with the date, the
# commit and the machine's load on the first line: one frame of a busy screen, whole rounds, the
# save file under load, a game-screen frame drawn into memory. Medians of the repetitions.
#   bench/figures.sh [BUILD_DIR]     (./dev build first; a few minutes)
set -euo pipefail
build=${1:-build/release}
here=$(dirname "$0")
echo "measured $(date -u '+%Y-%m-%d %H:%M UTC') on commit $(git -C "$here" rev-parse --short HEAD)," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors, by: $0 $*"
# bench CPU PROGRAM ARGS...: the medians (and the counters beside them) of PROGRAM pinned to CPU.
bench() {
  local cpu=$1 program=$2
  shift 2
  echo "== $program $*"
  taskset -c "$cpu" "$build/bench/$program" --benchmark_report_aggregates_only=true "$@" \
    2>/dev/null | grep -E '_median|^-|^Benchmark'
}
last=$(($(nproc) - 1))
bench "$last" frame_bench --benchmark_repetitions=9 --benchmark_min_time=0.5
bench "$last" rounds_bench --benchmark_repetitions=5 --benchmark_min_time=1
bench "$last" save_file_bench --benchmark_repetitions=5
bench "$last" render_bench --benchmark_repetitions=5
