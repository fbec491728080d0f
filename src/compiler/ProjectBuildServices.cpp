/*
 * Carries out the build sequence's steps on one open project by handing each to the project
 * manager, its tables, the folder mirror, the font library or the pages compiler, and turning
 * their counts into pass or fail. The output, module, font, image, usr-bin and resource folders
 * and the resource context are read once, when the object is made, and every later step uses these
 * copies. Preparing the output moves the old module and image folders aside and deletes them on a
 * worker thread. That thread is joined before the next preparation, before the output is synced
 * and on destruction.
 */
#include "compiler/ProjectBuildServices.h"

#include <exception>

#include <QDir>
#include <QFileInfo>

#include "common/Multilingual.h"
#include "common/OrderedWork.h"
#include "common/OutputLog.h"
#include "fonts/FontLibrary.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "project/FolderMirror.h"
#include "project/ProjectManager.h"

ProjectBuildServices::ProjectBuildServices(CProjectManager& project, CFolderMirror& mirror,
                                           const CFontLibrary& fonts)
    : m_project(project), m_mirror(mirror), m_fonts(fonts), m_pages(project),
      m_context(project.GetResourceContext()),
      m_outputFolder(project.GetOutputPath()),
      m_moduleFolder(project.GetModuleOutputPath()),
      m_fontFolder(project.GetFontOutputPath()),
      m_imageFolder(project.GetImagePath()),
      m_usrBinFolder(project.GetUsrBinPath()),
      m_resourceFolder(project.GetResourcePath())
{
}

ProjectBuildServices::~ProjectBuildServices()
{
    // Joins the removal thread, because destroying a std::thread that is still joinable ends the
    // program.
    WaitForOldOutputRemoval();
}

void ProjectBuildServices::WaitForOldOutputRemoval()
{
    if (m_oldOutputRemoval.joinable())
        m_oldOutputRemoval.join();
}

bool ProjectBuildServices::ProjectOpen() const
{
    return m_project.projectOpen != 0;
}

bool ProjectBuildServices::WriteProjectFiles()
{
    // A writer set with SetProjectFilesWriter replaces the default below entirely, including the
    // format stamp.
    if (m_writeProjectFiles)
        return m_writeProjectFiles();
    try {
        // The config's format version is set to the current one before every save.
        m_project.config.formatVersion = CProjectManager::kCurrentFormatVersion;
        m_project.SaveProjectFile();
        return true;
    } catch (const std::exception& error) {
        WriteOutputLine(uiFormat(ui().strOutBuildStepFailedS, error.what()));
        return false;
    }
}

bool ProjectBuildServices::BackupAll()
{
    return m_mirror.BackupAll();
}

bool ProjectBuildServices::MirrorAll()
{
    return m_mirror.SaveAll(false);
}

void ProjectBuildServices::SaveOpenPages()
{
    m_project.SaveOpenPages(QString());
}

namespace {

// Moves a folder aside within its parent with one rename, under a hidden name no build uses;
// the new name, or empty when there was nothing to move or it could not be moved.
QString MoveFolderAside(const QString& folder)
{
    QString path = folder;
    // Trailing slashes are cut so the last slash separates the parent from the name. For example
    // "/out/Module/" becomes "/out/Module", and the first aside name tried is "/out/.Module.old0".
    while (path.endsWith(u'/'))
        path.chop(1);
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return {};
    const int slash = int(path.lastIndexOf(u'/'));
    // Up to 100 numbered names are tried. A name that already exists, or a rename that fails,
    // moves on to the next number.
    for (int n = 0; n < 100; ++n) {
        const QString aside = path.left(slash + 1) + QStringLiteral(".%1.old%2").arg(path.mid(slash + 1)).arg(n);
        if (!QFileInfo::exists(aside) && QDir().rename(path, aside))
            return aside;
    }
    return {};
}

} // namespace

bool ProjectBuildServices::PrepareOutputFolders()
{
    if (m_moduleFolder.isEmpty())
        return false;
    // Any earlier removal is joined first, because m_oldOutputRemoval is assigned below and
    // assigning to a thread that is still joinable ends the program.
    WaitForOldOutputRemoval();
    // The previous output is moved aside and deleted on a worker while the build goes on; what
    // cannot be moved is emptied here, as the build cannot go on with it.
    QStringList aside;
    for (const QString& folder : {m_moduleFolder, m_imageFolder})
        if (const QString moved = MoveFolderAside(folder); !moved.isEmpty())
            aside << moved;
    // The module folder is made again after its old copy was moved aside. When the move failed,
    // the old content is still there and is emptied instead.
    Folders::CreateFolderPath(m_moduleFolder);
    const bool emptied = QFileInfo(m_moduleFolder).isDir() && CProjectManager::EmptyFolder(m_moduleFolder);
    // The image folder is deleted here, not recreated. When it was moved aside, nothing is left at
    // this path.
    CProjectManager::DeleteFolder(m_imageFolder);
    if (!aside.isEmpty())
        m_oldOutputRemoval = std::thread([aside] {
            for (const QString& folder : aside)
                CProjectManager::DeleteFolder(folder);
        });
    // Only the module folder decides the result; nothing from the image-folder deletion is
    // checked.
    return emptied;
}

bool ProjectBuildServices::WriteConfigFile()
{
    return m_project.config.WriteConfigFile(m_context.screenWidth, m_context.screenHeight,
                                            m_resourceFolder, m_moduleFolder);
}

int ProjectBuildServices::CompilePictures(int workers)
{
    // Every task's target is named from the tables before any runs; the lines come in the
    // order backgrounds, icons, animations, each in table order.
    std::vector<BuildTask> tasks = m_project.backgroundTable.BackgroundTasks(m_context);
    for (auto& task : m_project.iconTable.IconTasks(m_context))
        tasks.push_back(std::move(task));
    for (auto& task : m_project.animationTable.CompileTasks(m_context))
        tasks.push_back(std::move(task));
    // All three tables run as one batch of tasks, so the workers are shared across them.
    return RunTasksInOrder(tasks, workers);
}

bool ProjectBuildServices::CompilePages(int workers)
{
    return m_pages.CompilePages(workers) == 0; // each page reports itself
}

bool ProjectBuildServices::RotateBackgroundImages()
{
    // Any nonzero return from the project is taken as failure.
    return m_project.RotateBackgroundImages() == 0;
}

bool ProjectBuildServices::DeleteUnusedBackgrounds()
{
    // The step always reports success; nothing from the deletion is checked.
    m_project.DeleteUnusedBackgrounds();
    return true;
}

void ProjectBuildServices::ForgetPressedIcons()
{
    m_project.pressedIcons.clear();
}

bool ProjectBuildServices::CopyFontsToOutput()
{
    m_fonts.CopyFontsToOutput(m_fontFolder); // a failed copy writes its own warning
    // The result only says whether a font folder is set; the copy's own outcome is not looked at.
    return !m_fontFolder.isEmpty();
}

bool ProjectBuildServices::BuildUsrBin()
{
    return m_project.usrBinTable.BuildUsrBin(m_usrBinFolder, m_moduleFolder);
}

bool ProjectBuildServices::WritePagesFiles()
{
    return m_pages.WritePagesFiles();
}

bool ProjectBuildServices::WritePasswordFile()
{
    return m_project.WritePasswordFile();
}

qint64 ProjectBuildServices::FontFolderStorageSize()
{
    return GetFolderStorageSize(m_fontFolder);
}

QString ProjectBuildServices::ConfigFilePath() const
{
    return PathInFolder(m_moduleFolder, QStringLiteral("Config.QVL"));
}

void ProjectBuildServices::SyncOutput()
{
    // The deletion of the old output must end before the sync, or the folder flushed to disk could
    // still be changing.
    WaitForOldOutputRemoval();
    SyncFolderToDisk(m_outputFolder);
}

qint64 ProjectBuildServices::FontOutputSize()
{
    return m_project.GetFontOutputSize();
}

qint64 ProjectBuildServices::ModuleOutputSize()
{
    return m_project.GetModuleOutputSize();
}
