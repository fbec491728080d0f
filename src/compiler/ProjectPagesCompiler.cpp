#include "compiler/ProjectPagesCompiler.h"

#include <QFileInfo>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "editor/PageFile.h"
#include "editor/WorkArea.h"
#include "platform/PathComponent.h"
#include "project/ProjectManager.h"

namespace {

const QString kOkSuffix = QStringLiteral("   OK");

QString ErrorDetail(const std::exception& error)
{
    return QLatin1String(" (") + QString::fromStdString(error.what()) + QLatin1Char(')');
}

// Makes items 0 to count - 1 on `workers` threads and hands each to `take` on the calling thread
// in index order, as soon as it and every one before it are made. At most a few items per worker
// wait made at once. `make` runs on a worker and must not throw.
template <typename Item, typename Make, typename Take>
void MakeInOrder(size_t count, int workers, Make make, Take take)
{
    if (workers <= 1) {
        for (size_t i = 0; i < count; ++i)
            take(i, make(i));
        return;
    }
    const size_t window = size_t(workers) * 4;
    std::vector<std::optional<Item>> made(count);
    std::mutex mutex;
    std::condition_variable changed;
    size_t next = 0, taken = 0;
    bool stop = false;
    auto work = [&] {
        for (;;) {
            size_t index;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stop || next >= count || next < taken + window; });
                if (stop || next >= count)
                    return;
                index = next++;
            }
            Item item = make(index);
            std::lock_guard lock(mutex);
            made[index] = std::move(item);
            changed.notify_all();
        }
    };
    std::vector<std::thread> threads;
    auto join = [&] {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        changed.notify_all();
        for (std::thread& thread : threads)
            thread.join();
    };
    for (int i = 0; i < workers && size_t(i) < count; ++i)
        threads.emplace_back(work);
    try {
        for (size_t i = 0; i < count; ++i) {
            std::optional<Item> item;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return made[i].has_value(); });
                item = std::move(made[i]);
                made[i].reset();
                taken = i + 1;
            }
            changed.notify_all();
            take(i, std::move(*item));
        }
    } catch (...) {
        join();
        throw;
    }
    join();
}

} // namespace

// A page file read and parsed, or why it is not.
struct ProjectPagesCompiler::LoadedPage {
    std::unique_ptr<CWorkArea> page; // null when missing or failed
    bool missing = false;
    QString error;                   // the load's error detail
};

ProjectPagesCompiler::ProjectPagesCompiler(CProjectManager& project)
    : m_project(project), m_compiler(project)
{
}

int ProjectPagesCompiler::CompilePages(int workers)
{
    // A build starts from nothing: records, background references or pressed icons left by an
    // earlier build that stopped half-way would otherwise go into this one.
    m_compiler.Reset();
    m_project.backgroundRefs.clear();
    m_project.pressedIcons.clear();

    if (m_project.GetModuleOutputPath().isEmpty()) {
        WriteOutputLine(ui().strOutOutputPathIsNotExist);
        return 1;
    }
    const QString pagesFolder = m_project.GetPagesPath();
    const ArchiveContext context = m_project.Context();
    std::vector<const CUnit*> entries;
    for (const auto& entry : m_project.pagesTable.Pages().Entries())
        entries.push_back(entry.get());
    QStringList missing;
    int failed = 0;
    MakeInOrder<LoadedPage>(
        entries.size(), workers, [&](size_t i) { return LoadPage(*entries[i], pagesFolder, context); },
        [&](size_t i, LoadedPage page) {
            switch (CompilePage(*entries[i], std::move(page))) {
            case PageCompileResult::Compiled: break;
            case PageCompileResult::Missing: missing << entries[i]->name; [[fallthrough]];
            case PageCompileResult::Failed: ++failed; break;
            }
        });
    // Removed after the walk, which goes over the table itself.
    for (const QString& name : missing)
        m_project.pagesTable.DeletePage(name, pagesFolder);
    return failed;
}

// The page file of one entry, read on a worker: it touches nothing but the file and the page.
ProjectPagesCompiler::LoadedPage ProjectPagesCompiler::LoadPage(const CUnit& entry, const QString& pagesFolder,
                                                                const ArchiveContext& context)
{
    LoadedPage loaded;
    const QString path = pagesFolder + entry.fileName;
    if (!IsSinglePathComponent(entry.fileName) || !QFileInfo(path).isFile()) {
        loaded.missing = true;
        return loaded;
    }
    try {
        auto page = std::make_unique<CWorkArea>();
        PageFile::Load(path, *page, context);
        loaded.page = std::move(page);
    } catch (const std::exception& error) {
        loaded.error = ErrorDetail(error);
    } catch (...) {
        loaded.error.clear(); // no detail to give
    }
    return loaded;
}

// One page of CompilePages, in table order.
ProjectPagesCompiler::PageCompileResult ProjectPagesCompiler::CompilePage(const CUnit& entry, LoadedPage loaded)
{
    if (loaded.missing) {
        WriteOutputLine(ui().strOutCanNotFind + entry.name);
        return PageCompileResult::Missing;
    }
    QString error = loaded.error;
    if (loaded.page) {
        try {
            m_compiler.CompilePage(loaded.page.get(), int(entry.id));
            WriteOutputLine(entry.name + kOkSuffix);
            return PageCompileResult::Compiled;
        } catch (const std::exception& failure) {
            error = ErrorDetail(failure);
        }
    }
    WriteOutputLine(uiFormat(ui().strCheckPageNotCompiled, qUtf8Printable(entry.name)) + error);
    return PageCompileResult::Failed;
}

bool ProjectPagesCompiler::WritePagesFiles()
{
    const QString moduleFolder = m_project.GetModuleOutputPath();
    bool written = !moduleFolder.isEmpty();
    if (written) {
        const QString pagesFile = moduleFolder + QStringLiteral("Pages.bin");
        const QString pages2File = moduleFolder + QStringLiteral("Pages2.bin");
        if (!m_compiler.AppendPageToFile(pagesFile)) {
            WriteOutputLine(uiFormat(ui().strCheckFileNotWritten, qUtf8Printable(pagesFile)));
            written = false;
        }
        if (!m_compiler.WritePages2File(pages2File)) {
            WriteOutputLine(uiFormat(ui().strCheckFileNotWritten, qUtf8Printable(pages2File)));
            written = false;
        }
    }
    m_compiler.FreeRecords();
    return written;
}
