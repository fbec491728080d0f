#include "compiler/ProjectPagesCompiler.h"

#include <QFileInfo>

#include <exception>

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

} // namespace

ProjectPagesCompiler::ProjectPagesCompiler(CProjectManager& project)
    : m_project(project), m_compiler(project)
{
}

int ProjectPagesCompiler::CompilePages()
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
    QStringList missing;
    int failed = 0;
    for (const auto& entry : m_project.pagesTable.Pages().Entries()) {
        switch (CompilePage(*entry, pagesFolder)) {
        case PageCompileResult::Compiled: break;
        case PageCompileResult::Missing: missing << entry->name; [[fallthrough]];
        case PageCompileResult::Failed: ++failed; break;
        }
    }
    // Removed after the walk, which goes over the table itself.
    for (const QString& name : missing)
        m_project.pagesTable.DeletePage(name, pagesFolder);
    return failed;
}

// One page of CompilePages.
ProjectPagesCompiler::PageCompileResult ProjectPagesCompiler::CompilePage(const CUnit& entry, const QString& pagesFolder)
{
    const QString path = pagesFolder + entry.fileName;
    if (!IsSinglePathComponent(entry.fileName) || !QFileInfo(path).isFile()) {
        WriteOutputLine(ui().strOutCanNotFind + entry.name);
        return PageCompileResult::Missing;
    }
    try {
        CWorkArea page;
        PageFile::Load(path, page, m_project.Context());
        m_compiler.CompilePage(&page, int(entry.id));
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
