/*
 * Compiles every page of the pages table, on one worker or several, and takes the results into one
 * shared page compiler in table order. Each page becomes a task: a compiler bound to a
 * PageTaskProject writes that page's records, output lines and project changes into a private
 * CompiledPageLog. The task's deliver step then replays that log into m_compiler and the project.
 * One PageTurns object is shared by all page projects, and TurnEnd finishes each page's turn
 * however its work ends. Missing pages are collected during the walk and deleted from the table
 * after it. WritePagesFiles then writes the collected records and frees them.
 */
#include "compiler/ProjectPagesCompiler.h"

#include <QFileInfo>

#include <exception>
#include <memory>
#include <vector>

#include "common/Multilingual.h"
#include "common/OrderedWork.h"
#include "common/OutputLog.h"
#include "compiler/CompiledPageLog.h"
#include "compiler/PageTaskProject.h"
#include "compiler/PageTurns.h"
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

// Ends a page's turn whatever ends its work; work stopped by an exception lets every page go on,
// as the walk will not reach the pages after it.
class TurnEnd {
public:
    TurnEnd(PageTurns& turns, int page) : m_turns(turns), m_page(page) {}
    ~TurnEnd()
    {
        // This is true only when an exception began after this object was made, that is, its scope
        // is being left by unwinding. An exception already in flight at construction does not
        // count.
        if (std::uncaught_exceptions() > m_exceptions)
            m_turns.OpenAll();
        m_turns.Finish(m_page);
    }
    TurnEnd(const TurnEnd&) = delete;
    TurnEnd& operator=(const TurnEnd&) = delete;

private:
    PageTurns& m_turns;
    int m_page;
    // Taken at construction as the baseline for the destructor's comparison.
    int m_exceptions = std::uncaught_exceptions();
};

} // namespace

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

    // This check comes after the reset, so even a build with no module folder keeps nothing from
    // an earlier one. It returns 1 before any page is tried.
    if (m_project.GetModuleOutputPath().isEmpty()) {
        WriteOutputLine(ui().strOutOutputPathIsNotExist);
        return 1;
    }
    // Everything the pages share is read here, before the walk; the walk leaves the project
    // unchanged until each page is handed over on this thread.
    const QString pagesFolder = m_project.GetPagesPath();
    const ArchiveContext context = m_project.Context();
    std::vector<PageEntry> entries;
    // Only the name, file name and id are copied, so the tasks never read the table that missing
    // pages are later deleted from.
    for (const auto& entry : m_project.pagesTable.Pages().Entries())
        entries.push_back({entry->name, entry->fileName, int(entry->id)});

    // There is one turn per table entry, and each task's index is its turn.
    PageTurns turns(int(entries.size()));
    QStringList missing;
    std::vector<BuildTask> tasks;
    tasks.reserve(entries.size());
    for (int index = 0; index < int(entries.size()); ++index) {
        // The tasks capture entries, turns, missing, pagesFolder and context by reference. All of
        // them must therefore have run and delivered before this function returns.
        tasks.emplace_back([&, index] {
            const PageEntry& entry = entries[std::size_t(index)];
            // The log is shared because the deliver closure below uses it after the task body has
            // returned.
            auto log = std::make_shared<CompiledPageLog>();
            PageCompileResult result = PageCompileResult::Failed;
            {
                // Declared first so it is destroyed last: the output redirect is undone and the
                // page's compiler is gone before its turn is finished.
                TurnEnd end(turns, index);
                PageTaskProject project(m_project, turns, index, *log);
                CFWBin compiler(project);
                compiler.LogRecordsTo(log.get());
                ThreadOutputRedirect redirect(*log);
                result = CompilePage(entry, pagesFolder, compiler, context);
            }
            TaskOutcome outcome;
            // Missing pages count as failures too, so the returned count includes them.
            outcome.failures = result == PageCompileResult::Compiled ? 0 : 1;
            // Delivery replays the page's records and changes into m_compiler and the project, and
            // only then queues a missing page's name for removal.
            outcome.deliver = [this, log, result, &missing, name = entry.name] {
                log->Replay(m_compiler, m_project);
                if (result == PageCompileResult::Missing)
                    missing << name;
            };
            return outcome;
        });
    }
    const int failed = RunTasksInOrder(tasks, workers);
    // Removed after the walk, which reads the table.
    for (const QString& name : missing)
        m_project.pagesTable.DeletePage(name, pagesFolder);
    return failed;
}

// One page of CompilePages, into `compiler`.
ProjectPagesCompiler::PageCompileResult ProjectPagesCompiler::CompilePage(const PageEntry& entry,
                                                                          const QString& pagesFolder,
                                                                          CFWBin& compiler,
                                                                          const ArchiveContext& context)
{
    // pagesFolder is joined without a separator, so it must end with one.
    const QString path = pagesFolder + entry.fileName;
    // A file name that is more than one path component is reported as missing, the same as a file
    // that does not exist.
    if (!IsSinglePathComponent(entry.fileName) || !QFileInfo(path).isFile()) {
        WriteOutputLine(ui().strOutCanNotFind + entry.name);
        return PageCompileResult::Missing;
    }
    try {
        CWorkArea page;
        PageFile::Load(path, page, context);
        // The page's records go into `compiler`, which is this page's own. Only std::exception is
        // caught here.
        compiler.CompilePage(&page, entry.id);
        WriteOutputLine(entry.name + kOkSuffix);
    } catch (const std::exception& error) {
        WriteOutputLine(uiFormat(ui().strCheckPageNotCompiled, qUtf8Printable(entry.name)) + ErrorDetail(error));
        return PageCompileResult::Failed;
    }
    return PageCompileResult::Compiled;
}

bool ProjectPagesCompiler::WritePagesFiles()
{
    const QString moduleFolder = m_project.GetModuleOutputPath();
    // With no module folder nothing is written and false is returned, but the records are still
    // freed below.
    bool written = !moduleFolder.isEmpty();
    if (written) {
        const QString pagesFile = moduleFolder + QStringLiteral("Pages.bin");
        const QString pages2File = moduleFolder + QStringLiteral("Pages2.bin");
        // Both files are attempted even when the first fails, and each failure gets its own line.
        if (!m_compiler.AppendPageToFile(pagesFile)) {
            WriteOutputLine(uiFormat(ui().strCheckFileNotWritten, qUtf8Printable(pagesFile)));
            written = false;
        }
        if (!m_compiler.WritePages2File(pages2File)) {
            WriteOutputLine(uiFormat(ui().strCheckFileNotWritten, qUtf8Printable(pages2File)));
            written = false;
        }
    }
    // The records are freed on every path, including failure, so they never carry over into the
    // next build.
    m_compiler.FreeRecords();
    return written;
}
