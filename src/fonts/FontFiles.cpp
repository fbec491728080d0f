/*
 * Recognises font files by name, lists them by category and cell size, reads them whole, and finds
 * them in the program and user font folders. ParseFontFileName is the single rule for names. A
 * name needs a '.bin' ending in any case and a positive number before the first underscore. It
 * also needs a category word at or after that underscore, followed by a '(WxH)' cell size.
 * EnumFontFiles applies this rule to a folder, and FindInLibrary searches the program folder
 * before the user folder.
 */
#include "fonts/FontFiles.h"

#include "platform/Digits.h"
#include "platform/FileBytes.h"
#include "platform/Folders.h"
#include "platform/PathComponent.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The number formed by the leading decimal digits of a text (0 when it starts otherwise).
long long LeadingNumber(QStringView text)
{
    return LeadingDigits(text, 1LL << 40);
}

struct CategoryWord {
    const char16_t* word;
    int category;
};
constexpr CategoryWord kCategoryWords[] = {
    {u"_ASCII_", kFontCategoryAscii},
    {u"_GB2312_", kFontCategoryGb2312},
    {u"_GBK_", kFontCategoryGbk},
    {u"_NUM_", kFontCategoryNumber},
};

// The category word found from `from` on (tried in table order) and where it stands.
bool FindCategoryWord(const QString& name, qsizetype from, int& category, qsizetype& at)
{
    // The first word in table order that occurs anywhere from `from` wins, not the earliest one in
    // the name. "1_NUM_ASCII_(8x16).bin" holds both _NUM_ and _ASCII_, and it is taken as ASCII.
    for (const CategoryWord& entry : kCategoryWords) {
        at = name.indexOf(QString::fromUtf16(entry.word), from);
        if (at >= 0) {
            category = entry.category;
            return true;
        }
    }
    return false;
}

// "(<width>x<height>)" from `from` on.
bool ParseCellSize(const QString& name, qsizetype from, long long& width, long long& height)
{
    const qsizetype open = name.indexOf(u'(', from);
    const qsizetype close = name.indexOf(u')', from);
    // Both brackets are searched from `from`, so a ')' before the first '(' fails the parse.
    if (open < 0 || close < 0 || open > close)
        return false;
    const QStringView size = QStringView(name).mid(open + 1, close - open - 1);
    const qsizetype x = size.indexOf(u'x');
    // Rejects a size that has no 'x' or nothing before it.
    if (x < 1)
        return false;
    width = LeadingNumber(size.left(x));
    height = LeadingNumber(size.mid(x + 1));
    // "(8x16)" gives width 8 and height 16. A zero or missing number on either side fails.
    return width > 0 && height > 0;
}

} // namespace

bool ParseFontFileName(const QString& name, int& category, int wantedWidth, int wantedHeight)
{
    // The category is reset first, so every name that fails reports kFontCategoryNone.
    category = kFontCategoryNone;
    if (name.right(4).toUpper() != QLatin1String(".BIN"))
        return false;
    const qsizetype underscore = name.indexOf(u'_');
    // The category search starts at this underscore itself. In "3_ASCII_(8x16).BIN" the prefix
    // gives 3, _ASCII_ is found at index 1, and the cell is 8 by 16.
    if (underscore < 1 || LeadingNumber(QStringView(name).left(underscore)) <= 0)
        return false;
    int found = kFontCategoryNone;
    qsizetype wordAt = -1;
    if (!FindCategoryWord(name, underscore, found, wordAt))
        return false;
    long long width = 0, height = 0;
    if (!ParseCellSize(name, wordAt, width, height))
        return false;
    // The size is compared only when both wanted values are non-zero; a zero in either accepts
    // every size.
    if (wantedWidth != 0 && wantedHeight != 0 && (width != wantedWidth || height != wantedHeight))
        return false;
    category = found;
    return true;
}

int EnumFontFiles(const QString& folder, QStringList& names, int category, int width, int height)
{
    const QDir dir(folder);
    // An empty or missing folder returns 0 and leaves names as it was.
    if (folder.isEmpty() || !dir.exists())
        return 0;
    names.clear();
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted)) {
        int found = kFontCategoryNone;
        if (ParseFontFileName(file.fileName(), found, width, height) && found == category)
            names.append(file.fileName().chopped(4));
    }
    return int(names.size());
}

FontBytes ReadWholeFile(const QString& path)
{
    QByteArray bytes;
    // An empty path or a failed read gives a null pointer.
    if (path.isEmpty() || !ReadFileBytes(path, bytes))
        return nullptr;
    return std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
}

bool IsPlainFontFileName(const QString& name)
{
    return IsSinglePathComponent(name) && !name.contains(QLatin1String(".."));
}

namespace FontFolders {

QString ProgramFontFolder() { return Folders::ProgramFolder() + QStringLiteral("Font/"); }

QString UserFontFolder() { return Folders::UserDataFolder() + QStringLiteral("Font/"); }

QStringList LibraryFolders() { return {ProgramFontFolder(), UserFontFolder()}; }

QString FindInFolder(const QString& folderPath, const QString& fileName)
{
    if (folderPath.isEmpty() || !IsPlainFontFileName(fileName))
        return {};
    const QString folder = WithSlash(folderPath);
    // The exact name is tried first. Otherwise the first entry, in name order, that matches
    // ignoring case is taken.
    const QString exact = folder + fileName;
    if (QFileInfo(exact).isFile())
        return exact;
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return folder + entry;
    return {};
}

QString FindInLibrary(const QString& fileName)
{
    // LibraryFolders puts the program folder first, so a file there wins over a user file of the
    // same name.
    for (const QString& folder : LibraryFolders()) {
        const QString path = FindInFolder(folder, fileName);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

} // namespace FontFolders
