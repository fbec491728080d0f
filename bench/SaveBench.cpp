// The cost of a save of a large project with one page changed: the whole save, which builds
// the new project folder beside the old one and swaps it in, against mirroring the same folders
// straight into the project folder.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include "common/Multilingual.h"
#include "project/FolderMirror.h"

namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A saved project and its working copy: `pictures` backgrounds of 20 KB each and 100 pages,
// equal in both.
struct SavedProject {
    QTemporaryDir dir;
    MirrorFolders folders;

    explicit SavedProject(int pictures)
    {
        const QByteArray picture(20 * 1024, 'p');
        const QByteArray page(4 * 1024, 'g');
        for (const QString& root : {dir.path() + "/Demo/", dir.path() + "/Demo_0.tmp/"}) {
            WriteFile(root + "Demo.qpj", "project");
            for (int i = 0; i < pictures; ++i)
                WriteFile(root + QString::asprintf("Resource/Background Images/DP%04d-bg.bmp", i), picture);
            for (int i = 0; i < 100; ++i)
                WriteFile(root + QString::asprintf("Resource/Pages/PG%04d", i), page);
        }
        folders.workPath = dir.path() + "/Demo_0.tmp/";
        folders.projectFolder = dir.path() + "/Demo";
    }

    // One page edited since the last save.
    void EditPage(int round)
    {
        WriteFile(folders.workPath + "Resource/Pages/PG0000", QByteArray::number(round));
    }
};

// Saves the project after each page edit, the way `save` saves.
void SaveAfterEachEdit(benchmark::State& state, const std::function<bool(CFolderMirror&)>& save)
{
    SavedProject project(int(state.range(0)));
    CFolderMirror mirror(project.folders);
    int round = 0;
    for (auto _ : state) {
        project.EditPage(++round);
        benchmark::DoNotOptimize(save(mirror));
    }
}

void WholeSave(benchmark::State& state)
{
    SaveAfterEachEdit(state, [](CFolderMirror& mirror) { return mirror.SaveAll(false); });
}

void MirrorInPlace(benchmark::State& state)
{
    SaveAfterEachEdit(state, [](CFolderMirror& mirror) {
        return mirror.SaveProjectFiles() + mirror.SaveResourceFiles() + mirror.SavePages()
            + mirror.SaveBackgroundImages() + mirror.SaveIcons() + mirror.SaveFonts() + mirror.SaveUsrBins()
            + mirror.SaveWaves() + mirror.SaveAnimations()
            == 0;
    });
}

} // namespace

BENCHMARK(WholeSave)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(MirrorInPlace)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    CMultilingual::FillAll(kLanguageEnglish);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
