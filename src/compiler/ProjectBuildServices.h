#pragma once
// The build steps over the open project: its tables, its pages' compiler, the font library and the
// folder mirror. The working copy's folders and the resource context (folders, screen, gammas)
// are taken once, when the build's object is made.
#include <functional>
#include <thread>

#include "compiler/BuildSequence.h"
#include "compiler/ProjectPagesCompiler.h"
#include "project/ResourceContext.h"

class CFolderMirror;
class CFontLibrary;
class CProjectManager;

class ProjectBuildServices : public BuildServices {
public:
    ProjectBuildServices(CProjectManager& project, CFolderMirror& mirror, const CFontLibrary& fonts);
    ~ProjectBuildServices() override; // waits for the removal of the previous output
    ProjectBuildServices(const ProjectBuildServices&) = delete;
    ProjectBuildServices& operator=(const ProjectBuildServices&) = delete;

    // How the project files are written into the working copy (the project commands also
    // write the project-tree file). Without one, only the project file is written.
    void SetProjectFilesWriter(std::function<bool()> writer) { m_writeProjectFiles = std::move(writer); }

    bool ProjectOpen() const override;
    bool WriteProjectFiles() override;
    bool BackupAll() override;
    bool MirrorAll() override;
    void SaveOpenPages() override;

    bool PrepareOutputFolders() override;
    bool WriteConfigFile() override;
    int CompilePictures(int workers) override;
    bool CompilePages(int workers) override;
    bool RotateBackgroundImages() override;
    bool DeleteUnusedBackgrounds() override;
    void ForgetPressedIcons() override;
    bool CopyFontsToOutput() override;
    bool BuildUsrBin() override;
    bool WritePagesFiles() override;
    bool WritePasswordFile() override;
    qint64 FontFolderStorageSize() override;
    int ScreenWidth() const override { return m_context.screenWidth; }
    int ScreenHeight() const override { return m_context.screenHeight; }
    QString ConfigFilePath() const override;
    void SyncOutput() override;

    qint64 FontOutputSize() override;
    qint64 ModuleOutputSize() override;
    QString OutputFolder() const override { return m_outputFolder; }

private:
    CProjectManager& m_project;
    CFolderMirror& m_mirror;
    const CFontLibrary& m_fonts;
    std::function<bool()> m_writeProjectFiles;
    ProjectPagesCompiler m_pages;
    ResourceContext m_context;
    QString m_outputFolder;
    QString m_moduleFolder;
    QString m_fontFolder;
    QString m_imageFolder;
    QString m_usrBinFolder;
    QString m_resourceFolder;
    // Deletes the previous module output and image folders, moved aside, while the build goes on.
    std::thread m_oldOutputRemoval;
    void WaitForOldOutputRemoval();
};
