// Whole Chinese module fonts made from an installed CJK outline font, in glyphs per second.
#include "fonts/FontMaker.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString kCjkFace = QStringLiteral("AR PL UMing CN");

// The maker is set up once, outside the timed loop, with square cells and the font at the cell
// size. If the temporary directory or RecreateFont fails, the benchmark is skipped. Each iteration
// rewrites the whole font file at the same path.
void MakeWholeFont(benchmark::State& state, int makerType, int cellSize)
{
    QTemporaryDir dir;
    CFontMaker maker;
    maker.settings.makerType = makerType;
    maker.settings.font = {kCjkFace, cellSize, false, false};
    maker.settings.cellWidth = cellSize;
    maker.settings.cellHeight = cellSize;
    maker.settings.centred = true;
    if (!dir.isValid() || !maker.RecreateFont(false, false)) {
        state.SkipWithError("the CJK font is not installed");
        return;
    }
    const QString path = dir.filePath(QStringLiteral("font.bin"));
    const auto cells = double(CFontMaker::FileCodes(makerType).size());
    for (auto _ : state) {
        if (!maker.WriteFontFile(path)) {
            state.SkipWithError("the font file could not be written");
            return;
        }
    }
    // The rate counter multiplies the cell count by the iteration count and divides by elapsed
    // time. So 8000 codes written once in 0.5 s show 16000 glyphs/s.
    state.counters["glyphs/s"] = benchmark::Counter(cells, benchmark::Counter::kIsIterationInvariantRate);
}

void Gb2312At16(benchmark::State& state)
{
    MakeWholeFont(state, kMakerGb2312, 16);
}
void GbkAt24(benchmark::State& state)
{
    MakeWholeFont(state, kMakerGbk, 24);
}

} // namespace

BENCHMARK(Gb2312At16)->Unit(benchmark::kMillisecond);
BENCHMARK(GbkAt24)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
