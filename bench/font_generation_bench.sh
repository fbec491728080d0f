#!/usr/bin/env bash
# The font maker's generation against otf2bdf (Debian package otf2bdf), side by side in one run:
# GB2312 16x16 and GBK 24x24 from AR PL UMing CN (face 0 of uming.ttc), the same characters at the
# same em (13 and 24 pixels: the dialog's default sizes; otf2bdf -r 72 -p <em>).
# Ours is timed inside the driver around the generation call (its faces' opening included);
# otf2bdf as a process, less the same command with a one-line map (its start and font opening),
# so that neither side pays process start. Both whole-process times are printed too.
# Medians of RUNS (5) runs, with one worker and with every core; the ratio is otf2bdf / ours.
# Beside the wall times, the user + system CPU seconds of the same spans (every worker's), which
# a loaded machine changes far less. The output is a Markdown table.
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

# "wall cpu" seconds of a whole process, its output and exit status dropped (otf2bdf ends with 8).
process() {
    local TIMEFORMAT='%R %U %S'
    { time "$@" >/dev/null 2>&1 || true; } 2>&1 | awk '{ printf "%.4f %.4f\n", $1, $2 + $3 }'
}
# The median of each column of the lines read.
medians() {
    awk '{ for (i = 1; i <= NF; i++) v[i, NR] = $i; n = NF } END {
        for (i = 1; i <= n; i++) {
            for (a = 1; a <= NR; a++) s[a] = v[i, a]
            for (a = 2; a <= NR; a++) for (b = a; b > 1 && s[b] < s[b - 1]; b--) { t = s[b]; s[b] = s[b - 1]; s[b - 1] = t }
            printf "%s%s", s[int((NR + 1) / 2)], (i < n ? " " : "\n")
        }
    }'
}
repeat() { for _ in $(seq "$runs"); do "$@"; done | medians; }
column() { echo "$1" | cut -d' ' -f"$2"; }
calc() { printf "%.${1}f" "$(echo "$2" | bc -l)"; }

echo "cores: $cores, load average at the start: $(cut -d' ' -f1-3 /proc/loadavg), medians of $runs runs"
echo
echo "| font | load | otf2bdf s | ours 1 s | ours $cores s | ratio 1 | ratio $cores | otf2bdf cpu s | ours 1 cpu s |" \
    "ours $cores cpu s | otf2bdf proc s | ours 1 proc s | ours $cores proc s |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|---|"
for height in 16 24; do
    if [ "$height" = 16 ]; then em=13; name="GB2312 16x16"; else em=24; name="GBK 24x24"; fi
    "$driver" "$height" 1 1 "$work/map"
    head -n 3 "$work/map" > "$work/one.map"
    otf() { otf2bdf -r 72 -p "$em" -m "$1" -o "$work/out.bdf" "$font"; }
    full=$(repeat process otf "$work/map")
    start=$(repeat process otf "$work/one.map")
    ours1=$(repeat "$driver" "$height" 1 1)
    oursN=$(repeat "$driver" "$height" "$cores" 1)
    proc1=$(repeat process "$driver" "$height" 1 1)
    procN=$(repeat process "$driver" "$height" "$cores" 1)
    theirs=$(calc 4 "$(column "$full" 1) - $(column "$start" 1)")
    theirsCpu=$(calc 4 "$(column "$full" 2) - $(column "$start" 2)")
    echo "| $name | $(cut -d' ' -f1 /proc/loadavg) | $theirs | $(column "$ours1" 1) | $(column "$oursN" 1)" \
        "| $(calc 2 "$theirs / $(column "$ours1" 1)") | $(calc 2 "$theirs / $(column "$oursN" 1)")" \
        "| $theirsCpu | $(column "$ours1" 2) | $(column "$oursN" 2)" \
        "| $(column "$full" 1) | $(column "$proc1" 1) | $(column "$procN" 1) |"
done
echo
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
