#!/usr/bin/env bash
# Times the image library against the standard tools, on a 200 MB output folder of about 2000
# files made from a fixed seed:
#   1. the project's FAT writer and mkfs.fat + mcopy making the same image, durable against
#      durable and fast against fast, interleaved, medians of QVL_BENCH_RUNS (5) rounds, with
#      user and system times; both images checked with fsck.fat;
#   2. a copy onto a temporary-folder drive, and the verify's read-back rate beside dd bs=1M.
# Usage: [QVL_BENCH_RUNS=n] bench/image_library_bench.sh [build folder]   (configures it with -DQVL_BUILD_BENCH=ON)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
PATH="$PATH:/usr/sbin:/sbin"
export MTOOLS_SKIP_CHECK=1

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQVL_BUILD_BENCH=ON -DQVL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "${QVL_JOBS:-3}" --target bench_image_library bench_image_writer halvex halvex_format_file >/dev/null
driver="$build/bin/bench_image_library"
writer="$build/bin/bench_image_writer"
runs="${QVL_BENCH_RUNS:-5}"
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

now() { date +%s.%N; }

# 1. The image: ours (size code 2, 256 MiB FAT32) against mkfs.fat + mcopy making the same image,
# like for like and interleaved, medians of $runs rounds. Durable: ours as the library runs it
# (the image synced before it is named), the peer with an fsync of its image. Fast: ours without
# its syncs, the peer as it is. Both old images are removed and the disk synced before each clock
# starts; one more column writes ours over its previous image, as a second image of the same
# output does. (mcopy -b, batch mode, fails on large files with "Internal error, size too big"
# in mtools 4.0.32: left out.)
echo "cores: $(nproc), load average: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$writer" "$lib/format.bin" "$out" "$work/reference.img" "$runs" <<'PY'
import os, resource, statistics, subprocess, sys
writer, format_bin, out, ref, runs = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5])
image, check = f"{out}/IMG/Project_Image.img", f"{out}/IMG/project.chk"

def timed(commands):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    t0 = os.times().elapsed
    for command in commands:
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    t1 = os.times().elapsed
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return t1 - t0, after.ru_utime - before.ru_utime, after.ru_stime - before.ru_stime

def fresh():
    for path in (image, check, ref):
        if os.path.exists(path):
            os.unlink(path)
    os.sync()

ours = lambda mode: [[writer, format_bin, out, image, check, "2", mode]]
peer = [["mkfs.fat", "-C", "-F", "32", "-S", "512", "-s", "4", "--invariant", ref, "262144"],
        ["mcopy", "-s", "-i", ref, f"{out}/QPNL", f"{out}/Font", "::/"]]
columns = {
    "ours durable": lambda: (fresh(), timed(ours("durable")))[1],
    "peer durable": lambda: (fresh(), timed(peer + [["sync", ref]]))[1],
    "ours fast": lambda: (fresh(), timed(ours("fast")))[1],
    "peer fast": lambda: (fresh(), timed(peer))[1],
    "ours durable over its old image": lambda: (os.sync(), timed(ours("durable")))[1],
}
results = {name: [] for name in columns}
names = list(columns)
for round in range(runs):
    # Each round starts at another column, so that no side always runs after the same one.
    for name in names[round % len(names):] + names[:round % len(names)]:
        if name == "ours durable over its old image" and not os.path.exists(image):
            timed(ours("durable"))
        results[name].append(columns[name]())

median = {name: [statistics.median(r[i] for r in rows) for i in range(3)] for name, rows in results.items()}
for name, (wall, user, system) in median.items():
    print(f"{name:34s} median of {runs}: seconds={wall:.3f} user={user:.3f} system={system:.3f}")
for kind in ("durable", "fast"):
    o, p = median[f"ours {kind}"], median[f"peer {kind}"]
    print(f"ratio {kind} (peer / ours, target >= 1.5x): {p[0] / o[0]:.2f}x; system time ours {o[2]:.3f} s, peer {p[2]:.3f} s")
PY
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
"$writer" "$lib/format.bin" "$out" "$out/IMG/Project_Image.img" "$out/IMG/project.chk" 2 durable >/dev/null
fsck.fat -n "$out/IMG/Project_Image.img" >/dev/null && echo "fsck.fat: project image clean"
rm -f "$work/reference.img"
mkfs.fat -C -F 32 -S 512 -s 4 --invariant "$work/reference.img" 262144 >/dev/null
mcopy -s -i "$work/reference.img" "$out/QPNL" "$out/Font" ::/
fsck.fat -n "$work/reference.img" >/dev/null && echo "fsck.fat: reference image clean"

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
