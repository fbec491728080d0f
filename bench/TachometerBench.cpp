// Speed of the tachometer frame generator: a 300 x 300 dial and pointer, 180 steps, frames
// written into a temporary folder as the build writes them. The "frames" counter is a rate,
// shown as frames per second.
#include <benchmark/benchmark.h>

#include <cmath>

#include <QImage>
#include <QTemporaryDir>

#include "pictures/BmpFile.h"
#include "pictures/TachometerMaker.h"

namespace {

constexpr int kSide = 300;
constexpr int kSteps = 180;

enum Case { kCentred, kOffCentre, kAngleOpen };

// A dial of rings and a pointer: a tapered needle from the centre upward on the key colour.
class DialFiles {
public:
    DialFiles()
    {
        QImage dial(kSide, kSide, QImage::Format_RGB32);
        QImage pointer(kSide, kSide, QImage::Format_RGB32);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const double r = std::hypot(x - kSide / 2, y - kSide / 2);
                dial.setPixel(x, y, qRgb(int(r) % 64 * 4, 40, 255 - int(r) % 200));
                const bool needle = y < kSide / 2 && std::abs(x - kSide / 2) <= (kSide / 2 - y) / 20 + 1;
                pointer.setPixel(x, y, needle ? qRgb(230, 20, 20) : qRgb(255, 0, 255));
            }
        }
        SaveBmpFile(dial, Dial());
        SaveBmpFile(pointer, Pointer());
    }
    QString Dial() const { return m_dir.filePath(QStringLiteral("dial.bmp")); }
    QString Pointer() const { return m_dir.filePath(QStringLiteral("pointer.bmp")); }
    QString Folder() const { return m_dir.path() + QLatin1Char('/'); }

private:
    QTemporaryDir m_dir;
};

void GenerateFrames(benchmark::State& state, Case what)
{
    static const DialFiles files;
    TachometerSweepInfo info;
    info.mode = what == kAngleOpen ? TachometerSweepInfo::kAngleOpenMode : TachometerSweepInfo::kRotationMode;
    info.direction = TachometerSweepInfo::kClockwise;
    info.startAngle = 225;
    info.endAngle = 135;
    info.stepCount = kSteps;
    info.centreX = what == kOffCentre ? 120 : kSide / 2;
    info.centreY = what == kOffCentre ? 170 : kSide / 2;
    info.pointerKeyColor = 0xFF00FF;
    info.outputFolder = files.Folder();
    int frames = 0;
    for (auto _ : state) {
        int id = 0;
        CTachometerMaker maker;
        benchmark::DoNotOptimize(maker.GenerateFrames(info, files.Dial(), files.Pointer(), [&] { return id++; }));
        frames = id;
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_RotationCentred(benchmark::State& state) { GenerateFrames(state, kCentred); }
void BM_RotationOffCentre(benchmark::State& state) { GenerateFrames(state, kOffCentre); }
void BM_AngleOpen(benchmark::State& state) { GenerateFrames(state, kAngleOpen); }

} // namespace

BENCHMARK(BM_RotationCentred)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RotationOffCentre)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AngleOpen)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
