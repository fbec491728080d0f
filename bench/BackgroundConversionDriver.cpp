// Converts the frames of a raw BGR file (24 bits per pixel, top row first, as ffmpeg's
// "-pix_fmt bgr24" writes them) with the build's background diffusion, streamed as the build
// does: each frame read, converted and its RGB565 words written before the next is read. Prints
// the milliseconds of the whole run. Used by bench/background_conversion_bench.sh.
//   bench_background_conversion <raw file> <width> <height> <out file> [plain|vector]
//   bench_background_conversion path    (the vector path this processor runs)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QByteArray>
#include <QFile>

#include "pictures/ErrorDiffusion.h"
#include "pictures/GammaConverter.h"

namespace {

// The instruction set the vector form takes on this processor (AVX2 and AVX-512 for pictures
// tall enough for one row per lane, SSE2 else).
const char* VectorPath()
{
    if (!HasVectorDiffusion())
        return "plain";
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx512f"))
        return "AVX-512";
    if (__builtin_cpu_supports("avx2"))
        return "AVX2";
#endif
    return "SSE2";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "path") == 0) {
        std::printf("%s\n", VectorPath());
        return 0;
    }
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s <raw bgr24 file> <width> <height> <out file> [plain|vector]\n", argv[0]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    QFile in(QString::fromLocal8Bit(argv[1]));
    QFile out(QString::fromLocal8Bit(argv[4]));
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    const qsizetype frameBytes = qsizetype(width) * height * 3;
    if (frameBytes <= 0)
        return 1;
    const DiffusionCode code = argc > 5 && std::strcmp(argv[5], "plain") == 0 ? DiffusionCode::Plain
                                                                              : DiffusionCode::Vector;
    const GammaTables tables{CGammaConverter::MakeGammaTable(1.0f), CGammaConverter::MakeGammaTable(1.0f),
                             CGammaConverter::MakeGammaTable(1.0f)};
    QByteArray frame(frameBytes, Qt::Uninitialized);
    while (in.read(frame.data(), frameBytes) == frameBytes) {
        BmpPixelView view;
        view.data = reinterpret_cast<const std::uint8_t*>(frame.constData());
        view.stride = qsizetype(width) * 3;
        view.bottomUp = false;
        view.bytesPerPixel = 3;
        view.width = width;
        view.height = height;
        const std::vector<std::uint8_t> words = DiffuseToRgb565(view, tables, code);
        if (out.write(reinterpret_cast<const char*>(words.data()), qint64(words.size())) != qint64(words.size()))
            return 1;
    }
    out.close();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.3f\n", ms);
    return 0;
}
