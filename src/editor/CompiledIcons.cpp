/*
 * Makes the icon files that a build generates instead of copying. MakePressIcon cuts the element's
 * rectangle out of a screen-sized picture and writes it as a new icon. BakeIconOnBackground and
 * BakeIconRangeOnBackground take existing icons and, through WriteBakedIcon, replace their
 * key-coloured pixels with the page background or the page colour. Each of the three calls
 * project.EnterGeneratedIcons first and draws new ids from TakeGeneratedIconId, which keeps the
 * build's set of written ids in the project. An icon file is a 6-byte header followed by
 * little-endian 16-bit pixels, row by row.
 */
#include "editor/CompiledIcons.h"

#include <QFileInfo>

#include <set>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "pictures/Rgb565Image.h"
#include "platform/AtomicFile.h"
#include "platform/FileBytes.h"
#include "platform/PathComponent.h"
#include "project/NoReference.h"
#include "project/PageBuildProject.h"
#include "project/Table.h"

namespace {

// The header holds the width and height as big-endian 16-bit numbers, then a zero byte and a frame
// count.
constexpr int kIconHeaderSize = 6;
constexpr int kWordSize = 2;
constexpr quint8 kOneFrame = 1;
constexpr int kNoIcon = -1;
constexpr int kNoBakedRange = 0xFFFF;

// The module file of a picture: the output folder, the six-character key of its name and ".bin";
// empty when the key cannot be a file name.
QString ModulePictureFile(const PageBuildProject& project, const QString& name)
{
    // Only a key that is a single path component names a file. Anything else gives an empty path,
    // which callers treat as no picture.
    const QString key = name.left(CTable::kKeyLength);
    if (!IsSinglePathComponent(key))
        return {};
    return project.ModuleOutputFolder() + key + QStringLiteral(".bin");
}

QString IconFileOfId(const QString& folder, int id)
{
    return folder + CTable::KeyOf(CTable::kIconKeyFormat, quint32(id)) + QStringLiteral(".bin");
}

Rgb565File LoadIconPicture(const QString& path)
{
    return path.isEmpty() ? Rgb565File() : LoadRgb565Bin(path);
}

// Pixels are little-endian: bytes 0x34 then 0x12 at word 0 give 0x1234.
quint16 WordAt(const std::uint8_t* pixels, std::size_t index)
{
    return quint16(pixels[index * kWordSize] | (pixels[index * kWordSize + 1] << 8));
}

void SetWordAt(std::uint8_t* pixels, std::size_t index, quint16 word)
{
    pixels[index * kWordSize] = std::uint8_t(word & 0xFF);
    pixels[index * kWordSize + 1] = std::uint8_t(word >> 8);
}

// The header is written big-endian, so a width of 320 becomes the bytes 0x01 0x40. The pixel
// buffer must hold width times height words, which are copied unchanged.
bool WriteIconFile(const QString& path, int width, int height, const std::uint8_t* pixels)
{
    QByteArray bytes;
    const qsizetype pixelBytes = qsizetype(width) * height * kWordSize;
    bytes.reserve(kIconHeaderSize + pixelBytes);
    bytes.append(char(width >> 8)).append(char(width & 0xFF));
    bytes.append(char(height >> 8)).append(char(height & 0xFF));
    bytes.append('\0').append(char(kOneFrame));
    bytes.append(reinterpret_cast<const char*>(pixels), pixelBytes);
    return WriteRegenerableFile(path, bytes);
}

QRect ToQRect(const PixelRect& rect)
{
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

} // namespace

QString ElementTitle(const CPageElement& element)
{
    return GetElementKindName(element.kind) + QLatin1Char(' ') + QString::number(element.id);
}

// The count is taken before any check, so a refused id still uses up its number. Example: counter
// 120, offset 5000 and count 3 give 5123. With counter 9000, the same call gives 14003 and is
// refused.
int TakeGeneratedIconId(PageBuildProject& project, int offset, const QString& pageName,
                        const CPageElement& element)
{
    const int count = project.TakeGeneratedIconCount();
    std::set<int>& written = project.WrittenGeneratedIcons();
    if (count == 0)
        written.clear(); // the first generated icon of a build
    const int id = project.IconIdCounter() + offset + count;
    if (id > kMaxIconId) {
        WriteOutputLine(uiFormat(ui().strCheckIconIdTooLarge, qUtf8Printable(pageName),
                                 qUtf8Printable(ElementTitle(element)), id));
        return kNoIcon;
    }
    // Writing the same id twice in one build would overwrite an icon made earlier, so the second
    // one is refused.
    if (!written.insert(id).second) {
        WriteOutputLine(uiFormat(ui().strCheckIconIdWrittenTwice, qUtf8Printable(pageName),
                                 qUtf8Printable(ElementTitle(element)), id));
        return kNoIcon;
    }
    return id;
}

// Example: with rect.left 10 and rect.top 20, a key pixel at icon position (3, 4) takes the
// background pixel at (13, 24), which is word 24 times the background width plus 13.
int WriteBakedIcon(int newId, const Rgb565Image* background, const Rgb565File& icon, quint16 keyWord,
                   quint16 fillWord, const PixelRect& rect, const QString& outputFolder)
{
    const std::size_t pixelCount = std::size_t(icon.width) * icon.height;
    if (icon.IsNull() || icon.data.size() < kIconHeaderSize + pixelCount * kWordSize)
        return 0;
    // The copy keeps exactly the header and width times height words, and drops any bytes after
    // them.
    std::vector<std::uint8_t> file(icon.data.begin(), icon.data.begin() + kIconHeaderSize + pixelCount * kWordSize);
    std::uint8_t* pixels = file.data() + kIconHeaderSize;
    const bool withBackground = background && !background->IsNull();
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            const std::size_t index = std::size_t(y) * icon.width + x;
            if (WordAt(pixels, index) != keyWord)
                continue;
            if (!withBackground) {
                SetWordAt(pixels, index, fillWord);
                continue;
            }
            const qint64 bx = qint64(rect.left) + x, by = qint64(rect.top) + y;
            // Key pixels that fall outside the background keep the key word.
            if (bx >= 0 && by >= 0 && bx < background->width && by < background->height)
                SetWordAt(pixels, index,
                          WordAt(background->data.data(), std::size_t(by) * background->width + std::size_t(bx)));
        }
    }
    const QByteArray bytes(reinterpret_cast<const char*>(file.data()), qsizetype(file.size()));
    return WriteRegenerableFile(IconFileOfId(outputFolder, newId), bytes) ? 1 : 0;
}

// Returns the new icon id, or -1. A picture whose module file is missing gives -1 before any id is
// taken. A picture whose key starts with "DI" is looked up by name in the icon table instead of
// being cut.
int CPageElement::MakePressIcon(const QString& pictureName, PageBuildProject& project,
                                const QString& pageName) const
{
    project.EnterGeneratedIcons();
    const QString key = pictureName.left(CTable::kKeyLength);
    const QString moduleFile = ModulePictureFile(project, pictureName);
    if (moduleFile.isEmpty() || !QFileInfo(moduleFile).isFile())
        return kNoIcon;
    if (key.startsWith(QLatin1String("DI")))
        return project.IconIdByName(pictureName);

    // An icon already cut from the same picture at the same rectangle is reused, so identical
    // pressed looks share one file.
    const QRect rect = ToQRect(pageRect);
    for (const __Icon_Press_Info& made : project.PressedIcons())
        if (made.pictureKey == key && made.rect == rect && made.iconId != kNoIcon)
            return made.iconId;

    const int width = project.ScreenWidth(), height = project.ScreenHeight();
    const Rgb565Image screen = LoadRgb565Screen(moduleFile, width, height);
    if (screen.IsNull())
        return kNoIcon;
    const Rgb565Image region = CropRgb565Image(screen.data.data(), screen.data.size(), width, height,
                                               pageRect.left, pageRect.top, pageRect.right, pageRect.bottom);
    if (region.IsNull())
        return kNoIcon;
    const int id = TakeGeneratedIconId(project, 0, pageName, *this);
    if (id == kNoIcon
        || !WriteIconFile(IconFileOfId(project.ModuleOutputFolder(), id), region.width, region.height,
                          region.data.data()))
        return kNoIcon;
    project.PressedIcons().push_back({id, key, rect});
    return id;
}

// Only elements whose transparent member is -1 are baked. When there is an icon and a background
// file, a failure gives -1. Otherwise a failure falls back to the icon's own table id, so the
// element shows the unbaked icon.
int CPageElement::BakeIconOnBackground(const QString& iconName, const QString& backgroundFile,
                                       quint32 pageColor, PageBuildProject& project,
                                       const QString& pageName) const
{
    if (transparent != -1)
        return kNoIcon;
    project.EnterGeneratedIcons();
    // The key colour is the element's backColor, which DetectTransparentColor takes from a corner
    // of the picture.
    const quint16 keyWord = ColorToPixelWord(backColor);
    const QString outputFolder = project.ModuleOutputFolder();
    if (iconName != kNoReference && !backgroundFile.isEmpty()) {
        const Rgb565Image screen = LoadRgb565Screen(backgroundFile, project.ScreenWidth(), project.ScreenHeight());
        const Rgb565File icon = LoadIconPicture(ModulePictureFile(project, iconName));
        // The id is taken before the icon is checked, so a missing icon still uses up an id.
        const int id = TakeGeneratedIconId(project, kBakedIconIdOffset, pageName, *this);
        if (id == kNoIcon || icon.IsNull())
            return kNoIcon;
        // A background file cut short bakes onto the page colour instead.
        const quint16 fillWord = ColorToPixelWord(pageColor);
        return WriteBakedIcon(id, &screen, icon, keyWord, fillWord, pageRect, outputFolder) ? id : kNoIcon;
    }
    const int fallback = project.IconIdByName(iconName);
    const Rgb565File icon = LoadIconPicture(ModulePictureFile(project, iconName));
    const int id = TakeGeneratedIconId(project, kBakedIconIdOffset, pageName, *this);
    if (id == kNoIcon || icon.IsNull())
        return fallback;
    return WriteBakedIcon(id, nullptr, icon, keyWord, ColorToPixelWord(pageColor), pageRect, outputFolder)
        ? id
        : fallback;
}

// Bakes maxValue minus minValue plus one consecutive icons, starting at the element's icon id, and
// returns the first new id or 0xFFFF. Example: icon id 40 with minValue 0 and maxValue 9 turns
// sources 40 to 49 into ten new ids in a row. When maxValue is below minValue the loop never runs.
// outRect gets the page rectangle whatever the outcome.
int CPageElement::BakeIconRangeOnBackground(const QString& backgroundFile, quint32 pageColor,
                                            PixelRect* outRect, PageBuildProject& project,
                                            const QString& pageName) const
{
    if (outRect)
        *outRect = pageRect;
    const int firstId = project.IconIdByName(iconName);
    const bool withBackground = !backgroundFile.isEmpty();
    if (transparent != -1 || firstId < 0 || (!withBackground && iconName == kNoReference))
        return kNoBakedRange;

    project.EnterGeneratedIcons();
    const quint16 keyWord = ColorToPixelWord(backColor);
    const quint16 fillWord = ColorToPixelWord(pageColor);
    const QString outputFolder = project.ModuleOutputFolder();
    const Rgb565Image screen = withBackground
        ? LoadRgb565Screen(backgroundFile, project.ScreenWidth(), project.ScreenHeight())
        : Rgb565Image();
    // Icons above the largest id do not exist; the range never passes it.
    const qint64 lastId = std::min<qint64>(qint64(firstId) + (qint64(maxValue) - minValue), kMaxIconId);
    int result = kNoBakedRange;
    for (qint64 sourceId = firstId; sourceId <= lastId; ++sourceId) {
        // Every icon of the range takes an id, found or not, so that the copies keep the spacing
        // of the icons they copy.
        const int id = TakeGeneratedIconId(project, kBakedIconIdOffset, pageName, *this);
        if (id == kNoIcon)
            break; // every later id is larger still
        // The first new id is the result even when the first source file is missing.
        if (sourceId == firstId)
            result = id;
        const QString sourceFile = IconFileOfId(outputFolder, int(sourceId));
        // Sources are read by id from the generated files of the output folder. A missing one is
        // skipped but keeps its id, so the spacing holds.
        if (!QFileInfo(sourceFile).isFile())
            continue;
        const Rgb565File icon = LoadRgb565Bin(sourceFile);
        WriteBakedIcon(id, withBackground ? &screen : nullptr, icon, keyWord, fillWord, pageRect, outputFolder);
    }
    return result;
}
