#pragma once
// Module font files as the font library finds them: their names, the folders they lie in, and
// their bytes, read whole and shared without copies by everyone who draws with them.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

// The whole content of a font file; never changed once read.
using FontBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// Font categories.
constexpr int kFontCategoryNone = 0;
constexpr int kFontCategoryAscii = 256;
constexpr int kFontCategorySystem = 257; // a built-in font with its own glyph table
constexpr int kFontCategoryGb2312 = 512;
constexpr int kFontCategoryGbk = 768;
constexpr int kFontCategoryNumber = 1024;

// Checks a font file name such as "24_GB2312_SONG (24x24).bin": a leading number above 0, an
// underscore, a category word ("_ASCII_", "_GB2312_", "_GBK_", "_NUM_", tried in that order),
// then "(<width>x<height>)" and ".bin" in any case. With a nonzero wanted size the cell size must
// equal it. Sets the category (0 on failure).
bool ParseFontFileName(const QString& name, int& category, int wantedWidth, int wantedHeight);

// Replaces the list with the names, without extension, of the font files in a folder that have
// the category and size; returns their count. A missing folder gives 0 and leaves the list.
int EnumFontFiles(const QString& folder, QStringList& names, int category, int width, int height);

// The file's whole content; none when it cannot be read.
FontBytes ReadWholeFile(const QString& path);

// Whether a file name read from a project file may name a file: a single path component
// (IsSinglePathComponent) that holds no ".." anywhere either.
bool IsPlainFontFileName(const QString& name);

namespace FontFolders {
// The read-only fonts that ship with the program: Folders::ProgramFolder() + "Font/".
QString ProgramFontFolder();
// The user's font library, where the font maker and font imports write:
// Folders::UserDataFolder() + "Font/".
QString UserFontFolder();
// The library's folders in search order: the program's, then the user's.
QStringList LibraryFolders();
// The path of a file of that name in the folder; a name that differs only in letter case is
// found too (projects copied from Windows). Empty when there is none.
QString FindInFolder(const QString& folder, const QString& fileName);
// The path of a font file in the library folders; empty when none holds it.
QString FindInLibrary(const QString& fileName);
} // namespace FontFolders
