#!/bin/sh
# The test suite's check of the benchmarks: each builds and runs once, briefly.
# It never judges speed; bench/run measures.
#   smoke.sh BUILD_DIR
set -eu
build=$1
here=$(cd "$(dirname "$0")" && pwd)
FROSTRIKE_BENCH_FRAMES=3 "$build/bench/simulation_bench" \
    --benchmark_filter='^(sim/frame/widowmaker|sim/group/physics|load/bluebird.lvl)' --benchmark_min_time=0.001
"$build/bench/process_bench" --program "$build/frostrike" --data "$build/Data" --case menu --headless --runs 1
"$build/bench/process_bench" --program "$build/frostrike" --data "$build/Data" --case level --headless --runs 1 \
    --level bluebird.lvl
# Each timed frame's line, and the pictures asked for, are written.
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$here/../tests/display/with_xvfb.sh" "$build/bench/frame_bench" --level bluebird.lvl --frames 3 \
    --times "$out/times.txt" --shots "$out" --shot-every 10
test "$(wc -l < "$out/times.txt")" -eq 3
test -s "$out/frame-0030.png"
"$here/../tests/display/with_xvfb.sh" "$build/bench/frame_bench" --empty --frames 3
"$here/../tests/display/with_xvfb.sh" "$build/bench/frame_bench" --menu --frames 3
"$build/bench/course_design_bench" --benchmark_filter='^design\+write/grade 1$' --benchmark_min_time=0.001
python3 "$here/table.py" --simulation /dev/null --design /dev/null --process /dev/null --frames /dev/null > /dev/null
