// The project's side of a build: the background rotation and pruning, "Pages.bin", "Pages2.bin" and "syspwd.pwd", the output size estimates;
// and the page, animation and icon services of the resource tree and the page editor.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <unordered_set>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "pictures/Rgb565Image.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/PathComponent.h"
#include "project/NoReference.h"
#include "project/OpenPages.h"
#include "project/ProjectLayout.h"
#include "project/ProjectManager.h"

namespace {

// The size of one storage unit. Every file's data is rounded up to whole units of this size.
constexpr quint32 kStorageUnit = 2048;
// Bytes of directory space counted for each file.
constexpr quint32 kDirectoryEntrySize = 32;

QFileInfoList FilesIn(const QString& folder)
{
    // Lists plain files only, hidden ones included and subfolders excluded, so the estimates do
    // not descend into nested folders.
    return QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort);
}

quint32 UnitsOf(quint32 bytes)
{
    // Rounds up to whole units: 4097 bytes gives 2 + 1 = 3 units, 2048 gives 1 unit, 0 gives 0.
    return bytes / kStorageUnit + (bytes % kStorageUnit != 0 ? 1 : 0);
}

// Whole storage units of every file's data plus the directory space of all files, in bytes.
quint32 EstimateFolderStorage(const QString& folder)
{
    quint32 units = 0;
    quint32 files = 0;
    for (const QFileInfo& file : FilesIn(folder)) {
        units += UnitsOf(quint32(file.size()));
        ++files;
    }
    // For example, files of 100 and 3000 bytes give 1 + 2 = 3 data units, and 2 × 32 = 64
    // directory bytes add 1 more unit, so the result is 4 × 2048 = 8192.
    return kStorageUnit * (units + UnitsOf(kDirectoryEntrySize * files));
}

// The file of a background's converted picture in the module output: "DP%04d.bin".
QString ConvertedBackgroundPath(const QString& moduleFolder, const CUnit& entry)
{
    const QString key = entry.name.left(CTable::kKeyLength);
    // A key that is not a single path component yields an empty path, which every caller skips.
    return IsSinglePathComponent(key) ? moduleFolder + key + QStringLiteral(".bin") : QString();
}

} // namespace

quint32 GetFolderStorageSize(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return 0;
    quint32 sum = 0;
    // The raw byte sum with no rounding to units, unlike EstimateFolderStorage.
    for (const QFileInfo& file : FilesIn(folder))
        sum += quint32(file.size());
    return sum;
}

// ---- build steps ----

bool CProjectManager::SaveOpenPages(const QString& name)
{
    GetPagesPath();
    if (!m_openPages)
        return true;
    bool saved = true;
    // With an empty name every title is saved and the loop goes on after a failure. With a name,
    // only the first title equal to it is saved and its result is returned, and a name that
    // matches no title returns true.
    for (const QString& title : m_openPages->OpenPageTitles()) {
        if (name.isEmpty())
            saved = m_openPages->SavePage(title) && saved;
        else if (title == name)
            return m_openPages->SavePage(title);
    }
    return saved;
}

int CProjectManager::RotateBackgroundImages()
{
    const int width = screenWidth;
    const int height = screenHeight;
    const bool flipped = config.IsUpsideDown();
    int angle = 0;
    // For example, 480×800 gives 90 (or 270 when flipped), 800×480 gives 0 (or 180 when flipped),
    // and angle 0 means no rotation is needed.
    if (width < height)
        angle = flipped ? 270 : 90;
    else if (flipped)
        angle = 180;
    if (angle == 0 || width <= 0 || height <= 0)
        return 0;

    const QString moduleFolder = GetModuleOutputPath();
    // Without a module folder nothing can be rotated, and this counts as one failure.
    if (moduleFolder.isEmpty())
        return 1;
    int failed = 0;
    // Two bytes per pixel, so an 800×480 screen expects 768000 bytes.
    const qint64 pictureBytes = qint64(width) * height * 2;
    for (const auto& entry : backgroundTable.pictures.Entries()) {
        const QString path = ConvertedBackgroundPath(moduleFolder, *entry);
        QFile file(path);
        // A missing converted file is skipped and not counted as a failure.
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
            continue;
        if (file.size() != pictureBytes) {
            WriteOutputLine(uiFormat(ui().strCheckBackgroundNotScreenSize, qUtf8Printable(path)));
            ++failed;
            continue;
        }
        QByteArray pixels = file.readAll();
        file.close();
        // The size is checked again on the bytes actually read, because the read can be shorter
        // than the file size reported earlier.
        if (pixels.size() != pictureBytes
            || !RotateRgb565Image(reinterpret_cast<std::uint8_t*>(pixels.data()), size_t(pixels.size()), width, height, angle)
            || !WriteRegenerableFile(path, pixels)) {
            WriteOutputLine(uiFormat(ui().strCheckFileNotWritten, qUtf8Printable(path)));
            ++failed;
        }
    }
    return failed;
}

void CProjectManager::DeleteUnusedBackgrounds()
{
    // The ids of backgrounds that compiled pages show, gathered through AddReferencedBackground
    // during the build.
    std::unordered_set<qint32> used;
    for (const __BKG_IMG_Ref& reference : backgroundRefs)
        used.insert(reference.backgroundId);
    const QString moduleFolder = GetModuleOutputPath();
    if (!moduleFolder.isEmpty()) {
        for (const auto& entry : backgroundTable.pictures.Entries()) {
            const QString path = ConvertedBackgroundPath(moduleFolder, *entry);
            // Converted files of backgrounds that no compiled page referenced are deleted from the
            // module output.
            if (!path.isEmpty() && !used.contains(qint32(entry->id)))
                QFile::remove(path);
        }
    }
    // Cleared even when there is no module folder, so the next build starts with an empty
    // reference list.
    backgroundRefs.clear();
}

bool CProjectManager::WritePasswordFile()
{
    // With an empty password no file is written, and this counts as success.
    if (password.isEmpty())
        return true;
    const QString moduleFolder = GetModuleOutputPath();
    if (moduleFolder.isEmpty())
        return false;
    // SHA-1 of the password in code-page bytes, written as 40 lowercase hex characters.
    const QByteArray digest = QCryptographicHash::hash(CodePage::FromUnicode(password), QCryptographicHash::Sha1);
    const QString path = moduleFolder + QStringLiteral("syspwd.pwd");
    if (WriteRegenerableFile(path, digest.toHex()))
        return true;
    WriteOutputLine(uiFormat(ui().strCheckFileNotWritten, qUtf8Printable(path)));
    return false;
}

quint32 CProjectManager::GetFontOutputSize() const
{
    const QString folder = WorkFolder(ProjectLayout::kFontOutput);
    // An estimated module storage size in whole units, not the raw byte sum that
    // GetFolderStorageSize gives.
    return folder.isEmpty() ? 0 : EstimateFolderStorage(folder);
}

quint32 CProjectManager::GetModuleOutputSize() const
{
    const QString folder = WorkFolder(ProjectLayout::kModuleOutput);
    return folder.isEmpty() ? 0 : EstimateFolderStorage(folder);
}

// ---- what the page compiler reads and fills ----

int CProjectManager::PageIdByName(const QString& name) const
{
    // The "None" reference is answered with kNoId before any table lookup, in the same way as at
    // 730.
    if (name == kNoReference)
        return kNoId;
    const CUnit* page = pagesTable.Pages().FindByName(name);
    return page ? int(page->id) : kNoId;
}

int CProjectManager::IconIdByName(const QString& name) const
{
    if (name == kNoReference)
        return kNoId;
    const CUnit* icon = iconTable.pictures.FindByName(name);
    return icon ? int(icon->id) : kNoId;
}

int CProjectManager::IconIdCounter() const
{
    return int(iconTable.pictureIds.Counter());
}

void CProjectManager::AddReferencedBackground(int number, const QString& key)
{
    // Each compiled page adds its background numbers here; DeleteUnusedBackgrounds consumes the
    // list and clears it.
    backgroundRefs.push_back(__BKG_IMG_Ref{number, key});
}

// ---- services for the resource tree and the page editor ----

int CProjectManager::NewPage()
{
    const int id = pagesTable.NewPage();
    if (id < 0 || id > int(CPagesTable::kMaxPageId))
        return CPagesTable::kNoPage;
    // Recorded only on success; IOpenPages::OpenNewPage names its window from this value.
    lastNewPageName = CPagesTable::PageKey(quint32(id));
    return id;
}

int CProjectManager::DeleteAnimation(const QString& name)
{
    // An empty name returns 0 without any lookup.
    CAniPackage* package = name.isEmpty() ? nullptr : animationTable.FindPackage(name);
    if (!package)
        return 0;
    // The id is copied now because erasing the package below destroys it.
    const quint32 id = quint32(package->id);
    animationTable.packageIds.ReleaseId(id);
    const QString animationsFolder = GetAnimationsPath();
    if (!animationsFolder.isEmpty())
        DeleteFolder(animationsFolder + QString::asprintf("ANI%03d", int(id)));
    auto& packages = animationTable.packages;
    // The package is matched by identity, so only the package found above is removed.
    std::erase_if(packages, [package](const auto& p) { return p.get() == package; });
    return 1;
}

QString CProjectManager::GetIconFileName(const QString& name) const
{
    if (name.isEmpty() || name == kNoReference)
        return QString();
    const CUnit* icon = iconTable.pictures.FindByName(name);
    // The file name is the entry's base name with ".bmp" appended.
    return icon ? icon->fileName + QStringLiteral(".bmp") : QString();
}
