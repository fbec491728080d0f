#pragma once
// The font files the font dialogs show and change: the files that fit a slot, the import of a
// font file under a name of its type and size, and the listing of the library folders with the
// deletion of the user's own files.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace FontLibraryFiles {

// The font names (without ".bin") of the files of the category and cell size: those of the
// library folders, then those of the project font folder that are not listed yet, sorted. A
// cell size of 0 gives none.
QStringList ChoiceList(int category, int cellWidth, int cellHeight, const QStringList& libraryFolders,
                       const QString& projectFontFolder);

// The import's types ("ASCII", "GB2312", "GBK", "Number") with their sizes.
struct ImportType {
    QString text;
    QString word; // in the file name
    int category;
    QStringList sizes; // "<width>x<height>"
    int initialSize;   // index selected at first
};
const std::vector<ImportType>& ImportTypes();

// The largest file an import takes, on its full size.
constexpr std::int64_t kImportSizeLimit = 10 * 1024 * 1024;
inline bool ImportSizeAllowed(std::int64_t size) { return size <= kImportSizeLimit; }

// The cell size a type's size entry names; 0 x 0 for no type or size.
struct CellSize {
    int width = 0;
    int height = 0;
};
CellSize ImportCellSize(int typeIndex, int sizeIndex);
// "%d_%s_%s (%dx%d).bin": cell height, type word, display name, cell width, cell height.
QString ImportFileName(int typeIndex, int sizeIndex, const QString& displayName);
// Whether the display name makes a file name that reads back as the type and size: a single
// path component without "(" or a category word.
bool IsImportDisplayName(int typeIndex, int sizeIndex, const QString& displayName);
// Whether a file of that name lies in any of the folders (a program file would shadow the user's).
bool ExistsInFolders(const QString& fileName, const QStringList& folders);

enum class ImportResult { kImported, kExists, kFailed };
// Copies the source file into the target folder (created when missing) under the file name,
// never over a file of that name in any of the library folders. A copy that cannot be written
// leaves no file and fails; `error` then says why.
ImportResult ImportFile(const QString& sourcePath, const QString& fileName, const QString& targetFolder,
                        const QStringList& libraryFolders, QString* error = nullptr);

// A row of the library listing.
struct LibraryFont {
    QString fileName;
    QString fontName; // the file name without its extension
    QString folder;   // where the file lies, ending in "/"
};
// The font files of the folders, in folder order (within a folder as the file system gives them).
std::vector<LibraryFont> LibraryFonts(const QStringList& folders);
// A library font row for a file name; false when the name is not a font file name.
bool LibraryFontOf(const QString& fileName, const QString& folder, LibraryFont& font);

// Deletes the fonts that lie in the user's folder. A font of another folder is left and reported,
// and a file that cannot be deleted is reported; the others are still deleted. Returns the count
// deleted.
int DeleteUserFonts(const std::vector<LibraryFont>& fonts, const QString& userFolder);

} // namespace FontLibraryFiles
