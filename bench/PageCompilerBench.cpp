// Speed of the page compiler on a project of 1000 pages with 50 elements each: compiling every
// page (loaded from its page file, as the build does, or already in memory) and writing
// "Pages.bin".
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "app/Startup.h"
#include "common/ElementLimits.h"
#include "compiler/FWBin.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/PageFile.h"
#include "editor/WorkArea.h"
#include "project/PageBuildProject.h"
#include "project/PageEvent.h"

#include "GeneratedPages.h"

namespace {

// A project that knows its pages and fonts and keeps the lists a build fills.
class BenchProject : public PageBuildProject {
public:
    // pressed collects the pressed-icon records the compiler fills. generated counts
    // TakeGeneratedIconCount calls. backgroundRefs counts background references.
    ElementLimits limits;
    std::vector<__Icon_Press_Info> pressed;
    int generated = 0;
    int backgroundRefs = 0;

    // Fixed answers: every page, icon, background and VP is present, there are no animations and
    // icon sizes are zero. Each lookup therefore answers at once without touching files.
    int ScreenWidth() const override { return 800; }
    int ScreenHeight() const override { return 480; }
    bool GuiFont() const override { return false; }
    const ElementLimits& Limits() const override { return limits; }
    bool HasPage(const QString&) const override { return true; }
    bool HasIcon(const QString&) const override { return true; }
    bool HasBackground(const QString&) const override { return true; }
    QString BackgroundFileName(const QString& name) const override { return name; }
    QString IconFileName(const QString& name) const override { return name; }
    bool HasAnimation(const QString&) const override { return false; }
    QSize IconSize(const QString&) const override { return QSize(0, 0); }
    bool HasVp(const QString&) const override { return true; }
    int GraphVpLength(const QString&) const override { return -1; }
    quint16 FindFontIdByName(const QString& fontName) const override
    {
        // Only names beginning with "24_" map to font id 9; every other name gets kNoFont.
        return fontName.startsWith(QLatin1String("24_")) ? 9 : kNoFont;
    }
    QString IconsFolder() const override { return QStringLiteral("/icons/"); }
    QString BackgroundsFolder() const override { return QStringLiteral("/backgrounds/"); }
    QString PagesFolder() const override { return QStringLiteral("/pages/"); }
    const CWorkArea* FindOpenPage(const QString&) const override { return nullptr; }
    void SetModified() override {}

    QString ModuleOutputFolder() const override { return QStringLiteral("/qpnl/"); }
    // Reads four characters from index 2, so "PG0042" gives 42, matching the names MakePage links
    // to.
    int PageIdByName(const QString& name) const override { return name.mid(2, 4).toInt(); }
    int IconIdByName(const QString&) const override { return kNoId; }
    int IconIdCounter() const override { return 0; }
    // Returns the count before incrementing: 0 on the first call, then 1, 2 and so on.
    int TakeGeneratedIconCount() override { return generated++; }
    std::vector<__Icon_Press_Info>& PressedIcons() override { return pressed; }
    void AddReferencedBackground(int, const QString&) override { ++backgroundRefs; }
};

// Stores the generated pages once, each under its "PG0000"-style name in a temporary directory.
// The files are removed with the object.
class PageFiles {
public:
    PageFiles()
    {
        for (int id = 0; id < kPages; ++id) {
            auto page = MakePage(id);
            PageFile::Store(Path(id), *page, ArchiveContext{});
        }
    }
    QString Path(int id) const { return m_dir.filePath(QStringLiteral("PG%1").arg(id, 4, 10, QLatin1Char('0'))); }

private:
    QTemporaryDir m_dir;
};

void CompileFromDisk(benchmark::State& state)
{
    // Static, so the pages are written on the first call, before the timed loop, and shared by
    // every repetition.
    static const PageFiles files;
    BenchProject project;
    CFWBin bin(project);
    for (auto _ : state) {
        for (int id = 0; id < kPages; ++id) {
            // A fresh page for each load, so each load starts from an empty work area.
            CWorkArea page;
            PageFile::Load(files.Path(id), page, ArchiveContext{});
            bin.CompilePage(&page, id);
        }
        // Keeps the compiled result observable. FreeRecords then empties bin, so every iteration
        // compiles into an empty bin and memory does not grow across iterations.
        benchmark::DoNotOptimize(bin.Count(2));
        bin.FreeRecords();
    }
    state.counters["pages/s"] = benchmark::Counter(double(kPages), benchmark::Counter::kIsIterationInvariantRate);
}

void CompileFromMemory(benchmark::State& state)
{
    // The pages are built before the loop, so only compilation is timed.
    std::vector<std::unique_ptr<CWorkArea>> pages;
    for (int id = 0; id < kPages; ++id)
        pages.push_back(MakePage(id));
    BenchProject project;
    CFWBin bin(project);
    for (auto _ : state) {
        for (int id = 0; id < kPages; ++id)
            bin.CompilePage(pages[size_t(id)].get(), id);
        benchmark::DoNotOptimize(bin.Count(2));
        bin.FreeRecords();
    }
    state.counters["pages/s"] = benchmark::Counter(double(kPages), benchmark::Counter::kIsIterationInvariantRate);
}

// All pages are compiled once, untimed. Each iteration then only writes Pages.bin to the same
// path. The byte count is taken after the latest write and turned into a throughput.
void WritePagesBin(benchmark::State& state)
{
    BenchProject project;
    CFWBin bin(project);
    for (int id = 0; id < kPages; ++id) {
        auto page = MakePage(id);
        bin.CompilePage(page.get(), id);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pages.bin"));
    qint64 bytes = 0;
    for (auto _ : state) {
        if (!bin.AppendPageToFile(path))
            state.SkipWithError("Pages.bin not written");
        bytes = bin.PagesFileBytes().size();
    }
    state.counters["MB"] = double(bytes) / 1e6;
    state.SetBytesProcessed(state.iterations() * bytes);
}

} // namespace

BENCHMARK(CompileFromDisk)->Unit(benchmark::kMillisecond);
BENCHMARK(CompileFromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(WritePagesBin)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    InitializeCore(); // the archive classes the page files name
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
