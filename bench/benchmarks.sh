#!/usr/bin/env bash
# The core benchmarks and the key-press latency through the real window.
#
#   bench/benchmarks.sh [--build DIR] [--clicks N]
#
# Builds what it needs in DIR (default: build/default, configured with the
# default preset if it is not yet), then runs NumberTextBench and
# KeyPressBench (five repetitions each, medians and spread printed) and
# KeyPressLatency (N clicks, default 5000) on the offscreen platform, once as
# it is and, where the scheduler allows it (root), once more at a real-time
# priority, so that other programs on a busy machine cannot preempt the clicks
# (each preemption costs a whole scheduler tick, about 4 ms, and decides the
# 99th percentile). Timings are printed, never judged.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

build="$repo/build/default"
clicks=5000
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) build="$(realpath -m "$2")"; shift 2 ;;
    --clicks) clicks="$2"; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--clicks N]" >&2; exit 2 ;;
  esac
done

source "$repo/bench/configure.sh"
configure_build "$repo" "$build"
cmake --build "$build" --target NumberTextBench KeyPressBench KeyPressLatency >/dev/null

for bench in NumberTextBench KeyPressBench; do
  "$build/bench/core/$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_display_aggregates_only=true 2>/dev/null | grep -v -E '_(mean|stddev)' || true
done
latency() {
  QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "$@" "$build/bench/window/qt/KeyPressLatency" \
    --clicks "$clicks" 2> >(grep -v -E 'XDG_RUNTIME_DIR|propagateSizeHints' >&2)
}
echo
latency
if chrt -f 10 true 2>/dev/null; then
  echo
  echo "again at real-time priority (chrt -f 10):"
  latency chrt -f 10
fi
