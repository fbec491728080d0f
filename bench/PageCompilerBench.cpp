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
#include "build/FWBin.h"
#include "common/ElementLimits.h"
#include "editor/ElementKind.h"
#include "editor/PageBuildProject.h"
#include "editor/PageElement.h"
#include "editor/PageFile.h"
#include "editor/WorkArea.h"
#include "project/PageEvent.h"

namespace {

constexpr int kPages = 1000;
constexpr int kElementsPerPage = 50;

// A project that knows its pages and fonts and keeps the lists a build fills.
class BenchProject : public PageBuildProject {
public:
    ElementLimits limits;
    std::vector<__Icon_Press_Info> pressed;
    int generated = 0;
    int backgroundRefs = 0;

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
        return fontName.startsWith(QLatin1String("24_")) ? 9 : kNoFont;
    }
    QString IconsFolder() const override { return QStringLiteral("/icons/"); }
    QString BackgroundsFolder() const override { return QStringLiteral("/backgrounds/"); }
    QString PagesFolder() const override { return QStringLiteral("/pages/"); }
    const CWorkArea* FindOpenPage(const QString&) const override { return nullptr; }
    void SetModified() override {}

    QString ModuleOutputFolder() const override { return QStringLiteral("/qpnl/"); }
    int PageIdByName(const QString& name) const override { return name.mid(2, 4).toInt(); }
    int IconIdByName(const QString&) const override { return kNoId; }
    int IconIdCounter() const override { return 0; }
    int TakeGeneratedIconCount() override { return generated++; }
    std::vector<__Icon_Press_Info>& PressedIcons() override { return pressed; }
    void AddReferencedBackground(int, const QString&) override { ++backgroundRefs; }
};

// A page of text and number elements of every compiled kind, with a link and a page event.
std::unique_ptr<CWorkArea> MakePage(int id)
{
    static constexpr int kKinds[] = {ElementKind::kStringVariable, ElementKind::kStaticString,
                                     ElementKind::kNumberVariable, ElementKind::kRealTimeClock,
                                     ElementKind::kTimer};
    auto page = std::make_unique<CWorkArea>();
    page->pageName = QStringLiteral("PG%1-page").arg(id, 4, 10, QLatin1Char('0'));
    page->linkedPage = QStringLiteral("PG%1").arg((id + 1) % kPages, 4, 10, QLatin1Char('0'));
    page->autoJumpDelay = 5;
    for (int i = 0; i < kElementsPerPage; ++i) {
        auto element = std::make_unique<CPageElement>();
        element->kind = kKinds[i % std::size(kKinds)];
        element->id = i;
        element->pageRect = {i * 10 % 700, i * 7 % 400, i * 10 % 700 + 96, i * 7 % 400 + 24};
        element->text = QStringLiteral("Static #41 text %1 中文").arg(i);
        element->vpName = QStringLiteral("0x%1").arg(0x080000 + 2 * i, 6, 16, QLatin1Char('0'));
        element->vpWidth = quint16(i % 3 == 0 ? 32 : 16);
        page->elements.Append(std::move(element));
    }
    auto event = std::make_unique<CPageEvent>();
    event->value = QStringLiteral("12");
    page->elements.Events().push_back(std::move(event));
    return page;
}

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
    static const PageFiles files;
    BenchProject project;
    CFWBin bin(project);
    for (auto _ : state) {
        for (int id = 0; id < kPages; ++id) {
            CWorkArea page;
            PageFile::Load(files.Path(id), page, ArchiveContext{});
            bin.CompilePage(&page, id);
        }
        benchmark::DoNotOptimize(bin.Count(2));
        bin.FreeRecords();
    }
    state.counters["pages/s"] = benchmark::Counter(double(kPages), benchmark::Counter::kIsIterationInvariantRate);
}

void CompileFromMemory(benchmark::State& state)
{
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
