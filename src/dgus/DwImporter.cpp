/*
 * Builds a new editor project from a DGUS work folder and writes each problem as an output line.
 * Import checks the folders and runs the steps in Run. Whatever happens, it then restores the font
 * library's project folder and resets the project and conversion context. The steps share the
 * project manager and the DwConversionContext made by LoadSettings: backgrounds add the pages,
 * icons fill the context's icon list, VPs fill the address table and animations fill the context's
 * page and background lists. Then each page runs the page steps before the allocation counters and
 * project files are written. A step that can't go on throws Failure, which Import catches to
 * remove the half-made project folder.
 */
#include "dgus/DwImporter.h"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "dgus/AnimationImport.h"
#include "dgus/ConversionContext.h"
#include "dgus/DgusSettings.h"
#include "dgus/ImportTree.h"
#include "dgus/ProjectLists.h"
#include "common/WorkFolderLayout.h"
#include "editor/PageFile.h"
#include "editor/WorkArea.h"
#include "fonts/FontLibrary.h"
#include "platform/Folders.h"
#include "project/ArchiveError.h"
#include "project/ImagesTable.h"
#include "project/ProjectManager.h"
#include "project/VpMemory.h"

namespace L = WorkFolderLayout;

// What stops an import: its ERROR line.
class DwImporter::Failure {
public:
    explicit Failure(QString line) : line(std::move(line)) {}
    // An empty line means the ERROR was already written.
    QString line;
};

namespace {

bool IsFolder(const QString& path)
{
    // An empty path is no folder, whatever the current directory holds.
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// The file's name up to its last dot; all of it without a dot.
QString TitleOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // For example, 12_home.bmp gives 12_home, a.b.bmp gives a.b, and README stays README.
    return dot < 0 ? name : name.left(dot);
}

QString Utf8Line(const QString& format, const QString& argument)
{
    // The argument goes into the format as UTF-8 text.
    return uiFormat(format, qUtf8Printable(argument));
}

// The address of the last entry of a VP list; none for an empty list.
template <typename List>
const CAddress* LastOf(const List& list)
{
    return list.empty() ? nullptr : list.back().get();
}

// Gives back to the kind's pool every address of the region that the sorted walk of the list
// finds skipped: the walk expects first, first + step... and meets each entry in turn.
template <typename List>
void FreeSkippedAddresses(CAddressFactory& factory, const List& list, int kind, quint32 first, quint32 step)
{
    // The n-th entry, counting from 0, is compared with first plus n steps. For example, first
    // 100, step 2 and entries 100 and 104 free 102.
    quint32 expected = first;
    for (const auto& vp : list) {
        if (quint32(vp->address) > expected)
            factory.FreeAddress(kind, qint32(expected));
        expected += step;
    }
}

} // namespace

DwImporter::DwImporter(CProjectManager& project, CFontLibrary& fonts, QString dgusFolder)
    : m_project(project), m_fonts(fonts), m_dgusFolder(std::move(dgusFolder)), m_steps(StandardPageSteps())
{
}

DwImporter::~DwImporter() = default;

DwImporter::Result DwImporter::Import(const QString& workFolder, const QString& outputFolder)
{
    // Nothing is touched when either folder is missing.
    if (!IsFolder(workFolder) || !IsFolder(outputFolder))
        return Result::NotStarted;
    m_workFolder = WithSlash(workFolder);
    m_outputFolder = WithSlash(outputFolder);
    m_projectFolder = m_outputFolder + QLatin1String(kProjectName) + u'/';
    m_fonts.ResetFontSlots();
    // The library's project font folder is kept here and restored below on success and failure
    // alike.
    const QString previousFontFolder = m_fonts.ProjectFontFolder();
    Result result = Result::Imported;
    try {
        Run();
    } catch (const Failure& failure) {
        if (!failure.line.isEmpty())
            WriteOutputLine(failure.line);
        // Only a folder this run began to create is removed. An existing one makes Run throw
        // before the flag is set, so it is never deleted.
        if (m_createdFolder)
            CProjectManager::DeleteFolder(m_projectFolder);
        result = Result::Failed;
    }
    m_fonts.SetProjectFontFolder(previousFontFolder);
    m_fonts.ResetFontSlots();
    // The project manager and context are emptied after every run, so no state carries into the
    // next import.
    m_project.Reset();
    m_context.reset();
    return result;
}

void DwImporter::Run()
{
    // Whatever lies there (a project of an earlier import, a file, a link) is not ours to
    // overwrite.
    const QFileInfo existing(WithoutSlash(m_projectFolder));
    // isSymLink also catches a dangling link, which exists() reports as missing.
    if (existing.exists() || existing.isSymLink())
        throw Failure(Utf8Line(ui().strCheckDgusProjectFolderExistsS, WithoutSlash(m_projectFolder)));
    // Order matters. LoadSettings makes the context every later step uses, icons are listed before
    // the pages look them up, and the page list the animation step collects is what the page
    // conversions link against.
    LoadSettings();
    ImportBackgrounds();
    ImportIcons();
    ImportVps();
    ImportAnimations();
    WriteProjectTree();
    ConvertPages();
    SetAllocationCounters();
    WriteProjectFiles();
}

void DwImporter::LoadSettings()
{
    const DgusSettings settings = ParseDgusSettings(m_dgusFolder);
    ReportAll(settings.problems);
    // Other problems are only reported; a screen size problem stops the import before any folder
    // is made.
    if (settings.HasScreenSizeProblem())
        throw Failure(QString()); // its ERROR line is written

    m_project.Reset();
    ApplyDgusModuleSettings(settings.config, m_project.config);
    m_project.projectName = QLatin1String(kProjectName);
    m_project.workFolderName = QLatin1String(kProjectName);
    m_project.parentFolder = m_outputFolder;
    m_project.screenWidth = settings.config.width;
    m_project.screenHeight = settings.config.height;
    // A new project's "Config.ini", not the last project's.
    m_project.iniFlags = ProjectIniFlags{};
    m_project.config.formatVersion = CProjectManager::kCurrentFormatVersion;
    m_createdFolder = true; // whatever part of it gets made
    if (!m_project.CreateNewProject())
        throw Failure(Utf8Line(ui().strCheckDgusProjectFolderNotCreatedS, WithoutSlash(m_projectFolder)));
    // The project stays closed for the editor while the import fills it.
    m_project.projectOpen = 0;
    // The context is created only once the project exists.
    m_context = std::make_unique<DwConversionContext>(m_project, m_workFolder);
}

void DwImporter::ImportBackgrounds()
{
    std::vector<DwIdName> list;
    DwProblems problems;
    const QString path = PathInFolder(m_workFolder + QLatin1String(L::kBkgFolder), QLatin1String(L::kBkgCsv));
    ReadBkgCsv(path, list, &problems);
    ReportAll(problems);
    const ResourceContext resources = m_project.GetResourceContext();
    for (const DwIdName& record : list) {
        // A refused background goes to CheckRefusedPicture, and the page is added with the file's
        // title either way.
        if (m_project.backgroundTable.ImportBackgroundWithId(quint32(record.page), record.path, resources) < 0)
            CheckRefusedPicture(record.path, true);
        m_project.pagesTable.AddPageWithId(quint32(record.page), TitleOf(record.path));
    }
}

void DwImporter::ImportIcons()
{
    DwProblems problems;
    const QString path = PathInFolder(m_workFolder + QLatin1String(L::kIconFolder), QLatin1String(L::kIconCsv));
    ReadIconCsv(path, m_context->icons, &problems);
    ReportAll(problems);
    const ResourceContext resources = m_project.GetResourceContext();
    for (const DwIcon& icon : m_context->icons) {
        if (m_project.iconTable.ImportIconWithId(quint32(icon.id), icon.path, resources) < 0)
            CheckRefusedPicture(icon.path, false);
    }
}

void DwImporter::CheckRefusedPicture(const QString& path, bool background)
{
    // An unreadable file is only warned about, and a background too small is let go silently. Any
    // other refused picture ends the import.
    const QImage picture = QImageReader(path).read();
    if (picture.isNull()) {
        Report(DwProblem{DwProblem::Kind::PictureUnreadable, path, 0, -1, QString(), 0});
        return;
    }
    if (background && IsTooSmallBackground(picture.size(), m_project.GetResourceContext()))
        return;
    throw Failure(Utf8Line(ui().strCheckDgusPictureSNotStored, path));
}

void DwImporter::ImportVps()
{
    std::vector<DwVpList> list;
    DwProblems problems;
    ReadVp16Csv(list, m_workFolder + QLatin1String(L::kVp16Csv), &problems);
    // The VP16 file's result is not checked; only the string file's decides.
    const bool stringsRead = ReadVpStrCsv(list, m_workFolder + QLatin1String(L::kVpStrCsv), &problems);
    ReportAll(problems);
    // Both lists or none.
    if (!stringsRead)
        return;
    // Every entry from either file is added as a named N16 address.
    for (const DwVpList& vp : list)
        m_project.addressTable.AddNamedN16Address(vp.address, vp.name);
}

void DwImporter::ImportAnimations()
{
    DwAnimationImport animations =
        ::ImportAnimations(m_project, m_workFolder, [this](const DwProblem& problem) { Report(problem); });
    if (animations.Failed())
        throw Failure(Utf8Line(ui().strCheckFileNotWritten, animations.failedFile));
    m_context->animations = std::move(animations.placed);
    m_packages = animations.packages;

    // The names the conversions link to, and the animations that no page will show.
    for (const auto& page : m_project.pagesTable.Pages().Entries())
        if (page)
            m_context->pages.push_back({int(page->id), page->name});
    for (const auto& background : m_project.backgroundTable.pictures.Entries())
        if (background)
            m_context->backgrounds.push_back({int(background->id), background->name});
    // Animations whose page the project lacks are reported but stay in the context.
    const auto hasPage = [this](int id) {
        return std::any_of(m_context->pages.begin(), m_context->pages.end(),
                           [id](const DwNamedEntry& page) { return page.id == id; });
    };
    for (const DwAniList& record : m_context->animations)
        if (!hasPage(record.page))
            Report(DwProblem{DwProblem::Kind::AnimationWithoutPage, record.file, record.line, -1, QString(), record.page});
}

void DwImporter::WriteProjectTree()
{
    const QString path = m_project.GetWorkPath() + m_project.projectName + QStringLiteral(".xml");
    if (!WriteImportTree(m_project, m_packages, path))
        throw Failure(Utf8Line(ui().strCheckTreeFileNotWritten, path));
}

void DwImporter::ConvertPages()
{
    const QString pagesFolder = m_project.GetPagesPath();
    for (const auto& entry : m_project.pagesTable.Pages().Entries()) {
        if (!entry)
            continue;
        CWorkArea page;
        page.Reset(m_project.FormatVersion());
        page.pageName = entry->name;
        // The background name is DP followed by the page name from its third character on.
        page.SetBackgroundImage(QStringLiteral("DP") + entry->name.mid(2), m_project);
        const int pageNumber = int(entry->id);
        // Steps run in list order on the same page, and a step without a function is skipped.
        for (const DwPageStep& step : m_steps)
            if (step.run)
                step.run(*m_context, page, pageNumber);
        const QString path = pagesFolder + entry->fileName;
        try {
            // A store error ends the import, and Import then removes the folder with the pages
            // stored so far.
            PageFile::Store(path, page, m_project.Context());
        } catch (const ArchiveError&) {
            throw Failure(Utf8Line(ui().strCheckPageNotSaved, path));
        }
    }
}

void DwImporter::SetAllocationCounters()
{
    CAddressTable& table = m_project.addressTable;
    CAddressFactory& factory = table.Factory();
    if (const CAddress* last = LastOf(table.N16Addresses())) {
        // Each counter goes one step past its list's last address. N16 addresses are then reserved
        // one by one, while the N32 and string lists free their skipped addresses instead.
        factory.SetN16Counter(quint32(last->address) + VpMemory::kN16Region.step);
        for (const auto& vp : table.N16Addresses())
            factory.ReserveN16Address(vp->address);
    }
    if (const CAddress* last = LastOf(table.N32Addresses())) {
        factory.SetN32Counter(quint32(last->address) + VpMemory::kN32Region.step);
        FreeSkippedAddresses(factory, table.N32Addresses(), VpMemory::kN32, VpMemory::kN32Region.first,
                             VpMemory::kN32Region.step);
    }
    if (const CAddress* last = LastOf(table.StrAddresses())) {
        factory.SetStrCounter(quint32(last->address) + VpMemory::kStringRegion.step);
        FreeSkippedAddresses(factory, table.StrAddresses(), VpMemory::kString, VpMemory::kStringRegion.first,
                             VpMemory::kStringRegion.step);
    }
}

void DwImporter::WriteProjectFiles()
{
    // Fonts are registered before the project file and font configuration are saved.
    m_context->standardFonts.RegisterFonts(m_fonts);
    const QString projectFile = m_project.GetWorkPath() + m_project.projectName + QStringLiteral(".qpj");
    try {
        m_project.SaveProjectFile();
    } catch (const ArchiveError&) {
        throw Failure(Utf8Line(ui().strCheckProjectFileNotWritten, projectFile));
    }
    m_fonts.SetProjectFontFolder(m_project.GetFontPath());
    // An empty font folder or a failed save of the font configuration ends the import.
    if (m_fonts.ProjectFontFolder().isEmpty() || !m_fonts.SaveFontConfig())
        throw Failure(ui().strCheckFontConfigNotWritten);
}

void DwImporter::Report(const DwProblem& problem)
{
    WriteOutputLine(problem.OutputLine());
}

void DwImporter::ReportAll(const std::vector<DwProblem>& problems)
{
    for (const DwProblem& problem : problems)
        Report(problem);
}
