// Converts the frames of a raw BGR file (24 bits per pixel, top row first, as ffmpeg's
// "-pix_fmt bgr24" writes them) with the build's background diffusion, all in one run, and prints
// the milliseconds per frame. Used by bench/background_conversion_bench.sh.
//   bench_background_conversion <raw file> <width> <height> [plain|vector]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QByteArray>
#include <QFile>

#include "pictures/ErrorDiffusion.h"
#include "pictures/GammaConverter.h"

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <raw bgr24 file> <width> <height> [plain|vector]\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = file.readAll();
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    const qsizetype frameBytes = qsizetype(width) * height * 3;
    const qsizetype frames = frameBytes > 0 ? bytes.size() / frameBytes : 0;
    if (frames == 0)
        return 1;
    const DiffusionCode code = argc > 4 && std::strcmp(argv[4], "plain") == 0 ? DiffusionCode::Plain
                                                                              : DiffusionCode::Vector;
    const GammaTables tables{CGammaConverter::MakeGammaTable(1.0f), CGammaConverter::MakeGammaTable(1.0f),
                             CGammaConverter::MakeGammaTable(1.0f)};
    std::size_t check = 0;
    const auto start = std::chrono::steady_clock::now();
    for (qsizetype f = 0; f < frames; ++f) {
        BmpPixelView view;
        view.data = reinterpret_cast<const std::uint8_t*>(bytes.constData()) + f * frameBytes;
        view.stride = qsizetype(width) * 3;
        view.bottomUp = false;
        view.bytesPerPixel = 3;
        view.width = width;
        view.height = height;
        check += DiffuseToRgb565(view, tables, code)[0];
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.3f\n", ms / double(frames));
    return check == std::size_t(-1);
}
