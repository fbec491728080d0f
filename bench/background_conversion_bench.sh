#!/usr/bin/env bash
# The background conversion of the build against ffmpeg's RGB565 conversion, one core each, on
# the same pictures (noise, 480x272, 800x480, 1024x600, 1920x1080), both streamed: each frame
# read, converted and written before the next. Process start is left out: each side's time per
# frame is its run over N frames minus its run over one frame, divided by N - 1. Prints the core
# count, the load average, the vector path that ran and the medians of QVL_BENCH_RUNS (5)
# interleaved rounds.
# Needs: build/bin/bench_background_conversion (cmake -DQVL_BUILD_BENCH=ON) and ffmpeg.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
driver="${QVL_BUILD_DIR:-$root/build}/bin/bench_background_conversion"
frames="${FRAMES:-60}"
runs="${QVL_BENCH_RUNS:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

seconds() { local s e; s=$(date +%s.%N); "$@" >/dev/null 2>&1; e=$(date +%s.%N); echo "$e - $s" | bc -l; }
median() { printf "%s\n" "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

echo "cores: $(nproc), load average: $(cut -d' ' -f1-3 /proc/loadavg), vector path: $("$driver" path); medians of $runs interleaved rounds"
printf "%-10s %12s %12s %12s %8s\n" size "ours ms" "plain ms" "ffmpeg ms" "ffmpeg/ours"
for size in 480x272 800x480 1024x600 1920x1080; do
    w=${size%x*}; h=${size#*x}
    ffmpeg -loglevel error -f lavfi -i "nullsrc=s=${size}:r=25,geq=random(1)*255:128+random(2)*127:random(3)*255" \
        -frames:v "$frames" -pix_fmt bgr24 -f rawvideo -y "$work/in.raw"
    head -c $((w * h * 3)) "$work/in.raw" > "$work/one.raw"
    ff() { ffmpeg -loglevel error -threads 1 -filter_threads 1 -f rawvideo -pix_fmt bgr24 -s "$size" -i "$1" \
        -pix_fmt rgb565le -f rawvideo -y "$work/out.raw"; }
    # Per frame: (run over N frames - run over one) / (N - 1), for each side in turn.
    per_frame() { echo "($1 - $2) / ($frames - 1)" | bc -l; }
    ours=() plain=() ffm=()
    for ((r = 0; r < runs; r++)); do
        ours+=("$(per_frame "$("$driver" "$work/in.raw" "$w" "$h" "$work/ours.raw" vector)" "$("$driver" "$work/one.raw" "$w" "$h" "$work/ours.raw" vector)")")
        ffm+=("$(per_frame "$(echo "$(seconds ff "$work/in.raw") * 1000" | bc -l)" "$(echo "$(seconds ff "$work/one.raw") * 1000" | bc -l)")")
        plain+=("$(per_frame "$("$driver" "$work/in.raw" "$w" "$h" "$work/ours.raw" plain)" "$("$driver" "$work/one.raw" "$w" "$h" "$work/ours.raw" plain)")")
    done
    o=$(median "${ours[@]}"); p=$(median "${plain[@]}"); f=$(median "${ffm[@]}")
    printf "%-10s %12.3f %12.3f %12.3f %8.2f\n" "$size" "$o" "$p" "$f" "$(echo "$f / $o" | bc -l)"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
