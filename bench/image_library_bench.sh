#!/usr/bin/env bash
# Times the image library against the standard tools, on a 200 MB output folder of about 2000
# files made from a fixed seed:
#   1. the project's FAT writer (through the loader) and mkfs.fat + mcopy making the same image,
#      both checked with fsck.fat;
#   2. a copy onto a temporary-folder drive, and the verify's read-back rate beside dd bs=1M.
# Usage: bench/image_library_bench.sh [build folder]   (configures it with -DQVL_BUILD_BENCH=ON)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
PATH="$PATH:/usr/sbin:/sbin"
export MTOOLS_SKIP_CHECK=1

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQVL_BUILD_BENCH=ON -DQVL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "${QVL_JOBS:-3}" --target bench_image_library halvex halvex_format_file >/dev/null
driver="$build/bin/bench_image_library"
lib="$build/lib/qvl-editor"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
out="$work/Output"
mkdir -p "$out/QPNL" "$out/Font" "$out/IMG"

# The output folder: 190 backgrounds of 768,000 bytes, 1800 icons of 1 to 8 KiB, 6 animations
# and 4 fonts of 3 to 6 MiB: about 200 MB in 2000 files.
python3 - "$out" <<'PY'
import os, random, sys
out = sys.argv[1]
rng = random.Random(20261214)
def write(path, size):
    with open(path, "wb") as f:
        f.write(rng.randbytes(size))
for i in range(190):
    write(f"{out}/QPNL/DP{i:04d}.bin", 768000)
for i in range(1800):
    write(f"{out}/QPNL/DI{i:04d}.bin", rng.randint(1024, 8192))
for i in range(6):
    write(f"{out}/QPNL/AN{i:04d}.bin", rng.randint(3 << 20, 6 << 20))
for i in range(4):
    write(f"{out}/Font/f{i:04d}.bin", rng.randint(3 << 20, 6 << 20))
PY
files=$(find "$out/QPNL" "$out/Font" -type f | wc -l)
bytes=$(cat "$out"/QPNL/* "$out"/Font/* | wc -c)
echo "output: $files files, $bytes bytes"
sync

seconds() { python3 -c 'import sys; print(f"{float(sys.argv[2]) - float(sys.argv[1]):.3f}")' "$1" "$2"; }
now() { date +%s.%N; }

# 1. The image: ours (size code 2, 256 MiB FAT32) against mkfs.fat + mcopy. (mcopy -b, batch
# mode, fails on large files with "Internal error, size too big" in mtools 4.0.32: left out.)
ours=$("$driver" image "$lib" "$out" "$out/IMG/Project_Image.img" "$out/IMG/project.chk" 2)
echo "project writer: $ours"
ours_s=$(sed -n 's/.*seconds=\([0-9.]*\).*/\1/p' <<<"$ours")
fsck.fat -n "$out/IMG/Project_Image.img" >/dev/null && echo "fsck.fat: project image clean"

ref="$work/reference.img"
t0=$(now)
mkfs.fat -C -F 32 -S 512 -s 4 --invariant "$ref" 262144 >/dev/null
mcopy -s -i "$ref" "$out/QPNL" "$out/Font" ::/
t1=$(now)
sync -d "$ref" # our writer makes its image durable before it names it; here for comparison only
t2=$(now)
ref_s=$(seconds "$t0" "$t1")
echo "mkfs.fat + mcopy: seconds=$ref_s (with an fsync of the image: $(seconds "$t0" "$t2"))"
fsck.fat -n "$ref" >/dev/null && echo "fsck.fat: reference image clean"
python3 -c 'import sys; print(f"ratio (mkfs.fat + mcopy / project writer): {float(sys.argv[1]) / float(sys.argv[2]):.2f}x")' "$ref_s" "$ours_s"

# 2. Copy onto a temporary-folder drive, then the verify's read-back beside dd.
drive="$work/mnt/QELMAR drive"
mkdir -p "$drive" "$work/sys/block/sdx/device" "$work/sys/block/sdx/sdx1"
echo 1 > "$work/sys/block/sdx/removable"
echo 8:96 > "$work/sys/block/sdx/dev"
echo "QELMAR  " > "$work/sys/block/sdx/device/vendor"
echo "BENCH" > "$work/sys/block/sdx/device/model"
echo 1 > "$work/sys/block/sdx/sdx1/partition"
echo 8:97 > "$work/sys/block/sdx/sdx1/dev"
echo "36 25 8:97 / ${drive// /\\040} rw,relatime shared:1 - vfat /dev/sdx1 rw" > "$work/mountinfo"
export QVL_SYSFS_ROOT="$work/sys" QVL_MOUNTINFO="$work/mountinfo"
echo "copy to drive (write, fsync, read back): $("$driver" copy "$lib" "$out" "$drive")"
echo "verify: $("$driver" verify "$out" "$drive")"
# dd, one process per file, each file's cache dropped first; then the same for the files of
# 700 KB and more alone, where starting dd weighs less.
dd_rate() {
  local total=0 f t0 t1
  for f in "$@"; do dd if="$f" iflag=nocache count=0 status=none; total=$((total + $(stat -c %s "$f"))); done
  t0=$(now)
  for f in "$@"; do dd if="$f" of=/dev/null bs=1M status=none; done
  t1=$(now)
  python3 -c 'import sys; s = float(sys.argv[2]) - float(sys.argv[1]); print(f"seconds={s:.3f} MB_per_s={int(sys.argv[3]) / 1e6 / s:.1f}")' "$t0" "$t1" "$total"
}
echo "dd bs=1M, all files: $(dd_rate "$drive"/QPNL/* "$drive"/Font/*)"
mapfile -t big < <(find "$drive/QPNL" "$drive/Font" -type f -size +700k)
echo "dd bs=1M, ${#big[@]} files of 700 KB and more: $(dd_rate "${big[@]}")"
