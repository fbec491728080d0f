#!/usr/bin/env bash
# The font maker's generation against otf2bdf (Debian package otf2bdf), side by side in one run:
# GB2312 16x16 and GBK 24x24 from AR PL UMing CN (face 0 of uming.ttc), the same characters at the
# same em (13 and 24 pixels: the dialog's default sizes; otf2bdf -r 72 -p <em>).
# Ours is timed inside the driver around the generation call (its faces' opening included);
# otf2bdf as a process, less the same command with a one-line map (its start and font opening),
# so that neither side pays process start. Both whole-process times are printed too.
# Medians of RUNS (5) runs, with one worker and with every core; the ratio is otf2bdf / ours.
# Needs: build/bin/bench_font_generation (cmake -DQVL_BUILD_BENCH=ON), otf2bdf, fonts-arphic-uming.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
driver="${QVL_BUILD_DIR:-$root/build}/bin/bench_font_generation"
runs="${RUNS:-5}"
cores="$(nproc)"
if ! command -v otf2bdf >/dev/null; then
    echo "otf2bdf is missing: apt-get install otf2bdf" >&2
    exit 1
fi
font="$(fc-match -f '%{file}' 'AR PL UMing CN')"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

seconds() { local s e; s=$(date +%s.%N); "$@" >/dev/null 2>&1; e=$(date +%s.%N); echo "$e - $s" | bc -l; }
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
repeat() { for _ in $(seq "$runs"); do seconds "$@"; done | median; }

echo "cores: $cores   load: $(cut -d' ' -f1-3 /proc/loadavg)"
printf "%-12s %10s %10s %10s %10s %10s %12s %12s\n" font "otf2bdf s" "ours 1 s" "ours N s" "ratio 1" "ratio N" \
    "otf2bdf proc" "ours proc"
for height in 16 24; do
    if [ "$height" = 16 ]; then em=13; name="GB2312 16"; else em=24; name="GBK 24"; fi
    "$driver" "$height" 1 1 "$work/map"
    head -n 3 "$work/map" > "$work/one.map"
    otf() { otf2bdf -r 72 -p "$em" -m "$1" -o "$work/out.bdf" "$font"; }
    full=$(repeat otf "$work/map")
    start=$(repeat otf "$work/one.map")
    theirs=$(echo "$full - $start" | bc -l)
    ours1=$(for _ in $(seq "$runs"); do "$driver" "$height" 1 1; done | median)
    oursN=$(for _ in $(seq "$runs"); do "$driver" "$height" "$cores" 1; done | median)
    procOurs=$(repeat "$driver" "$height" "$cores" 1)
    printf "%-12s %10.3f %10.3f %10.3f %10.2f %10.2f %12.3f %12.3f\n" "$name" "$theirs" "$ours1" "$oursN" \
        "$(echo "$theirs / $ours1" | bc -l)" "$(echo "$theirs / $oursN" | bc -l)" "$full" "$procOurs"
done
