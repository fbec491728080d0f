/*
 * Edits the frame list of one animation package in memory and writes it back only on Accept.
 * Import checks pictures, saves each accepted one as a bitmap in the temporary folder and inserts
 * it in name order. Delete, MoveUp and MoveDown reorder or shrink the list. Accept copies new
 * frames into the package folder, removes files of deleted package frames and stores the names and
 * size; Accept and Cancel both empty the temporary folder. The first accepted frame fixes the size
 * that later frames must match.
 */
#include "resources/AnimationFrames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "pictures/BmpFile.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/PathComponent.h"
#include "project/AniPackage.h"
#include "project/ImagesTable.h"
#include "project/ProjectManager.h"
#include "project/Table.h"

namespace {

const QString kBmpSuffix = QStringLiteral(".bmp");

qint64 MonotonicMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The file of a name in a folder; empty when either is unusable.
QString FileIn(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || !IsSinglePathComponent(name))
        return {};
    return PathInFolder(folder, name);
}

} // namespace

CAnimationFrames::CAnimationFrames(CAniPackage& package, const ResourceContext& context, Clock clock)
    : m_package(package)
    , m_context(context)
    , m_clock(clock ? std::move(clock) : Clock(MonotonicMilliseconds))
{
    // With an unusable key or no animations folder, m_packageFolder stays empty, and so does every
    // package-frame path.
    m_idText = package.name.left(CTable::kKeyLength);
    if (IsSinglePathComponent(m_idText) && !context.animationsFolder.isEmpty())
        m_packageFolder = PathInFolder(context.animationsFolder, m_idText) + u'/';
    m_width = package.width;
    m_height = package.height;
    // Computed in 64 bits so a large width times height does not overflow int.
    m_area = qint64(m_width) * m_height;
    // Fixed here: when a package starts larger than kLimitedArea, a new first frame imported after
    // all frames are deleted uses the screen area as its limit.
    m_noSizeLimitation = m_area > kLimitedArea;
    for (const QString& name : package.frames)
        m_frames.push_back(Frame{name, kPackageFrame, FileIn(m_packageFolder, name)});
}

QStringList CAnimationFrames::FrameNames() const
{
    QStringList names;
    for (const Frame& frame : m_frames)
        names << frame.name;
    return names;
}

// ---------------------------------------------------------------- Import Images

QStringList CAnimationFrames::PickPictures(const QStringList& paths)
{
    // Each path is decoded here and again in Import; files that fail to load are dropped.
    QStringList picked;
    for (const QString& path : paths) {
        if (picked.size() > kPickLimit)
            break;
        const QImage picture(path);
        // Palette pictures are left out without a word.
        if (!picture.isNull() && picture.depth() > 8)
            picked << path;
    }
    return picked;
}

void CAnimationFrames::Import(const QStringList& paths)
{
    for (const QString& path : PickPictures(paths)) {
        const QImage picture(path);
        // The size is saved before AcceptFrame, which may set it from this picture as the first
        // frame.
        const int width = m_width;
        const int height = m_height;
        const qint64 area = m_area;
        if (!AcceptFrame(path, picture))
            continue;
        const QString name = NewFrameName(path);
        const QString temporary = FileIn(m_context.animationTempFolder, name);
        QString error;
        // The temporary path is empty when the temporary folder is unset or the name is not a
        // plain file name.
        if (temporary.isEmpty() || !SaveBmpFile(picture, temporary, &error)) {
            WriteOutputLine(NotImportedLine(path, error));
            // A first frame that is not listed sets no size.
            m_width = width;
            m_height = height;
            m_area = area;
            continue;
        }
        // The frame goes before the first name that is greater, ignoring case: with a.bmp and
        // c.bmp listed, B.bmp lands at index 1.
        m_frames.insert(m_frames.begin() + SortedPlace(name), Frame{name, kNewFrame, temporary});
        m_changed = true;
    }
}

bool CAnimationFrames::AcceptFrame(const QString& path, const QImage& picture)
{
    if (picture.isNull())
        return false;
    const qint64 width = picture.width();
    const qint64 height = picture.height();
    const qint64 area = width * height;
    const qint64 screenArea = qint64(m_context.screenWidth) * m_context.screenHeight;
    bool accepted = width <= m_context.screenWidth && height <= m_context.screenHeight;
    if (accepted && m_width > 0 && m_height > 0)
        accepted = width == m_width && height == m_height;
    if (accepted && m_area != 0)
        accepted = area == m_area;
    if (accepted && m_area == 0) {
        // With no size yet, the area limit is the screen area or the icon pixel limit for it. A 64
        // by 64 picture (4096 pixels) passes when that limit is at least 4096, and the list's size
        // becomes 64 by 64.
        const qint64 limit = m_noSizeLimitation ? screenArea : qint64(GetIconPixelLimit(quint32(screenArea)));
        accepted = area <= limit;
        if (accepted) {
            m_width = int(width);
            m_height = int(height);
            m_area = area;
        }
    }
    if (!accepted)
        WriteOutputLine(ui().strOutCanNotImport + path);
    return accepted;
}

QString CAnimationFrames::NewFrameName(const QString& path) const
{
    const PathName split = SplitFileName(path);
    // Every frame is stored as a bitmap; a bitmap keeps its file name.
    const QString base = split.title.isEmpty() ? split.fileName : split.title;
    // Only a .bmp file with a title keeps its name: walk1.BMP stays, and walk1.png becomes
    // walk1.bmp.
    const bool bitmap = split.fileName.endsWith(kBmpSuffix, Qt::CaseInsensitive) && !split.title.isEmpty();
    const QString name = bitmap ? split.fileName : base + kBmpSuffix;
    if (!FrameNames().contains(name))
        return name;
    // On a clash the base gets the clock's last kTickDigits digits; with four digits and clock
    // 5012345, walk1 becomes walk12345.bmp.
    return base + QString::number(m_clock()).right(kTickDigits) + kBmpSuffix;
}

int CAnimationFrames::SortedPlace(const QString& name) const
{
    for (size_t i = 0; i < m_frames.size(); ++i) {
        if (m_frames[i].name.compare(name, Qt::CaseInsensitive) > 0)
            return int(i);
    }
    return int(m_frames.size());
}

// ---------------------------------------------------------------- editing

bool CAnimationFrames::Delete(int index)
{
    if (index < 0 || index >= int(m_frames.size()))
        return false;
    const Frame& frame = m_frames[size_t(index)];
    if (!frame.name.isEmpty()) {
        // Names of package frames are kept so Accept can remove their files.
        if (frame.origin == kPackageFrame)
            m_deletedNames << frame.name;
        // A new frame's temporary file stays until the temporary folder is emptied.
        m_frames.erase(m_frames.begin() + index);
    }
    m_changed = true;
    // An empty list drops its size, so the next imported frame sets a new one.
    if (m_frames.empty()) {
        m_width = 0;
        m_height = 0;
        m_area = 0;
    }
    return true;
}

int CAnimationFrames::MoveUp(int index)
{
    // An index out of range or already first is returned unchanged; otherwise the new index comes
    // back, e.g. 2 gives 1.
    if (index <= 0 || index >= int(m_frames.size()))
        return index;
    std::swap(m_frames[size_t(index)], m_frames[size_t(index - 1)]);
    m_changed = true;
    return index - 1;
}

int CAnimationFrames::MoveDown(int index)
{
    if (index < 0 || index + 1 >= int(m_frames.size()))
        return index;
    std::swap(m_frames[size_t(index)], m_frames[size_t(index + 1)]);
    m_changed = true;
    return index + 1;
}

// ---------------------------------------------------------------- preview

int CAnimationFrames::Tick()
{
    const int count = int(m_frames.size());
    if (count == 0)
        return -1;
    // With three frames, successive calls return 0, 1, 2, -1, 0 and so on; -1 marks the pause
    // between rounds, and an empty list always gives -1.
    if (m_counter == -1) {
        m_counter = 0;
        return 0;
    }
    if (m_counter < count)
        ++m_counter;
    const int shown = m_counter < count ? m_counter : -1;
    if (m_counter >= count)
        m_counter = -1;
    return shown;
}

QRect CAnimationFrames::PreviewRect(QSize picture, QSize control)
{
    // A picture larger than the control in either direction fills the control; otherwise it is
    // centred, e.g. 40 by 30 in 100 by 100 gives origin 30, 35.
    if (control.width() < picture.width() || control.height() < picture.height())
        return QRect(QPoint(0, 0), control);
    return QRect(QPoint((control.width() - picture.width()) / 2, (control.height() - picture.height()) / 2), picture);
}

// ---------------------------------------------------------------- closing

bool CAnimationFrames::CopyNewFrame(const Frame& frame) const
{
    const QString target = FileIn(m_packageFolder, frame.name);
    return !target.isEmpty() && QDir().mkpath(m_packageFolder) && CopyFileAtomically(frame.path, target);
}

bool CAnimationFrames::Accept()
{
    // Returns false and leaves the package untouched when nothing changed.
    if (!m_changed)
        return false;
    QStringList frames;
    // A new frame whose temporary file no longer exists is dropped without a message.
    for (const Frame& frame : m_frames) {
        if (frame.origin == kPackageFrame) {
            frames << frame.name;
        } else if (QFileInfo(frame.path).isFile()) {
            // A frame that could not be copied would be a frame without its file.
            if (CopyNewFrame(frame))
                frames << frame.name;
            else
                WriteOutputLine(ui().strCheckCanNotCopyFile + frame.path);
        }
    }
    m_package.frames = frames;
    m_package.width = m_width;
    m_package.height = m_height;
    // A deleted frame that the list names again (imported anew under its name) keeps its file.
    for (const QString& name : std::as_const(m_deletedNames)) {
        const QString file = FileIn(m_packageFolder, name);
        if (!frames.contains(name) && !file.isEmpty() && QFileInfo::exists(file))
            QFile::remove(file);
    }
    // An empty list stores no size, for example when every new frame failed to copy.
    if (frames.isEmpty()) {
        m_package.width = 0;
        m_package.height = 0;
    }
    EmptyTemporaryFolder();
    return true;
}

void CAnimationFrames::Cancel()
{
    EmptyTemporaryFolder();
}

void CAnimationFrames::EmptyTemporaryFolder() const
{
    if (!m_context.animationTempFolder.isEmpty())
        CProjectManager::EmptyFolder(m_context.animationTempFolder);
}
