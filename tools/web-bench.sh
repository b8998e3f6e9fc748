#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The web module's press in a headless Chromium against the same press
# natively, in one run: press_bench's Press/Again/1 (a press over the figure
# already drawn, as the page's presses after the first are), then the page's
# test, which times the module's press alone over a run of presses.
#   tools/web-bench.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
native_us=$("$build/bench/press_bench" --benchmark_filter='^Press/Again/1$' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=json |
    python3 -c 'import json, sys
runs = json.load(sys.stdin)["benchmarks"]
print(next(r["real_time"] for r in runs if r.get("aggregate_name") == "median"))')
ctest --test-dir "$build" -R "^web\.browser$" --output-on-failure >"$build/web-bench.log" || { cat "$build/web-bench.log"; exit 1; }
timings="$build/tests/web/browser/timings.json"
python3 - "$timings" "$native_us" <<'PY'
import json, sys
timings = json.load(open(sys.argv[1]))
native_ms = float(sys.argv[2]) / 1000.0
browser_ms = timings["pressAloneMs"]
print(f"press over the figure drawn: browser {browser_ms:.3f} ms, native {native_ms:.3f} ms, "
      f"ratio {browser_ms / native_ms:.2f}")
for page in timings["pages"]:
    print(f"ratio {page['ratio']}: first figure {page['load']:.1f} ms after load, "
          f"its press with words and canvas {page['press']:.1f} ms, the second {page['again']:.1f} ms")
PY
