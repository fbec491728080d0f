/*
 * Manages one picture library, either icons or backgrounds: it imports, replaces, deletes,
 * renumbers and compiles the pictures. Ids come from pictureIds and entries live in pictures. Each
 * picture's BMP lies in the folder that the Kind picks out of the ResourceContext. Kind holds all
 * that differs between icons and backgrounds, so every shared private method takes kIcons or
 * kBackgrounds. Import gets an id, loads and checks the image, then StorePicture writes the BMP
 * before adding the entry, and any failure gives the id back. Replace, delete and renumber also
 * remove the entry's compiled ".bin" in the output folder, and the compile tasks write it again
 * from the BMP.
 */
#include "project/ImagesTable.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "pictures/BmpFile.h"
#include "pictures/GammaConverter.h"
#include "pictures/IconWriter.h"
#include "platform/Folders.h"
#include "platform/PathComponent.h"
#include "project/Archive.h"
#include "project/ResourceContext.h"

// What differs between the icons and the backgrounds: the key of their names, their folder and
// their converter.
struct CImagesTable::Kind {
    const char* keyFormat; // "DI%04d" or "DP%04d"
    QLatin1String prefix;  // "DI" or "DP"
    // Picks iconsFolder or backgroundsFolder out of a ResourceContext; read as
    // context.*kind.folder.
    QString ResourceContext::*folder;
    // Writes the module file from the BMP; true when it was written.
    bool (*convert)(const QString& source, const QString& target, const ResourceContext& context);
    // Called as (pictures.*kind.renumber)(...); a zero result means the table refused the
    // renumbering.
    int (CTable::*renumber)(quint32 oldId, quint32 newId, const QString& folder);
};

namespace {

const QString kBmpSuffix = QStringLiteral(".bmp");
const QString kBinSuffix = QStringLiteral(".bin");

// Name and file base name of a new picture: its key and the source file's title.
QString PictureName(const char* keyFormat, quint32 id, const QString& sourcePath)
{
    // The result is both the entry's name and its file base name. With key "DI0007" and source
    // title "logo" it is "DI0007-logo".
    return CTable::KeyOf(keyFormat, id) + QLatin1Char('-') + GetPathTitle(sourcePath);
}

// The stored picture of an entry; empty when the entry's file base name is not a plain name.
QString PicturePath(const QString& folder, const CUnit& entry)
{
    // Callers treat the empty result as "no file": the BMP save fails, the compile task reports an
    // invalid name, and MissingFiles skips the entry.
    if (!IsSinglePathComponent(entry.fileName))
        return QString();
    return PathInFolder(folder, entry.fileName + kBmpSuffix);
}

QString CompiledPath(const char* keyFormat, quint32 id, const ResourceContext& context)
{
    // Only the key names the compiled file, not the title, so "DI0007-logo" compiles to
    // "DI0007.bin".
    return PathInFolder(context.outputFolder, CTable::KeyOf(keyFormat, id) + kBinSuffix);
}

bool ConvertIcon(const QString& source, const QString& target, const ResourceContext& context)
{
    return WriteIconBin(source, target, 0, context.iconsFolder) != 0;
}

bool ConvertBackground(const QString& source, const QString& target, const ResourceContext& context)
{
    CGammaConverter converter(context.gammaRed, context.gammaGreen, context.gammaBlue);
    return converter.WriteBackgroundBin(source, target) != 0;
}

QImage LoadPicture(const QString& sourcePath)
{
    QImage image;
    image.load(sourcePath);
    return image;
}

bool HasScreenSize(const QImage& image, const ResourceContext& context)
{
    // Must match exactly; any other size is scaled or stretched by the caller.
    return image.width() == context.screenWidth && image.height() == context.screenHeight;
}

// The import draws the picture over the whole screen with smooth scaling.
QImage ScaledToScreen(const QImage& image, const ResourceContext& context)
{
    // The black fill shows only through transparent pixels, because the image is drawn over the
    // whole rectangle, which ignores its aspect ratio.
    QImage screen(context.screenWidth, context.screenHeight, QImage::Format_RGB32);
    screen.fill(Qt::black);
    QPainter painter(&screen);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(screen.rect(), image);
    painter.end();
    return screen;
}

// The replacement stretches it with a plain pixel copy.
QImage StretchedToScreen(const QImage& image, const ResourceContext& context)
{
    // Nearest-pixel stretch in each direction on its own, so a 400x300 picture on a 480x272 screen
    // is widened and flattened.
    return image.scaled(context.screenWidth, context.screenHeight, Qt::IgnoreAspectRatio,
                        Qt::FastTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

void RemoveIfExists(const QString& path)
{
    if (!path.isEmpty() && QFileInfo::exists(path))
        QFile::remove(path);
}

} // namespace

const CImagesTable::Kind CImagesTable::kIcons{
    CTable::kIconKeyFormat, QLatin1String("DI"), &ResourceContext::iconsFolder, ConvertIcon, &CTable::RenumberIcon};
const CImagesTable::Kind CImagesTable::kBackgrounds{
    CTable::kBackgroundKeyFormat, QLatin1String("DP"), &ResourceContext::backgroundsFolder, ConvertBackground,
    &CTable::RenumberBackground};

bool IsTooSmallBackground(QSize picture, const ResourceContext& context)
{
    // Widened to 64 bits so the doubling cannot overflow. On a 480-pixel-wide screen a
    // 240-pixel-wide picture is refused (480 <= 480) and a 241-pixel-wide one passes; either
    // direction alone is enough to refuse.
    return 2 * qint64(picture.width()) <= context.screenWidth || 2 * qint64(picture.height()) <= context.screenHeight;
}

quint32 GetIconPixelLimit(quint32 screenPixels)
{
    // For the two listed screens the limit equals the whole screen's pixel count; every other
    // screen gets 131072. So on an 800x480 screen a 400x400 icon (160000) is refused.
    switch (screenPixels) {
    case 320 * 240: return 76800;
    case 480 * 272: return 130560;
    default: return 131072;
    }
}

bool CImagesTable::StorePicture(const Kind& kind, quint32 id, const QString& sourcePath,
                                const QImage& image, const ResourceContext& context)
{
    const QString name = PictureName(kind.keyFormat, id, sourcePath);
    // The entry is built first so PicturePath can check its file base name. It joins the table
    // only after the BMP is written, so a failed save leaves the table unchanged; the caller gives
    // the id back.
    auto entry = std::make_unique<CUnit>(id, name, name);
    QString error;
    if (!SaveBmpFile(image, PicturePath(context.*kind.folder, *entry), &error)) {
        WriteOutputLine(NotImportedLine(name, error));
        return false;
    }
    pictures.Append(std::move(entry));
    return true;
}

int CImagesTable::ImportIcon(const QString& sourcePath, const ResourceContext& context)
{
    if (sourcePath.isEmpty())
        return kNoPicture;
    const QImage image = LoadPicture(sourcePath);
    if (image.isNull())
        return kNoPicture;
    // Both products are 64-bit so large images cannot wrap around before the comparison.
    const quint64 pixels = quint64(image.width()) * quint64(image.height());
    const quint32 screenPixels = quint32(context.screenWidth) * quint32(context.screenHeight);
    // A 480x272 icon on a 480x272 screen passes: 130560 is not above that screen's limit.
    if (image.width() > context.screenWidth || image.height() > context.screenHeight
        || pixels > GetIconPixelLimit(screenPixels))
        return kNoPicture;

    const quint32 id = pictureIds.NextId();
    // kNoId means the allocator has no id to give; nothing has been written yet.
    if (id == CSequenceFactory::kNoId)
        return kNoPicture;
    if (!StorePicture(kIcons, id, sourcePath, image, context)) {
        // Released so the next import can take the same id.
        pictureIds.ReleaseId(id);
        return kNoPicture;
    }
    return int(id);
}

int CImagesTable::ImportIconWithId(quint32 id, const QString& sourcePath, const ResourceContext& context)
{
    if (sourcePath.isEmpty() || id == CSequenceFactory::kNoId)
        return kNoPicture;
    // The counter is moved before loading, so a failed load still leaves it past this id, and
    // nothing is released.
    pictureIds.UseGivenId(id);
    const QImage image = LoadPicture(sourcePath);
    if (image.isNull() || !StorePicture(kIcons, id, sourcePath, image, context))
        return kNoPicture;
    return int(id);
}

int CImagesTable::ImportBackground(const QString& sourcePath, const ResourceContext& context)
{
    if (sourcePath.isEmpty())
        return kNoPicture;
    const quint32 id = pictureIds.NextId();
    if (id == CSequenceFactory::kNoId)
        return kNoPicture;
    // ImportBackgroundAs has already written the output line for a refused picture; only the id
    // needs returning.
    if (ImportBackgroundAs(id, sourcePath, context) == kNoPicture) {
        pictureIds.ReleaseId(id);
        return kNoPicture;
    }
    return int(id);
}

int CImagesTable::ImportBackgroundWithId(quint32 id, const QString& sourcePath,
                                         const ResourceContext& context)
{
    if (sourcePath.isEmpty() || id == CSequenceFactory::kNoId)
        return kNoPicture;
    pictureIds.UseGivenId(id);
    return ImportBackgroundAs(id, sourcePath, context);
}

// Loads, checks and stores a background under the given id; the id, or -1.
int CImagesTable::ImportBackgroundAs(quint32 id, const QString& sourcePath, const ResourceContext& context)
{
    const QString name = PictureName(kBackgrounds.keyFormat, id, sourcePath);
    const QImage image = LoadPicture(sourcePath);
    if (image.isNull())
        return kNoPicture;
    if (IsTooSmallBackground(image.size(), context)) {
        WriteOutputLine(uiFormat(ui().strOutSTooSmall, qUtf8Printable(name)));
        return kNoPicture;
    }
    // Three outcomes, each with its own output line: stored as is, stored after scaling, or
    // refused as too small.
    if (HasScreenSize(image, context)) {
        if (!StorePicture(kBackgrounds, id, sourcePath, image, context))
            return kNoPicture;
        WriteOutputLine(uiFormat(ui().strOutImportSOK, qUtf8Printable(name)));
    } else {
        if (!StorePicture(kBackgrounds, id, sourcePath, ScaledToScreen(image, context), context))
            return kNoPicture;
        WriteOutputLine(uiFormat(ui().strOutImportSResized, qUtf8Printable(name)));
    }
    return int(id);
}

int CImagesTable::DeletePicture(const Kind& kind, const CUnit* entry, const ResourceContext& context)
{
    if (!entry)
        return 0;
    // The id and the picture path are taken before RemoveById, because entry points into the table
    // being changed.
    const quint32 id = entry->id;
    const QString picture = PicturePath(context.*kind.folder, *entry);
    pictureIds.ReleaseId(id);
    pictures.RemoveById(id);
    RemoveIfExists(picture);
    // The compiled file is removed too, so no ".bin" is left for a picture the table no longer
    // has.
    RemoveIfExists(CompiledPath(kind.keyFormat, id, context));
    return 1;
}

int CImagesTable::DeleteIcon(const QString& name, const ResourceContext& context)
{
    return DeletePicture(kIcons, pictures.FindByName(name), context);
}

int CImagesTable::DeleteIconById(quint32 id, const ResourceContext& context)
{
    return DeletePicture(kIcons, pictures.FindById(id), context);
}

int CImagesTable::DeleteBackground(const QString& name, const ResourceContext& context)
{
    return DeletePicture(kBackgrounds, pictures.FindByName(name), context);
}

int CImagesTable::DeleteBackgroundById(quint32 id, const ResourceContext& context)
{
    return DeletePicture(kBackgrounds, pictures.FindById(id), context);
}

QString CImagesTable::GetFileName(const QString& name) const
{
    const CUnit* entry = pictures.FindByName(name);
    return entry ? entry->fileName : QString();
}

QString CImagesTable::GetFileNameById(quint32 id) const
{
    const CUnit* entry = pictures.FindById(id);
    return entry ? entry->fileName : QString();
}

int CImagesTable::ReplaceIcon(const QString& name, const QString& sourcePath, const ResourceContext& context)
{
    if (name.isEmpty() || sourcePath.isEmpty())
        return 0;
    const QImage image = LoadPicture(sourcePath);
    // Refusals with result 0 come before the entry lookup, so an unknown name can still get -1
    // from the quarter rule.
    if (image.isNull() || image.width() > context.screenWidth || image.height() > context.screenHeight) {
        WriteOutputLine(ui().strOutReplaceIconFailed);
        return 0;
    }
    // Quarter-screen rule in 64 bits. On 480x272 (130560) a 241x136 icon gives 4*32776 = 131104
    // and returns -1.
    if (4 * qint64(image.width()) * image.height() > qint64(context.screenWidth) * context.screenHeight) {
        WriteOutputLine(ui().strOutReplaceIconFailed);
        return -1;
    }
    const CUnit* entry = pictures.FindByName(name);
    if (!entry)
        return 0;
    const QString picture = PicturePath(context.iconsFolder, *entry);
    // Only an existing picture file is replaced; otherwise 0 with no output line.
    if (picture.isEmpty() || !QFileInfo::exists(picture))
        return 0;
    if (!SaveBmpFile(image, picture)) {
        WriteOutputLine(ui().strOutReplaceIconFailed);
        return 0;
    }
    WriteOutputLine(ui().strOutReplaceSucceed);
    // The old module file is removed, so the next build converts the new picture.
    RemoveIfExists(CompiledPath(kIcons.keyFormat, entry->id, context));
    return 1;
}

int CImagesTable::ReplaceBackground(const QString& name, const QString& sourcePath,
                                    const ResourceContext& context)
{
    if (name.isEmpty() || sourcePath.isEmpty())
        return 0;
    const CUnit* entry = pictures.FindByName(name);
    if (!entry)
        return 0;
    const QString picture = PicturePath(context.backgroundsFolder, *entry);
    if (picture.isEmpty() || !QFileInfo::exists(picture))
        return 0;
    const QImage image = LoadPicture(sourcePath);
    if (image.isNull()) {
        WriteOutputLine(ui().strOutReplaceFailed);
        return 0;
    }
    if (IsTooSmallBackground(image.size(), context)) {
        WriteOutputLine(uiFormat(ui().strOutSTooSmallReplaceFailed, qUtf8Printable(entry->name)));
        return 0;
    }
    // Stretched, unlike ImportBackgroundAs, which scales smoothly over black.
    const QImage stored = HasScreenSize(image, context) ? image : StretchedToScreen(image, context);
    if (!SaveBmpFile(stored, picture)) {
        WriteOutputLine(ui().strOutReplaceFailed);
        return 0;
    }
    WriteOutputLine(ui().strOutReplaceSucceed);
    RemoveIfExists(CompiledPath(kBackgrounds.keyFormat, entry->id, context));
    return 1;
}

int CImagesTable::SetPictureId(const Kind& kind, quint32 oldId, quint32 newId, const ResourceContext& context)
{
    // The table renames the entry and its file in the kind's folder. The new id must already be
    // reserved by the caller, since only the old one is released here.
    if (!(pictures.*kind.renumber)(oldId, newId, context.*kind.folder))
        return 0;
    pictureIds.ReleaseId(oldId);
    RemoveIfExists(CompiledPath(kind.keyFormat, oldId, context));
    return 1;
}

int CImagesTable::SetIconId(quint32 oldId, quint32 newId, const ResourceContext& context)
{
    return SetPictureId(kIcons, oldId, newId, context);
}

int CImagesTable::SetBackgroundId(quint32 oldId, quint32 newId, const ResourceContext& context)
{
    return SetPictureId(kBackgrounds, oldId, newId, context);
}

std::vector<BuildTask> CImagesTable::CompileTasks(const Kind& kind, const ResourceContext& context) const
{
    std::vector<BuildTask> tasks;
    for (const auto& entry : pictures.Entries()) {
        const QString fileName = entry->fileName + kBmpSuffix;
        // Only entries whose file base name starts with the kind's prefix become tasks.
        if (!fileName.startsWith(kind.prefix))
            continue;
        const QString source = PicturePath(context.*kind.folder, *entry);
        if (source.isEmpty()) {
            const QString line = ui().strCheckInvalidFileName + entry->fileName;
            // Counted as one failure, like a picture that is not converted.
            tasks.push_back([line] { return TaskOutcome{{line}, 1, {}}; });
            continue;
        }
        // The first kKeyLength characters give the key, so "DP0003-sky" targets "DP0003.bin" in
        // the output folder.
        const QString target = PathInFolder(
            context.outputFolder, entry->fileName.left(CTable::kKeyLength) + kBinSuffix);
        // Everything is captured by value, so the task reads nothing from the table when it runs.
        // Whether the source exists is checked only when the task runs.
        tasks.push_back([convert = kind.convert, source, target, fileName, context] {
            // A picture the table names but the folder lacks leaves the module without it.
            if (!QFileInfo::exists(source))
                return TaskOutcome{{uiFormat(ui().strCheckPictureFileNotCompiledS, qUtf8Printable(fileName))}, 1, {}};
            if (convert(source, target, context))
                return TaskOutcome{{CompiledLine(fileName)}, 0, {}};
            return TaskOutcome{{uiFormat(ui().strCheckSConversionFailed, qUtf8Printable(fileName))}, 1, {}};
        });
    }
    return tasks;
}

std::vector<BuildTask> CImagesTable::IconTasks(const ResourceContext& context)
{
    // Set back here because the build that runs these tasks counts its generated icons again.
    generatedIconCount = 0;
    return CompileTasks(kIcons, context);
}

std::vector<BuildTask> CImagesTable::BackgroundTasks(const ResourceContext& context) const
{
    return CompileTasks(kBackgrounds, context);
}

QStringList CImagesTable::MissingFiles(const Kind& kind, const ResourceContext& context) const
{
    QStringList missing;
    for (const auto& entry : pictures.Entries()) {
        if (!entry->fileName.startsWith(kind.prefix))
            continue;
        const QString path = PicturePath(context.*kind.folder, *entry);
        // Entries with an unusable name are skipped; the compile task reports them instead.
        if (!path.isEmpty() && !QFileInfo::exists(path))
            missing << entry->fileName + kBmpSuffix;
    }
    return missing;
}

QStringList CImagesTable::MissingIconFiles(const ResourceContext& context) const
{
    return MissingFiles(kIcons, context);
}

QStringList CImagesTable::MissingBackgroundFiles(const ResourceContext& context) const
{
    return MissingFiles(kBackgrounds, context);
}

int CImagesTable::CompileIcons(const ResourceContext& context, int workers)
{
    // RunTasksInOrder adds up each task's failure count; that sum is the number of pictures not
    // converted.
    return RunTasksInOrder(IconTasks(context), workers);
}

int CImagesTable::CompileBackgrounds(const ResourceContext& context, int workers)
{
    return RunTasksInOrder(BackgroundTasks(context), workers);
}

void CImagesTable::Reset()
{
    pictureIds.Reset();
    pictures.Clear();
    generatedIconCount = 0;
}

void CImagesTable::Serialize(CArchive& ar)
{
    // The id counter and the table are written and read in this order, so both directions of the
    // archive must keep it.
    pictureIds.Serialize(ar);
    pictures.Serialize(ar);
}
