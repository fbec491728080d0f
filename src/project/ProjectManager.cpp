/*
 * Handles the project object's lifecycle, the reading and writing of its project file, and the
 * lookups pages make of their project. Reset empties names, tables and per-project flags and
 * releases the working-copy hold; the constructor runs it and then clears the build and INI flags,
 * which Reset keeps. Serialize moves the header fields, then the module settings, then the tables
 * and the wave file, in that order. The format version read with the settings decides whether the
 * tables are touched at all. Lookups answer empty, zero or -1 when a collaborator, name or file is
 * missing.
 */
#include "project/ProjectManager.h"

#include <QFileInfo>
#include <QImageReader>

#include "common/ElementLimits.h"
#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "fonts/FontLibrary.h"
#include "platform/HolderLock.h"
#include "platform/PathComponent.h"
#include "project/OpenPages.h"
#include "project/UserNotifier.h"

CProjectManager::CProjectManager()
{
    // Reset leaves buildRunning and iniFlags alone, so they are cleared right after it.
    Reset();
    buildRunning = 0;
    iniFlags = ProjectIniFlags{};
}

CProjectManager::~CProjectManager() = default;

ArchiveContext CProjectManager::Context() const
{
    ArchiveContext context;
    context.formatVersion = config.formatVersion;
    return context;
}

void CProjectManager::Reset()
{
    // The hold on the old working copy is dropped before the names that locate it are cleared.
    ReleaseWorkingCopy();
    projectName.clear();
    formerProjectName.clear();
    workFolderName.clear();
    parentFolder.clear();
    screenWidth = 0;
    screenHeight = 0;
    addressTable.Reset();
    pagesTable.Clear();
    backgroundTable.Reset();
    iconTable.Reset();
    animationTable.Clear();
    usrBinTable.Clear();
    password.clear();
    lastNewPageName.clear();
    fontSelection.clear();
    projectOpen = 0;
    currentTool = 0;
    activeCanvas = nullptr;
    pressedIcons.clear();
    backgroundRefs.clear();
    config.SetDefaults();
    modified = 0;
}

// ---- project file ----

void CProjectManager::Serialize(CArchive& ar)
{
    // Set first so that only RefuseNewerVersion can leave it false after a load.
    m_loadOk = true;
    ar.Io(projectName);
    ar.Io(screenWidth);
    ar.Io(screenHeight);
    ar.Io(password);
    // The name becomes part of file paths; a name that is not a plain file name gives way to
    // the project folder's name.
    if (ar.IsLoading() && !IsSinglePathComponent(projectName))
        projectName = ProjectFolderName();

    // The settings must come before the version check, because config.formatVersion is read from
    // them.
    SerializeSettings(ar);

    const quint32 version = quint32(config.formatVersion);
    // A newer file stops here on load, leaving the tables unread, and is refused outright on
    // store.
    if (version > quint32(kCurrentFormatVersion)) {
        if (ar.IsStoring())
            throw ArchiveError(ArchiveError::Kind::Generic, "cannot store a project of format " + std::to_string(version));
        RefuseNewerVersion(version);
        return;
    }

    addressTable.Serialize(ar);
    pagesTable.Serialize(ar);
    backgroundTable.Serialize(ar);
    iconTable.Serialize(ar);
    animationTable.Serialize(ar);
    SerializeWaves(ar);
}

// The module settings, with "Config.ini" of the working copy when there is one.
void CProjectManager::SerializeSettings(CArchive& ar)
{
    const QString resourceFolder = GetResourcePath();
    if (resourceFolder.isEmpty()) {
        config.Serialize(ar);
        return;
    }
    if (!config.Serialize(ar, resourceFolder, iniFlags))
        throw ArchiveError(ArchiveError::Kind::Generic, "cannot access Config.ini in " + resourceFolder.toStdString());
}

void CProjectManager::RefuseNewerVersion(quint32 version)
{
    projectOpen = 0;
    m_loadOk = false;
    // Example: version 431 gives 4 and 31, while 2017115 leaves 115, giving 1 and 15.
    if (version < kFirst2017Version) {
        ShowMessage(uiFormat(ui().strDlgPleaseOpenThisProjectWithSoftwareVersionDDAndAbove,
                             int(version / 100), int(version % 100)));
    } else {
        const quint32 rest = version - 2017000;
        ShowMessage(uiFormat(ui().strDlgPleaseOpenThisProjectWithSoftwareVersion2017VDDAndAbove,
                             int(rest / 100), int(rest % 100)));
    }
}

void CProjectManager::SerializeWaves(CArchive& ar)
{
    const QString waveFolder = GetWavePath();
    // With no working copy there is no wave folder, so "waves.data" is neither read nor written.
    if (waveFolder.isEmpty())
        return;
    if (ar.IsLoading()) {
        // A failed wave load does not throw, so the project file still opens.
        waveTable.LoadFile(waveFolder);
        return;
    }
    if (!waveTable.StoreFile(waveFolder))
        throw ArchiveError(ArchiveError::Kind::Generic, "cannot write waves.data in " + waveFolder.toStdString());
}

void CProjectManager::SaveProjectFile()
{
    const QString workPath = GetWorkPath();
    // The name must not be empty or contain a path, or the file would land elsewhere.
    if (workPath.isEmpty() || !IsSinglePathComponent(projectName))
        throw ArchiveError(ArchiveError::Kind::Generic, "no project file name");
    ArchiveFile::Store(workPath + projectName + QStringLiteral(".qpj"), Context(),
                       [this](CArchive& ar) { Serialize(ar); });
}

// ---- what pages read from their project ----

const ElementLimits& CProjectManager::Limits() const
{
    // Pages get default limits until SetElementLimits provides others.
    static const ElementLimits defaults;
    return m_limits ? *m_limits : defaults;
}

bool CProjectManager::HasPage(const QString& name) const
{
    const CUnit* page = pagesTable.Pages().FindByName(name);
    // A page whose id is 65535 or more counts as absent.
    return page && page->id < 65535;
}

bool CProjectManager::HasIcon(const QString& name) const
{
    return iconTable.pictures.FindByName(name) != nullptr;
}

bool CProjectManager::HasBackground(const QString& name) const
{
    return backgroundTable.pictures.FindByName(name) != nullptr;
}

QString CProjectManager::BackgroundFileName(const QString& name) const
{
    return backgroundTable.GetFileName(name);
}

QString CProjectManager::IconFileName(const QString& name) const
{
    return iconTable.GetFileName(name);
}

const CWorkArea* CProjectManager::FindOpenPage(const QString& name) const
{
    if (!m_openPages || name.isEmpty())
        return nullptr;
    // Titles are compared with CTable::SameKey, not exactly, and the first title that matches is
    // used.
    for (const QString& title : m_openPages->OpenPageTitles())
        if (CTable::SameKey(title, name))
            return m_openPages->FindPage(title);
    return nullptr;
}

bool CProjectManager::HasAnimation(const QString& name) const
{
    if (name.isEmpty())
        return false;
    for (const auto& package : animationTable.packages) {
        if (CTable::SameKey(package->name, name))
            return true;
    }
    return false;
}

QSize CProjectManager::IconSize(const QString& name) const
{
    return GetIconSize(name);
}

QSize CProjectManager::GetIconSize(const QString& name) const
{
    const QString fileName = iconTable.GetFileName(name);
    // A file name with a folder part is refused, so the lookup cannot reach outside the icons
    // folder.
    if (name.isEmpty() || !IsSinglePathComponent(fileName))
        return QSize(0, 0);
    const QSize size = QImageReader(GetIconsPath() + fileName + QStringLiteral(".bmp")).size();
    // A missing or unreadable bitmap yields 0 x 0.
    return size.isValid() ? size : QSize(0, 0);
}

bool CProjectManager::HasVp(const QString& vpName) const
{
    return addressTable.FindAddress(vpName) != nullptr;
}

int CProjectManager::GraphVpLength(const QString& vpName) const
{
    const CAddress* graph = addressTable.FindGraphAddress(vpName);
    // -1 means no graph VP has that name.
    return graph ? graph->extra1 : -1;
}

quint16 CProjectManager::FindFontIdByName(const QString& fontName) const
{
    // Without a font library every name resolves to kNoFont.
    return m_fontLibrary ? m_fontLibrary->FindFontIdByName(fontName) : kNoFont;
}

void CProjectManager::ShowMessage(const QString& text) const
{
    // With no notifier set, the message is dropped.
    if (m_notifier)
        m_notifier->ShowMessage(text);
}
