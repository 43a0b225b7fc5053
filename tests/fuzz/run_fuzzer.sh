#!/usr/bin/env bash
# Runs one fuzz program for a while over the seed corpus; what it learns goes to a scratch folder,
# never into the seeds. Fails when the program finds an input that breaks a check; exits 77 (a
# skip to CTest) when the fuzz preset was never built, as on a release-only build by hand.
#   run_fuzzer.sh PROGRAM SEEDS WORK SECONDS [LIBFUZZER FLAGS]
set -euo pipefail
program=$1 seeds=$2 work=$3 seconds=$4
shift 4
if [ ! -x "$program" ]; then
  echo "skipped: $program is not built (cmake --preset fuzz && cmake --build --preset fuzz," \
    "or ./dev test, builds it)"
  exit 77
fi
mkdir -p "$work/corpus"
exec "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/" "$@" "$work/corpus" "$seeds"
