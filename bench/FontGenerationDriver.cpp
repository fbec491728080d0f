// The font generation as the font maker dialog runs it, for bench/font_generation_bench.sh:
//   bench_font_generation <cell height 16|24> <workers> <runs> [map file]
// GB2312 16x16 or GBK 24x24 from "AR PL UMing CN" at the dialog's default size for the cell
// height. Prints the median seconds of the runs, each timed around the generation call,
// opening its faces included: the wall time, then the process's user + system CPU time (every
// worker's). With a map file, also writes otf2bdf's map of the same characters (the maker's
// code, then its Unicode character).
#include "fonts/CodeTables.h"
#include "fonts/FontFaces.h"
#include "fonts/FontGeneration.h"
#include "fonts/FontMaker.h"
#include "fonts/FontMakerForm.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

int WriteMap(const CFontMaker& maker, const std::vector<std::uint16_t>& codes, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream out(&file);
    out << "REGISTRY GB2312.1980\nENCODING 0\n";
    for (std::uint16_t code : codes) {
        const char16_t ch = maker.CodeToUnicode(code);
        if (ch != 0xFFFF)
            out << QStringLiteral("0x%1 0x%2\n").arg(code, 4, 16, QLatin1Char('0')).arg(int(ch), 4, 16, QLatin1Char('0'));
    }
    return 0;
}

// User + system CPU seconds of the whole process so far, every thread's.
double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <cell height 16|24> <workers> <runs> [map file]\n", argv[0]);
        return 2;
    }
    const int height = std::atoi(argv[1]);
    const int workers = std::max(1, std::atoi(argv[2]));
    const int runs = std::max(1, std::atoi(argv[3]));
    const FontMakerMode mode = height == 16 ? FontMakerMode::kGb2312 : FontMakerMode::kGbk;

    FontMakerSettings settings;
    settings.makerType = FontMakerForm::InitialMakerType(mode);
    settings.cellWidth = height;
    settings.cellHeight = height;
    settings.font = {QStringLiteral("AR PL UMing CN"), PointSizeToHeight(FontMakerForm::DefaultSize(height) * 10), false, false};
    const std::optional<FontFaces::FaceFile> face = FontFaces::Match(settings.font.face, false, false);
    if (!face) {
        std::fprintf(stderr, "AR PL UMing CN is not installed (Debian package fonts-arphic-uming)\n");
        return 1;
    }
    const std::vector<std::uint16_t> codes = CFontMaker::FileCodes(settings.makerType);
    if (argc > 4) {
        CFontMaker maker;
        maker.settings = settings;
        return WriteMap(maker, codes, QString::fromLocal8Bit(argv[4]));
    }

    QTemporaryDir dir;
    std::vector<double> seconds, cpuSeconds;
    for (int run = 0; run < runs; ++run) {
        const double cpuStart = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        FontGeneration generation(settings, *face, codes);
        if (!generation.WriteFile(dir.filePath(QStringLiteral("font.bin")), workers))
            return 1;
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        cpuSeconds.push_back(ProcessCpuSeconds() - cpuStart);
    }
    std::printf("%.4f %.4f\n", Median(seconds), Median(cpuSeconds));
    return 0;
}
