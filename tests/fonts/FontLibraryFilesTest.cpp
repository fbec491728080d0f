// The font files the font dialogs list, import and delete.
#include "FontFolderFixture.h"

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "fonts/FontLibraryFiles.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace FontLibraryFiles;

class FontLibraryFilesTest : public FontFolderTest {
protected:
    // Program folder first, then user folder: the order in which the tests expect folders to be
    // searched and listed.
    QStringList Library() const { return {programFonts, userFonts}; }
    // Writes a source file into a "pc" folder outside the library and returns its full path, the
    // kind of path an import is given.
    QString Source(const QString& name, const QByteArray& bytes = "font")
    {
        WriteFile(root + QStringLiteral("pc/"), name, bytes);
        return root + QStringLiteral("pc/") + name;
    }
};

TEST_F(FontLibraryFilesTest, ChoiceListHoldsTheFittingFilesOfBothFoldersOnce)
{
    WriteFile(userFonts, QStringLiteral("24_GB2312_SONG (24x24).bin"), "a");
    WriteFile(projectFonts, QStringLiteral("24_GB2312_KAI (24x24).bin"), "b");
    WriteFile(programFonts, QStringLiteral("24_GB2312_HEI (24x24).bin"), "c");
    WriteFile(projectFonts, QStringLiteral("24_GB2312_HEI (24x24).bin"), "c");
    WriteFile(userFonts, QStringLiteral("16_GB2312_SONG (16x16).bin"), "d");
    WriteFile(userFonts, QStringLiteral("24_GBK_SONG (24x24).bin"), "e");
    // Only the 24x24 GB2312 files of the library and project folders are listed, by name without
    // extension and sorted. HEI appears once although it lies in both the program and the project
    // folder; the 16x16 file and the GBK file drop out.
    EXPECT_EQ(ChoiceList(kFontCategoryGb2312, 24, 24, Library(), projectFonts),
              (QStringList{QStringLiteral("24_GB2312_HEI (24x24)"), QStringLiteral("24_GB2312_KAI (24x24)"),
                           QStringLiteral("24_GB2312_SONG (24x24)")}));
    // A width of 0 with a height of 24 lists nothing.
    EXPECT_TRUE(ChoiceList(kFontCategoryGb2312, 0, 24, Library(), projectFonts).isEmpty());
}

TEST_F(FontLibraryFilesTest, ImportNamesAndSizes)
{
    // The name is the cell height, the type's category word, the display name, then the chosen
    // size in parentheses and the extension.
    EXPECT_EQ(ImportFileName(3, 4, QStringLiteral("A")), QStringLiteral("120_NUM_A (72x120).bin"));
    EXPECT_EQ(ImportFileName(1, 1, QStringLiteral("SONG")), QStringLiteral("24_GB2312_SONG (24x24).bin"));
    EXPECT_EQ(ImportTypes()[1].sizes,
              (QStringList{QStringLiteral("16x16"), QStringLiteral("24x24"), QStringLiteral("32x32"), QStringLiteral("48x48")}));
    // initialSize indexes the type's size list, giving the size the import starts with.
    EXPECT_EQ(ImportTypes()[1].sizes[ImportTypes()[1].initialSize], QStringLiteral("24x24"));
    EXPECT_EQ(ImportTypes()[0].sizes[ImportTypes()[0].initialSize], QStringLiteral("16x24"));
    // An out-of-range type or size index gives a zero size and an empty name.
    EXPECT_EQ(ImportCellSize(-1, 0).height, 0);
    EXPECT_EQ(ImportCellSize(0, 9).height, 0);
    EXPECT_TRUE(ImportFileName(0, -1, QStringLiteral("A")).isEmpty());

    // Names that would not read back as the chosen type and size, or leave the folder.
    for (const char* name : {"../x", "a/b", "A (8x16)", "X_ASCII_Y", "..", "a\\b", ""})
        EXPECT_FALSE(IsImportDisplayName(1, 1, QString::fromUtf8(name))) << name;
    // A category word found before the type's own makes the file another type's.
    EXPECT_FALSE(IsImportDisplayName(3, 0, QStringLiteral("X_GBK_Y")));
    // For type 1 the same name still parses back as its own type.
    EXPECT_TRUE(IsImportDisplayName(1, 1, QStringLiteral("X_GBK_Y")));
    // Non-ASCII letters, spaces and digits are accepted.
    for (const char* name : {"SONG", "宋体", "My Font 2"})
        EXPECT_TRUE(IsImportDisplayName(1, 1, QString::fromUtf8(name))) << name;
}

TEST_F(FontLibraryFilesTest, ImportCopiesOnceAndNeverOverAProgramFile)
{
    const QString source = Source(QStringLiteral("song.bin"));
    const QString name = ImportFileName(3, 4, QStringLiteral("A"));
    // The first import copies the bytes; a second import with the same name reports kExists and
    // leaves the copy as it is.
    EXPECT_EQ(ImportFile(source, name, userFonts, Library()), ImportResult::kImported);
    EXPECT_EQ(ReadFile(userFonts + name), QByteArray("font"));
    EXPECT_EQ(ImportFile(source, name, userFonts, Library()), ImportResult::kExists);

    WriteFile(programFonts, QStringLiteral("24_GB2312_SONG (24x24).bin"), "shipped");
    // A name already shipped in the program folder counts as existing, and nothing is written to
    // the user folder under that name.
    EXPECT_EQ(ImportFile(source, QStringLiteral("24_GB2312_SONG (24x24).bin"), userFonts, Library()), ImportResult::kExists);
    EXPECT_FALSE(QFileInfo::exists(userFonts + QStringLiteral("24_GB2312_SONG (24x24).bin")));
    // A missing source reports kFailed.
    EXPECT_EQ(ImportFile(root + QStringLiteral("missing.bin"), name, userFonts, Library()), ImportResult::kFailed);
}

TEST_F(FontLibraryFilesTest, ACopyThatCannotBeWrittenFailsWithItsReasonAndLeavesNoFile)
{
    const QString source = Source(QStringLiteral("song.bin"), QByteArray(5000, 's'));
    const QString name = ImportFileName(1, 1, QStringLiteral("SONG"));
    QString error;
    {
        // The limit holds only inside this block, so the checks after it run without it.
        FileSizeLimit fullDisk(100);
        // The 5000-byte source is over the 100-byte limit, so the copy fails and error is given a
        // reason.
        EXPECT_EQ(ImportFile(source, name, userFonts, Library(), &error), ImportResult::kFailed);
    }
    EXPECT_FALSE(error.isEmpty());
    // Not even a hidden partial file is left in the user folder.
    EXPECT_EQ(QDir(userFonts).entryList(QDir::Files | QDir::Hidden), QStringList());

    // A file stands where the folder would be made.
    WriteFile(root, QStringLiteral("blocked"), "a file");
    error.clear();
    // The Font folder would have to be made below a file, so the import fails and gives a reason.
    EXPECT_EQ(ImportFile(source, name, root + QStringLiteral("blocked/Font/"), Library(), &error), ImportResult::kFailed);
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(FontLibraryFilesTest, SizeLimitIsOnTheFullSize)
{
    QFile file(root + QStringLiteral("big.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(kImportSizeLimit + 1)); // sparse
    file.close();
    // The size comes from QFileInfo as a 64-bit value, and one byte over the limit is refused.
    EXPECT_FALSE(ImportSizeAllowed(QFileInfo(file.fileName()).size()));
    // The limit itself is still allowed.
    EXPECT_TRUE(ImportSizeAllowed(kImportSizeLimit));
    // Above 4 GiB the low 32 bits alone would pass.
    EXPECT_FALSE(ImportSizeAllowed((std::int64_t(1) << 32) + 1));
}

TEST_F(FontLibraryFilesTest, ListingAndDeletion)
{
    WriteFile(programFonts, QStringLiteral("16_ASCII_SYS (8x16).bin"), "p");
    WriteFile(userFonts, QStringLiteral("24_GB2312_SONG (24x24).bin"), "u");
    // This name has no category word, so it is not listed as a library font.
    WriteFile(userFonts, QStringLiteral("24_SONG (24x24).bin"), "no category word");
    WriteFile(userFonts, QStringLiteral("32_GBK_HEI (32x32).bin"), "u2");
    std::vector<LibraryFont> fonts = LibraryFonts(Library());
    // Three of the four files are listed.
    ASSERT_EQ(fonts.size(), 3u);
    // The program folder is listed first, so its font leads the list.
    EXPECT_EQ(fonts[0].fileName, QStringLiteral("16_ASCII_SYS (8x16).bin"));
    EXPECT_EQ(fonts[0].folder, programFonts);
    auto song = std::find_if(fonts.begin(), fonts.end(), [](const LibraryFont& f) {
        return f.fileName == QStringLiteral("24_GB2312_SONG (24x24).bin");
    });
    ASSERT_NE(song, fonts.end());
    // fontName is the file name without ".bin".
    EXPECT_EQ(song->fontName, QStringLiteral("24_GB2312_SONG (24x24)"));

    // A file that cannot be deleted (a non-empty folder of that name) is reported; the rest go on.
    LibraryFont stuck{QStringLiteral("48_GBK_X (48x48).bin"), QStringLiteral("48_GBK_X (48x48)"), userFonts};
    ASSERT_TRUE(QDir().mkpath(userFonts + stuck.fileName + QStringLiteral("/inner")));
    // Put first, so its report comes before the shipped font's.
    fonts.insert(fonts.begin(), stuck);
    OutputCapture output;
    // Returns 2: the two user files are deleted, while the stuck entry fails and the program font
    // is refused, each reported on its own line in list order.
    EXPECT_EQ(DeleteUserFonts(fonts, userFonts), 2);
    EXPECT_TRUE(QFileInfo::exists(programFonts + QStringLiteral("16_ASCII_SYS (8x16).bin")));
    EXPECT_FALSE(QFileInfo::exists(userFonts + QStringLiteral("24_GB2312_SONG (24x24).bin")));
    EXPECT_FALSE(QFileInfo::exists(userFonts + QStringLiteral("32_GBK_HEI (32x32).bin")));
    EXPECT_EQ(output.Texts(),
              (QStringList{uiFormat(ui().strCheckFontFileNotDeleted, "48_GBK_X (48x48).bin"),
                           uiFormat(ui().strCheckShippedFontNotDeleted, "16_ASCII_SYS (8x16).bin")}));
}

} // namespace
