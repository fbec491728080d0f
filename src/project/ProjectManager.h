#pragma once
// The open project: every table of the project, its module settings, names, screen size and
// folders, and the editor-wide flags that belong to it. There is one instance for the whole run;
// New, Open, Close and the DGUS import empty it with Reset and fill it again.
//
// The project is edited in a working copy beside the project folder ("<folder>_<n>.tmp"); the
// project folder only receives what a save mirrors into it (CFolderMirror).
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

#include "project/AddressTable.h"
#include "project/AnimationTable.h"
#include "project/Archive.h"
#include "project/ArchiveObject.h"
#include "project/BkgImgRef.h"
#include "project/IconPressInfo.h"
#include "project/ImagesTable.h"
#include "project/PageBuildProject.h"
#include "project/PagesTable.h"
#include "project/ProjectConfig.h"
#include "project/ResourceContext.h"
#include "project/UsrBinTable.h"
#include "project/WaveInfo.h"

class CFontLibrary;
class CWorkArea;
class HolderLock;
struct EditorState;
class IOpenPages;
class IUserNotifier;
struct ElementLimits;

class CProjectManager : public CObject, public PageBuildProject {
    DECLARE_ARCHIVE_CLASS(CProjectManager)
public:
    static constexpr int kCurrentFormatVersion = ArchiveContext::kCurrentFormatVersion; // 432
    static constexpr int kWorkingCopyLimit = 10; // copy numbers 0 to 9
    // Versions from this one on are shown as "2017 V<major>.<minor>".
    static constexpr quint32 kFirst2017Version = 2017110;

    CProjectManager();
    ~CProjectManager() override;
    CProjectManager(const CProjectManager&) = delete;
    CProjectManager& operator=(const CProjectManager&) = delete;

    // ---- names and folders (set by New and Open) ----
    QString projectName;       // names the project file and the project-tree file
    QString formerProjectName; // the name before the last rename or Save As
    QString workFolderName;    // "<project folder name>_<n>.tmp"
    QString parentFolder;      // the folder holding the project folder, ending with "/"
    QString lastNewPageName;   // "PG%04d" of the page NewPage made last
    qint32 screenWidth = 0;    // module pixels; a width below the height is a portrait project
    qint32 screenHeight = 0;

    // ---- tables ----
    CAddressTable addressTable;
    CPagesTable pagesTable;
    CImagesTable backgroundTable;
    CImagesTable iconTable;
    CAnimationTable animationTable;

    // The USB-lock password. Sensitive: it is stored in the project file as it is (older files
    // and the module tools rely on that, and the build digests the plain text), but it is never
    // written to an output line, a log or the project-tree file.
    QString password;
    QString fontSelection; // the resource tree's font choice; not stored

    // ---- editor-wide flags of the project ----
    std::atomic<int> projectOpen{0};
    std::atomic<int> modified{0};
    std::atomic<int> buildRunning{0};
    int currentTool = 0;    // element kind armed for the canvas, 0 the selection arrow
    int kindFilter = 2;     // element kind of the canvas kind filter, 2 all kinds
    int kindFilterMode = 1; // 1 show only that kind, 0 hide it
    // ADR_DIS_MODE, GUI_KEYBOARD and GUI_FONT; they travel through "Config.ini".
    ProjectIniFlags iniFlags;
    CWorkArea* activeCanvas = nullptr; // the page canvas of the active page view

    CProjectConfig config; // module settings; config.formatVersion is the version in force
    CUsrBinTable usrBinTable;
    CWaveInfo waveTable;
    // Filled by the page compiler during a build.
    std::vector<__Icon_Press_Info> pressedIcons;
    std::vector<__BKG_IMG_Ref> backgroundRefs;
    // The folders of the copy an open starts, read by the loading dialog.
    QString projectFolderPath;
    QString workFolderPath;
    // The format version the project file had before UpgradeProject; the project-tree loader
    // reads it, because the version in force is 432 after the upgrade.
    int preUpgradeVersion = kCurrentFormatVersion;

    // ---- what the project talks to (set by the main window; tests set fakes) ----
    void SetMainFrame(QObject* mainFrame) { m_mainFrame = mainFrame; }
    QObject* MainFrame() const { return m_mainFrame; }
    void SetPropertyPane(QObject* propertyPane) { m_propertyPane = propertyPane; }
    void SetNotifier(IUserNotifier* notifier) { m_notifier = notifier; }
    void SetOpenPages(IOpenPages* openPages) { m_openPages = openPages; }
    void SetElementLimits(const ElementLimits* limits) { m_limits = limits; }
    // The font library whose font ids the pages' font names resolve to.
    void SetFontLibrary(const CFontLibrary* fontLibrary) { m_fontLibrary = fontLibrary; }
    // The editor's settings, whose picture gammas the picture and animation compile steps take
    // through GetResourceContext (1.0 each without them).
    void SetEditorState(const EditorState* editorState) { m_editorState = editorState; }
    // What the resource tree's commands reach through the project: the open page windows, the
    // message box and the property pane (each null when none is set).
    IOpenPages* OpenPages() const { return m_openPages; }
    IUserNotifier* Notifier() const { return m_notifier; }
    QObject* PropertyPane() const { return m_propertyPane; }

    // ---- project object and project file ----
    // Empties the project. Left as they are: the address display mode, the kind filter and its
    // mode, the keyboard and font flags, the build-running flag, the project and working folder
    // paths and the wave table.
    void Reset();
    int FormatVersion() const { return config.formatVersion; }
    ArchiveContext Context() const;
    // The project file, then "waves.data" of the wave folder. Loading a file of a newer format
    // shows the version message and stops after the module settings (LoadOk() is then false).
    void Serialize(CArchive& ar) override;
    bool LoadOk() const { return m_loadOk; }
    // Writes "<project name>.qpj" into the working copy. The caller sets the format version to
    // 432 first. Errors are ArchiveErrors.
    void SaveProjectFile();

    // ---- folders of the working copy; every path ends with "/" and is computed anew ----
    // All of them are empty while no working copy is set (no parent folder or folder name).
    QString GetWorkPath() const;
    QString GetOutputPath() const;        // "Output/"; creates "Output/QPNL" when "Output" is missing
    QString GetPagesPath() const;         // created on every call, like the next four
    QString GetIconsPath() const;
    QString GetBackgroundsPath() const;
    QString GetAnimationsPath() const;
    QString GetAnimationTempPath() const;
    QString GetResourcePath() const;      // "Resource/": "Config.ini" and "kb_color.ini"
    QString GetImagePath() const;         // "Output/IMG/", created when missing, like the next two
    QString GetFontOutputPath() const;
    QString GetModuleOutputPath() const;
    QString GetWavePath() const;          // created when missing; empty when that fails (also the next two)
    QString GetFontPath() const;
    QString GetUsrBinPath() const;
    // The project folder: the parent folder + the working folder name before its last "_"; no
    // trailing "/"; created when missing; empty when it is not a folder then, and when that name
    // is not a plain folder name (empty, ".", ".." or with a "/").
    QString GetProjectFolder() const;
    // Folders, screen and picture gammas for the picture and animation tables.
    ResourceContext GetResourceContext() const;

    // ---- folder utilities (paths with or without a trailing "/") ----
    // Deletes the folder with everything in it; symbolic links are removed, never followed.
    // True when nothing is left.
    static bool DeleteFolder(const QString& folder);
    // Deletes everything inside the folder and keeps it; false when it is not a folder or
    // something could not be deleted.
    static bool EmptyFolder(const QString& folder);
    // Copies the files lying directly in source to destination, each through a temporary file
    // and a rename; stops at the first failure (its source path goes to *failed). False then,
    // and for an empty path.
    static bool CopyFolderFiles(const QString& source, const QString& destination, QStringList* failed = nullptr);
    // Copies the folder tree, leaving out every folder named exactly "Output". Goes on after a
    // failure; false when anything failed (the failed source paths go to *failed) or a path is
    // empty.
    static bool CopyFolderTree(const QString& source, const QString& destination, QStringList* failed = nullptr);
    // The number of files CopyFolderTree copies from source (0 for a path that is no folder).
    static int CountFolderTreeFiles(const QString& source);
    void DeleteWorkFolder();

    // ---- new, open, save checks, closing pages ----
    // Creates the working copy's folder tree for a new project (the caller has set the project
    // name, the working folder name "<N>_0.tmp", the parent folder and the screen size), opens
    // it, starts an empty wave table and adds the buffer and timer VPs: 1, or 0 when a folder
    // cannot be made or the working folder exists already (then with a message).
    int CreateNewProject();
    bool CreatePagesFolder();
    bool CreateIconsFolders();
    bool CreateAnimationFolders();
    // The number of the next working copy of the project folder: one above the highest
    // "<leaf>_<n>.tmp" beside it that a running editor holds, 0 when there is none; -1 when the
    // folder does not exist. A copy left by an editor that ended without closing it counts not.
    static int NextWorkingCopyNumber(const QString& projectFolder);
    // The working copies of the project folder that no running editor holds: left by an editor
    // that ended without closing the project, with whatever was not saved in them.
    static QStringList LeftoverWorkingCopies(const QString& projectFolder);
    // Whether a running editor holds the working copy: its lock file is locked by a process that
    // is still running (an editor that ended, however it ended, holds nothing).
    static bool IsHeldByRunningEditor(const QString& workingCopy);
    // The lock file of a working copy: in "Output", the one folder of a working copy that is
    // never copied, mirrored, counted or written to the module.
    static QString WorkingCopyLockPath(const QString& workingCopy);
    // Copies the project folder of the project file into a new working copy and loads the
    // project file there, with an empty wave table unless the copy has a wave file: 1 opened;
    // 0 not. A failed open (too many working copies, a failed copy, a damaged or newer project
    // file) says why, deletes its own working copy and leaves the project reset.
    int OpenProject(const QString& projectFilePath);
    // Whether another working copy of this project that a running editor holds (another
    // number), or "<name>_temp", lies beside this one: then Save must become Save As.
    bool FindOtherWorkingCopy() const;
    // Saves every open page; closes them all (empty name) or the one with that title, in which
    // case it returns at once. Otherwise the property pane is told to show nothing.
    void ClosePageWindows(const QString& name);

    // ---- build steps (on the build thread) ----
    // Makes sure the pages folder exists, then saves every open page (empty name) or the first
    // open page whose title is the name. False when a page could not be stored (the page
    // documents report which).
    bool SaveOpenPages(const QString& name);
    // Rotates the converted backgrounds ("DP%04d.bin" of the module output) for a portrait
    // screen (90, flipped 270) or a flipped landscape screen (180). The number not rotated.
    int RotateBackgroundImages();
    // Deletes the converted backgrounds that no compiled page showed; empties the references.
    void DeleteUnusedBackgrounds();
    // "syspwd.pwd": the SHA-1 of the USB-lock password in code page 936, as 40 lower-case hex
    // digits. Nothing for an empty password. False when the file could not be written.
    bool WritePasswordFile();
    // Storage estimates of "Output/Font/" and "Output/QPNL/": whole 2048-byte units of every
    // file's data plus 32 bytes of directory space per file, also in whole units.
    quint32 GetFontOutputSize() const;
    quint32 GetModuleOutputSize() const;

    // ---- services for the resource tree and the page editor ----
    // A new page from the pages table: its id (the last new page name becomes its key), or -1
    // when no id up to 999 is left.
    int NewPage();
    // Deletes the animation with that exact name, its id and its folder: 1, or 0 when there is
    // none.
    int DeleteAnimation(const QString& name);
    // The size of the first icon with the name's key; 0 x 0 without one or without its picture.
    QSize GetIconSize(const QString& name) const;
    // The picture file name ("<file base name>.bmp", no folder) of the first icon with the
    // name's key; empty for "None", an empty name and a name no icon has.
    QString GetIconFileName(const QString& name) const;

    // ---- what the page compiler reads and fills ----
    QString ModuleOutputFolder() const override { return GetModuleOutputPath(); }
    int PageIdByName(const QString& name) const override;
    int IconIdByName(const QString& name) const override;
    int IconIdCounter() const override;
    int TakeGeneratedIconCount() override { return iconTable.generatedIconCount++; }
    std::vector<__Icon_Press_Info>& PressedIcons() override { return pressedIcons; }
    void AddReferencedBackground(int number, const QString& key) override;

    // ---- what pages read from their project ----
    int ScreenWidth() const override { return screenWidth; }
    int ScreenHeight() const override { return screenHeight; }
    bool GuiFont() const override { return iniFlags.fontFlag == 1; }
    const ElementLimits& Limits() const override;
    bool HasPage(const QString& name) const override;
    bool HasIcon(const QString& name) const override;
    bool HasBackground(const QString& name) const override;
    QString BackgroundFileName(const QString& name) const override;
    QString IconFileName(const QString& name) const override;
    bool HasAnimation(const QString& name) const override;
    QSize IconSize(const QString& name) const override;
    bool HasVp(const QString& vpName) const override;
    int GraphVpLength(const QString& vpName) const override;
    quint16 FindFontIdByName(const QString& fontName) const override;
    QString IconsFolder() const override { return GetIconsPath(); }
    QString BackgroundsFolder() const override { return GetBackgroundsPath(); }
    QString PagesFolder() const override { return GetPagesPath(); }
    const CWorkArea* FindOpenPage(const QString& name) const override;
    void SetModified() override { modified = 1; }

private:
    // The working folder name before its last "_": the project folder's name.
    QString ProjectFolderName() const;
    QString WorkFolder(const QString& relative) const;
    QString CreatedWorkFolder(const QString& relative) const;
    QString WorkFolderOrEmpty(const QString& relative) const;
    void ShowMessage(const QString& text) const;

    void SerializeSettings(CArchive& ar);
    void SerializeWaves(CArchive& ar);
    void RefuseNewerVersion(quint32 version);
    int FailOpen(const QString& message);
    // Marks the working copy as held by this editor for as long as the project is open, so
    // that other editors tell it from a copy left by one that ended without closing it.
    void HoldWorkingCopy();
    void ReleaseWorkingCopy();

    bool m_loadOk = true;
    std::unique_ptr<HolderLock> m_workingCopyLock;
    QPointer<QObject> m_mainFrame;
    QPointer<QObject> m_propertyPane;
    IUserNotifier* m_notifier = nullptr;
    IOpenPages* m_openPages = nullptr;
    const ElementLimits* m_limits = nullptr;
    const CFontLibrary* m_fontLibrary = nullptr;
    const EditorState* m_editorState = nullptr;
    // Seam: the project-level undo records join the project object when the undo tracker is
    // built; Reset then empties them as well.
};

// The plain sum of the sizes of the files lying directly in the folder (low 32 bits each, summed
// in 32 bits); 0 when the path is not a folder.
quint32 GetFolderStorageSize(const QString& folder);
