// libFuzzer entry of one loader, named at compile time (QVL_FUZZ_LOADER). Every input runs
// through the loader's checks; a broken invariant aborts so that libFuzzer keeps the input.
// With QVL_FUZZ_WRITE_SEEDS=<folder> the target writes its seed inputs there and exits.
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

#include "app/Startup.h"
#include "fuzz/loaders/Loaders.h"

namespace {

const FuzzLoaders::Loader* g_loader = nullptr;

void WriteSeeds(const QString& folder)
{
    int n = 0;
    for (const QByteArray& seed : g_loader->seeds()) {
        QFile file(QStringLiteral("%1/seed-%2").arg(folder).arg(n++));
        if (!file.open(QIODevice::WriteOnly) || file.write(seed) != seed.size())
            std::exit(1);
    }
    std::exit(0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    InitializeCore();
    g_loader = FuzzLoaders::Find(QVL_FUZZ_LOADER);
    if (!g_loader) {
        std::fprintf(stderr, "no loader %s\n", QVL_FUZZ_LOADER);
        std::exit(1);
    }
    const QString seeds = qEnvironmentVariable("QVL_FUZZ_WRITE_SEEDS");
    if (!seeds.isEmpty())
        WriteSeeds(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        g_loader->run(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const FuzzLoaders::LoaderFault& fault) {
        std::fprintf(stderr, "%s: %s\n", QVL_FUZZ_LOADER, fault.what());
        std::abort();
    }
    return 0;
}
