#include "compiler/ProjectBuildServices.h"

#include <exception>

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

bool ProjectBuildServices::ProjectOpen() const
{
    return m_project.projectOpen != 0;
}

bool ProjectBuildServices::WriteProjectFiles()
{
    if (m_writeProjectFiles)
        return m_writeProjectFiles();
    try {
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

bool ProjectBuildServices::PrepareOutputFolders()
{
    if (m_moduleFolder.isEmpty())
        return false;
    Folders::CreateFolderPath(m_moduleFolder);
    const bool emptied = QFileInfo(m_moduleFolder).isDir() && CProjectManager::EmptyFolder(m_moduleFolder);
    CProjectManager::DeleteFolder(m_imageFolder);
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
    return RunTasksInOrder(tasks, workers);
}

bool ProjectBuildServices::CompilePages()
{
    return m_pages.CompilePages() == 0; // each page reports itself
}

bool ProjectBuildServices::RotateBackgroundImages()
{
    return m_project.RotateBackgroundImages() == 0;
}

bool ProjectBuildServices::DeleteUnusedBackgrounds()
{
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
