// The build's steps 5 to 18, headless, on a project generated here: 1000 pages of 50 elements and
// 500 pictures (250 backgrounds at 800 x 480, 250 icons), with one worker and with one per core in
// turn, QVL_BENCH_RUNS (5) rounds. Prints the core count, the load average and the median wall
// time of each step and of the whole build for both.
//   [QVL_BENCH_RUNS=n] bench_build [workers]   (default: the core count)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include "app/Startup.h"
#include "common/Multilingual.h"
#include "common/OrderedWork.h"
#include "common/OutputLog.h"
#include "compiler/BuildSequence.h"
#include "compiler/ProjectBuildServices.h"
#include "editor/PageFile.h"
#include "fonts/FontLibrary.h"
#include "pictures/BmpFile.h"
#include "project/FolderMirror.h"
#include "project/ProjectManager.h"
#include "project/Table.h"

#include "GeneratedPages.h"

namespace {

// Both tables take ids 0 to 249. The counts also feed the summary line printed at the end.
constexpr int kBackgrounds = 250;
constexpr int kIcons = 250;

using Clock = std::chrono::steady_clock;

// The real services, each step timed.
class TimedServices : public ProjectBuildServices {
public:
    using ProjectBuildServices::ProjectBuildServices;
    // Step label and milliseconds, in the order the build calls the overridden steps. A step
    // called twice in one run gives two entries. Build copies this out after every run.
    std::vector<std::pair<std::string, double>> times;

    // Runs f, appends its elapsed time under name and passes f's result through. The if constexpr
    // branch lets void steps such as ForgetPressedIcons and SyncOutput share the wrapper, because
    // a void result cannot be held in a variable.
    template <typename F>
    auto Time(const char* name, F&& f)
    {
        const auto start = Clock::now();
        if constexpr (std::is_void_v<decltype(f())>) {
            f();
            times.emplace_back(name, Ms(start));
        } else {
            auto result = f();
            times.emplace_back(name, Ms(start));
            return result;
        }
    }
    // Milliseconds as a double since start. It uses the steady clock so changes to the wall clock
    // cannot skew the times.
    static double Ms(Clock::time_point start)
    {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    // Each override times the base implementation under its label. The label becomes the printed
    // row name and the key the medians are grouped by, so two steps must not share one.
    bool PrepareOutputFolders() override { return Time("6 folders", [&] { return ProjectBuildServices::PrepareOutputFolders(); }); }
    bool WriteConfigFile() override { return Time("7 Config.QVL", [&] { return ProjectBuildServices::WriteConfigFile(); }); }
    int CompilePictures(int w) override { return Time("8 pictures", [&] { return ProjectBuildServices::CompilePictures(w); }); }
    bool CompilePages(int w) override { return Time("9 pages", [&] { return ProjectBuildServices::CompilePages(w); }); }
    bool RotateBackgroundImages() override { return Time("10 rotation", [&] { return ProjectBuildServices::RotateBackgroundImages(); }); }
    void ForgetPressedIcons() override { Time("11 pressed icons", [&] { ProjectBuildServices::ForgetPressedIcons(); }); }
    bool CopyFontsToOutput() override { return Time("12 fonts", [&] { return ProjectBuildServices::CopyFontsToOutput(); }); }
    bool BuildUsrBin() override { return Time("13 USR.BIN", [&] { return ProjectBuildServices::BuildUsrBin(); }); }
    bool WritePagesFiles() override { return Time("14 Pages.bin", [&] { return ProjectBuildServices::WritePagesFiles(); }); }
    bool WritePasswordFile() override { return Time("15 password", [&] { return ProjectBuildServices::WritePasswordFile(); }); }
    qint64 FontFolderStorageSize() override { return Time("17 font check", [&] { return ProjectBuildServices::FontFolderStorageSize(); }); }
    void SyncOutput() override { Time("end sync", [&] { ProjectBuildServices::SyncOutput(); }); }
};

// Prints only the first five lines that begin with "ERROR" and drops every other line. The counter
// only advances on ERROR lines, thanks to the short-circuit. It is atomic so concurrent calls
// cannot lose counts.
class Sink : public IOutputSink {
public:
    void AppendLine(const QString& text) override
    {
        if (text.startsWith(QLatin1String("ERROR")) && errors++ < 5)
            std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    }
    std::atomic<int> errors{0};
};

// A linear congruential generator, wrapping modulo 2^32 through unsigned overflow, advances once
// per pixel. Red, green and blue come from the top three bytes of each state, so one seed always
// gives the same picture.
QImage Noise(int width, int height, unsigned seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            line[x] = qRgb(int(seed >> 24), int((seed >> 16) & 0xFF), int((seed >> 8) & 0xFF));
        }
    }
    return image;
}

// Writes the image as a BMP named by the table's key for id plus "-bench". It then appends a unit
// of that name and marks id as used in pictureIds.
void AddPicture(CImagesTable& table, const char* keyFormat, quint32 id, const QString& folder, const QImage& image)
{
    const QString name = CTable::KeyOf(keyFormat, id) + QStringLiteral("-bench");
    SaveBmpFile(image, folder + name + QStringLiteral(".bmp"));
    table.pictures.Append(std::make_unique<CUnit>(id, name, name));
    table.pictureIds.UseGivenId(id);
}

// Returns false if CreateNewProject does not return 1, or if a new page's id differs from its loop
// index. Icon sizes cycle from 40 x 30 up to 239 x 129; icon 150, for example, is 190 x 80.
bool MakeProject(CProjectManager& project, const QString& root)
{
    project.projectName = QStringLiteral("Bench");
    project.workFolderName = QStringLiteral("Bench_0.tmp");
    project.parentFolder = root + u'/';
    project.screenWidth = 800;
    project.screenHeight = 480;
    if (project.CreateNewProject() != 1)
        return false;
    project.config.formatVersion = CProjectManager::kCurrentFormatVersion;
    for (int i = 0; i < kBackgrounds; ++i)
        AddPicture(project.backgroundTable, CTable::kBackgroundKeyFormat, quint32(i), project.GetBackgroundsPath(),
                   Noise(800, 480, unsigned(i + 1)));
    for (int i = 0; i < kIcons; ++i)
        AddPicture(project.iconTable, CTable::kIconKeyFormat, quint32(i), project.GetIconsPath(),
                   Noise(40 + i % 200, 30 + i % 100, unsigned(1000 + i)));
    for (int i = 0; i < kPages; ++i) {
        if (project.NewPage() != i)
            return false;
        auto page = MakePage(i);
        // Drops the "-page" suffix MakePage gives, so that the "PG0001"-style names each page
        // links to resolve to stored pages. Page 999, for example, links to "PG0000".
        page->pageName = QStringLiteral("PG%1").arg(i, 4, 10, QLatin1Char('0'));
        PageFile::Store(project.GetPagesPath() + page->pageName, *page, project.Context());
    }
    return true;
}

// Runs the build steps once with fresh TimedServices. It returns the whole wall time in
// milliseconds and leaves the per-step times in times. A failed step is reported, but its times
// still count.
double Build(CProjectManager& project, CFolderMirror& mirror, const CFontLibrary& fonts, int workers,
             std::vector<std::pair<std::string, double>>& times)
{
    TimedServices services(project, mirror, fonts);
    BuildRun run;
    run.services = &services;
    run.workers = workers;
    const auto start = Clock::now();
    const bool ok = RunBuildSteps(run);
    const double total = TimedServices::Ms(start);
    if (!ok)
        std::fprintf(stderr, "the build reported a failed step\n");
    times = services.times;
    return total;
}

// Sorts a copy, so the caller's samples keep their order. {3, 1, 2} gives 2; {4, 1, 3, 2} gives (2
// + 3) / 2 = 2.5; an empty list gives 0.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    InitializeCore();
    CMultilingual::FillAll(kLanguageEnglish);
    // atoi yields 0 for text that is not a number.
    const int cores = argc > 1 ? std::atoi(argv[1]) : DefaultWorkerCount();
    // The directory and everything the project writes into it are removed when dir is destroyed at
    // exit.
    QTemporaryDir dir;
    CProjectManager project;
    if (!MakeProject(project, dir.path())) {
        std::fprintf(stderr, "cannot make the project\n");
        return 1;
    }
    CFolderMirror mirror(project);
    CFontLibrary fonts;
    Sink sink;
    SetOutputSink(&sink);

    // Rounds of one worker and of every core in turn; the medians of each step and of the whole.
    const char* runsText = std::getenv("QVL_BENCH_RUNS");
    // Stays at least 1 even when the variable is 0, negative or not a number.
    const int runs = std::max(1, runsText ? std::atoi(runsText) : 5);
    std::vector<std::pair<std::string, double>> times;
    Build(project, mirror, fonts, 1, times); // warms the file cache
    std::map<std::string, std::vector<double>> oneSteps, manySteps;
    std::vector<std::string> order;
    std::vector<double> oneTotals, manyTotals;
    // Odd rounds run the many-worker build first, so neither setting always follows the other into
    // a warmer cache. With three runs the order is 1, N, N, 1, 1, N.
    for (int round = 0; round < runs; ++round)
        for (const int workers : round % 2 ? std::vector<int>{cores, 1} : std::vector<int>{1, cores}) {
            const double total = Build(project, mirror, fonts, workers, times);
            (workers == 1 ? oneTotals : manyTotals).push_back(total);
            for (const auto& [step, ms] : times) {
                // Keeps step names in the order they were first seen, so the table follows build
                // order rather than the map's alphabetical order.
                if (std::find(order.begin(), order.end(), step) == order.end())
                    order.push_back(step);
                (workers == 1 ? oneSteps : manySteps)[step].push_back(ms);
            }
        }
    // Cleared before sink is destroyed, so the output log keeps no pointer to it.
    SetOutputSink(nullptr);

    // getloadavg returns how many samples it filled; anything but 3 prints "?".
    double load[3] = {};
    std::printf("cores: %u, load average: %s; workers %d against 1; %d pages of %d elements, %d backgrounds 800x480, "
                "%d icons; medians of %d interleaved rounds\n",
                std::thread::hardware_concurrency(), getloadavg(load, 3) == 3 ? qPrintable(QStringLiteral("%1 %2 %3").arg(load[0]).arg(load[1]).arg(load[2])) : "?",
                cores, kPages, kElementsPerPage, kBackgrounds, kIcons, runs);
    std::printf("%-18s %12s %12s\n", "step", "1 worker ms", "all ms");
    for (const std::string& step : order)
        std::printf("%-18s %12.1f %12.1f\n", step.c_str(), Median(oneSteps[step]), Median(manySteps[step]));
    const double oneTotal = Median(oneTotals), manyTotal = Median(manyTotals);
    // The speed-up is the one-worker median over the many-worker median; for example, 8000 ms
    // against 2000 ms prints 4.00.
    std::printf("%-18s %12.1f %12.1f   speed-up %.2f (target 4)\n", "whole build", oneTotal, manyTotal, oneTotal / manyTotal);
    return 0;
}
