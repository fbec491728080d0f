// Speed of the picture converters on synthetic pictures at screen sizes; the "Mpixel" counter
// is a rate, shown as Mpixel/s.
// Each iteration reads the BMP source and writes the module file, as the build does.
#include <benchmark/benchmark.h>

#include <cstdint>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "pictures/BmpFile.h"
#include "pictures/GammaConverter.h"
#include "pictures/IconWriter.h"

namespace {

// The third benchmark argument: 0 is the gradient and 1 the noise, hence the "noise" argument
// name.
enum Pattern { kGradient, kNoise };

// In the gradient, red grows across, green grows down and blue grows along the diagonal; at x =
// 400 of 800, red is 127. The noise uses a fixed seed, so every picture of one size is identical.
QImage MakePicture(int width, int height, Pattern pattern)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (pattern == kGradient) {
                line[x] = qRgb(x * 255 / width, y * 255 / height, (x + y) * 255 / (width + height));
            } else {
                seed = seed * 1664525u + 1013904223u;
                line[x] = qRgb(int(seed >> 24), int((seed >> 16) & 0xFF), int((seed >> 8) & 0xFF));
            }
        }
    }
    return image;
}

// tmp_ is declared before dir_, and dir_ before the two paths. Members initialise in that order,
// so the paths are built from a directory that already exists.
class PictureFiles {
public:
    PictureFiles(int width, int height, Pattern pattern)
        : source_(dir_.filePath(QStringLiteral("source.bmp"))),
          target_(dir_.filePath(QStringLiteral("target.bin")))
    {
        SaveBmpFile(MakePicture(width, height, pattern), source_);
    }
    const QString& Source() const { return source_; }
    const QString& Target() const { return target_; }

private:
    QTemporaryDir tmp_;
    QDir dir_{tmp_.path()};
    QString source_;
    QString target_;
};

// 800 x 600 is 0.48 Mpixel per iteration; 100 iterations in 1 s show 48 Mpixel/s.
void ReportPixels(benchmark::State& state, int width, int height)
{
    state.counters["Mpixel"] = benchmark::Counter(double(width) * height * 1e-6,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

void BM_WriteIconBin(benchmark::State& state)
{
    const int width = int(state.range(0)), height = int(state.range(1));
    const PictureFiles files(width, height, Pattern(state.range(2)));
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteIconBin(files.Source(), files.Target(), 1));
    ReportPixels(state, width, height);
}

void BM_WriteBackgroundBin(benchmark::State& state)
{
    const int width = int(state.range(0)), height = int(state.range(1));
    const PictureFiles files(width, height, Pattern(state.range(2)));
    CGammaConverter converter(1.2f, 1.0f, 0.8f);
    for (auto _ : state)
        benchmark::DoNotOptimize(converter.WriteBackgroundBin(files.Source(), files.Target()));
    ReportPixels(state, width, height);
}

// Four runs per benchmark: 800 x 600 and 480 x 272, each as a gradient and as noise.
void ScreenSizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"w", "h", "noise"});
    for (int pattern : {kGradient, kNoise}) {
        b->Args({800, 600, pattern});
        b->Args({480, 272, pattern});
    }
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_WriteIconBin)->Apply(ScreenSizes);
BENCHMARK(BM_WriteBackgroundBin)->Apply(ScreenSizes);

BENCHMARK_MAIN();
