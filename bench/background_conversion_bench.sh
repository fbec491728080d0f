#!/usr/bin/env bash
# The background conversion of the build against ffmpeg's RGB565 conversion, one core each, on
# the same pictures (noise, 480x272, 800x480, 1024x600, 1920x1080). Both convert many frames in
# one run, so process start is left out: each side's time per frame is its run over N frames
# minus its run over one frame, divided by N - 1.
# Needs: build/bin/bench_background_conversion (cmake -DQVL_BUILD_BENCH=ON) and ffmpeg.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
driver="${QVL_BUILD_DIR:-$root/build}/bin/bench_background_conversion"
frames="${FRAMES:-60}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

seconds() { local s e; s=$(date +%s.%N); "$@" >/dev/null 2>&1; e=$(date +%s.%N); echo "$e - $s" | bc -l; }

printf "%-10s %12s %12s %12s %8s\n" size "ours ms" "plain ms" "ffmpeg ms" "ffmpeg/ours"
for size in 480x272 800x480 1024x600 1920x1080; do
    w=${size%x*}; h=${size#*x}
    ffmpeg -loglevel error -f lavfi -i "nullsrc=s=${size}:r=25,geq=random(1)*255:128+random(2)*127:random(3)*255" \
        -frames:v "$frames" -pix_fmt bgr24 -f rawvideo -y "$work/in.raw"
    head -c $((w * h * 3)) "$work/in.raw" > "$work/one.raw"
    ours=$("$driver" "$work/in.raw" "$w" "$h" vector)
    plain=$("$driver" "$work/in.raw" "$w" "$h" plain)
    ff() { ffmpeg -loglevel error -threads 1 -filter_threads 1 -f rawvideo -pix_fmt bgr24 -s "$size" -i "$1" \
        -pix_fmt rgb565le -f rawvideo -y "$work/out.raw"; }
    many=$(seconds ff "$work/in.raw"); one=$(seconds ff "$work/one.raw")
    ffms=$(echo "($many - $one) * 1000 / ($frames - 1)" | bc -l)
    printf "%-10s %12.3f %12.3f %12.3f %8.2f\n" "$size" "$ours" "$plain" "$ffms" "$(echo "$ffms / $ours" | bc -l)"
done
