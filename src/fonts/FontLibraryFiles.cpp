/*
 * Serves the font library dialogs: the font files a slot can choose from, the naming and copying
 * of imported fonts, and the listing and deleting of library fonts. Each function works only on
 * the folders and names it is given and keeps no state between calls. Names go through
 * ParseFontFileName, so a font is listed, imported or deleted only when its name carries its
 * category word and cell size.
 */
#include "fonts/FontLibraryFiles.h"

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "fonts/FontFiles.h"
#include "platform/AtomicFile.h"
#include "platform/PathComponent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace FontLibraryFiles {

namespace {

const QString kExtension = QStringLiteral(".bin");

bool SameFolder(const QString& a, const QString& b)
{
    // Compares cleaned absolute paths, so "Font" and "Font/", or a relative and an absolute path
    // to the same folder, count as one.
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

} // namespace

QStringList ChoiceList(int category, int cellWidth, int cellHeight, const QStringList& libraryFolders,
                       const QString& projectFontFolder)
{
    // A zero size would make EnumFontFiles accept any size, so an unsized slot gets no choices
    // instead.
    if (cellWidth == 0 || cellHeight == 0)
        return {};
    QStringList names;
    for (const QString& folder : libraryFolders) {
        QStringList found;
        EnumFontFiles(folder, found, category, cellWidth, cellHeight);
        // A folder that does not exist adds nothing, since found stays empty.
        names << found;
    }
    QStringList project;
    EnumFontFiles(projectFontFolder, project, category, cellWidth, cellHeight);
    names << project;
    // A name found in several folders appears once. removeDuplicates is case-sensitive, so names
    // that differ only in case both stay; the list is then sorted ignoring case.
    names.removeDuplicates();
    names.sort(Qt::CaseInsensitive);
    return names;
}

const std::vector<ImportType>& ImportTypes()
{
    // Each type's sizes are the import choices as "<width>x<height>" text, which ImportCellSize
    // parses.
    static const std::vector<ImportType> types{
        {QStringLiteral("ASCII"), QStringLiteral("ASCII"), kFontCategoryAscii,
         {QStringLiteral("8x16"), QStringLiteral("12x24"), QStringLiteral("16x24"), QStringLiteral("14x28"),
          QStringLiteral("16x32"), QStringLiteral("24x48")},
         2},
        {QStringLiteral("GB2312"), QStringLiteral("GB2312"), kFontCategoryGb2312,
         {QStringLiteral("16x16"), QStringLiteral("24x24"), QStringLiteral("32x32"), QStringLiteral("48x48")},
         1},
        {QStringLiteral("GBK"), QStringLiteral("GBK"), kFontCategoryGbk,
         {QStringLiteral("16x16"), QStringLiteral("24x24"), QStringLiteral("28x28"), QStringLiteral("32x32"),
          QStringLiteral("48x48")},
         1},
        {QStringLiteral("Number"), QStringLiteral("NUM"), kFontCategoryNumber,
         {QStringLiteral("24x32"), QStringLiteral("32x48"), QStringLiteral("40x64"), QStringLiteral("48x80"),
          QStringLiteral("72x120"), QStringLiteral("96x160"), QStringLiteral("120x200")},
         0},
    };
    return types;
}

CellSize ImportCellSize(int typeIndex, int sizeIndex)
{
    const auto& types = ImportTypes();
    if (typeIndex < 0 || typeIndex >= int(types.size()) || sizeIndex < 0
        || sizeIndex >= int(types[std::size_t(typeIndex)].sizes.size()))
        return {};
    // "14x28" splits into 14 and 28; a missing part reads as 0.
    const QStringList parts = types[std::size_t(typeIndex)].sizes[sizeIndex].split(QLatin1Char('x'));
    return {parts.value(0).toInt(), parts.value(1).toInt()};
}

QString ImportFileName(int typeIndex, int sizeIndex, const QString& displayName)
{
    const CellSize size = ImportCellSize(typeIndex, sizeIndex);
    // Zero height means the indexes were out of range, so no name is made.
    if (size.height == 0)
        return {};
    // Height comes first: the ASCII type with size 12x24 and name SONG gives "24_ASCII_SONG
    // (12x24).bin".
    return QStringLiteral("%1_%2_%3 (%4x%5)")
               .arg(QString::number(size.height), ImportTypes()[std::size_t(typeIndex)].word, displayName,
                    QString::number(size.width), QString::number(size.height))
           + kExtension;
}

bool IsImportDisplayName(int typeIndex, int sizeIndex, const QString& displayName)
{
    if (!IsPlainFontFileName(displayName) || displayName.contains(QLatin1Char('(')))
        return false;
    const QString fileName = ImportFileName(typeIndex, sizeIndex, displayName);
    if (fileName.isEmpty() || !IsPlainFontFileName(fileName))
        return false;
    const CellSize size = ImportCellSize(typeIndex, sizeIndex);
    int category = kFontCategoryNone;
    // The built name must parse back to the type's category at its size. A GB2312 display name
    // holding "_ASCII_" fails, because "_ASCII_" is tried first and gives the ASCII category.
    return ParseFontFileName(fileName, category, size.width, size.height)
           && category == ImportTypes()[std::size_t(typeIndex)].category;
}

bool ExistsInFolders(const QString& fileName, const QStringList& folders)
{
    return std::any_of(folders.begin(), folders.end(), [&fileName](const QString& folder) {
        return !folder.isEmpty() && QFileInfo::exists(QDir(folder).filePath(fileName));
    });
}

ImportResult ImportFile(const QString& sourcePath, const QString& fileName, const QString& targetFolder,
                        const QStringList& libraryFolders, QString* error)
{
    if (fileName.isEmpty() || !IsPlainFontFileName(fileName) || !QFileInfo(sourcePath).isFile())
        return ImportResult::kFailed;
    // A name found in a library folder or the target counts as existing; nothing is copied or
    // overwritten.
    if (ExistsInFolders(fileName, libraryFolders) || ExistsInFolders(fileName, {targetFolder}))
        return ImportResult::kExists;
    // A folder that cannot be made fails the copy, which says why; a copy that cannot be written
    // whole leaves no file.
    QDir().mkpath(targetFolder);
    return CopyFileAtomically(sourcePath, QDir(targetFolder).filePath(fileName), error) ? ImportResult::kImported
                                                                                       : ImportResult::kFailed;
}

bool LibraryFontOf(const QString& fileName, const QString& folder, LibraryFont& font)
{
    int category = kFontCategoryNone;
    if (!ParseFontFileName(fileName, category, 0, 0))
        return false;
    font.fileName = fileName;
    // ParseFontFileName required a ".bin" ending in any case, so dropping four characters leaves
    // the font name.
    font.fontName = fileName.chopped(kExtension.size());
    // The trailing slash lets callers join folder and file name directly, as DeleteUserFonts does.
    font.folder = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return true;
}

std::vector<LibraryFont> LibraryFonts(const QStringList& folders)
{
    std::vector<LibraryFont> fonts;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        if (folder.isEmpty() || !dir.exists())
            continue;
        // Hidden and system files are listed too, and a name found in two folders gives two
        // entries.
        for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted)) {
            LibraryFont font;
            if (LibraryFontOf(file.fileName(), folder, font))
                fonts.push_back(font);
        }
    }
    return fonts;
}

int DeleteUserFonts(const std::vector<LibraryFont>& fonts, const QString& userFolder)
{
    int deleted = 0;
    for (const LibraryFont& font : fonts) {
        const QString path = font.folder + font.fileName;
        // Fonts outside the user folder ship with the program; they are reported and never
        // deleted.
        if (!SameFolder(font.folder, userFolder)) {
            WriteOutputLine(uiFormat(ui().strCheckShippedFontNotDeleted, qUtf8Printable(font.fileName)));
            continue;
        }
        // A file that is already gone is neither counted nor reported.
        if (!QFileInfo::exists(path))
            continue;
        if (QFile::remove(path))
            ++deleted;
        else
            WriteOutputLine(uiFormat(ui().strCheckFontFileNotDeleted, qUtf8Printable(font.fileName)));
    }
    return deleted;
}

} // namespace FontLibraryFiles
