// Font file names and the font files of a folder.
#include "FontFolderFixture.h"

TEST(FontFiles, ParseFontFileName)
{
    // Each case gives the wanted size (0 means any), whether the name must parse, and the category
    // it must yield, which is 0 on failure.
    struct Case {
        const char* name;
        int wantedWidth, wantedHeight;
        bool ok;
        int category;
    };
    // A size is checked only when both wanted values are nonzero. The extension may be upper case,
    // but the size must be in parentheses with a lower-case x, after the category word, and the
    // name must begin with a number above zero. GB2312 gives 512, ASCII 256, GBK 768 and NUM 1024.
    const Case cases[] = {
        {"24_GB2312_SONG (24x24).bin", 0, 0, true, 512},
        {"24_GB2312_SONG (24x24).BIN", 24, 24, true, 512},
        {"24_GB2312_SONG (16x16).bin", 24, 24, false, 0},
        {"24_GB2312_SONG (16x16).bin", 0, 0, true, 512},
        {"24_GB2312_SONG (16x16).bin", 16, 0, true, 512}, // a size is wanted only as a pair
        {"24_ASCII_USA_CP437 (12x24).bin", 12, 24, true, 256},
        {"24_GBK_X_ASCII_ (24x24).bin", 0, 0, true, 256}, // "_ASCII_" is tried first
        {"24_GBK_HEI (24x24).bin", 0, 0, true, 768},
        {"32_NUM_Sans (24x32).bin", 24, 32, true, 1024},
        {"0_GB2312_SONG (24x24).bin", 0, 0, false, 0},
        {"_GB2312_SONG (24x24).bin", 0, 0, false, 0},
        {"24_GB2312_SONG (24X24).bin", 0, 0, false, 0},
        {"24_GB2312_SONG 24x24.bin", 0, 0, false, 0},
        {"24_GB2312_SONG )24x24(.bin", 0, 0, false, 0},
        {"24_SONG (24x24).bin", 0, 0, false, 0},
        {"24_GB2312_SONG (x24).bin", 0, 0, false, 0},
        {"24_GB2312_SONG (24x0).bin", 0, 0, false, 0},
        {"24_GB2312_SONG (24x24).bi", 0, 0, false, 0},
        {"24_GB2312_SONG (24x24)", 0, 0, false, 0},
        {"24x_GB2312_SONG (24x24).bin", 0, 0, true, 512},
        {"(24x24)_GB2312_.bin", 0, 0, false, 0}, // the size must follow the category word
        {".bin", 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        // Starts at -1, so the expectation also shows that a failed parse writes 0 rather than
        // leaving the value alone.
        int category = -1;
        EXPECT_EQ(ParseFontFileName(QString::fromUtf8(c.name), category, c.wantedWidth, c.wantedHeight), c.ok) << c.name;
        EXPECT_EQ(category, c.category) << c.name;
    }
}

class FontFilesTest : public FontFolderTest {};

TEST_F(FontFilesTest, EnumFontFilesListsMatchingNamesWithoutExtension)
{
    // Of these, only A and B are GB2312 at 24x24, and B's upper-case extension counts. C differs
    // in size, D is GBK and notes.txt has no .bin.
    for (const char* name : {"24_GB2312_A (24x24).bin", "24_GB2312_B (24x24).BIN", "16_GB2312_C (16x16).bin",
                             "24_GBK_D (24x24).bin", "notes.txt"})
        WriteFile(userFonts, QString::fromUtf8(name), "x");
    // A folder with a font file's name, which the listing must skip.
    ASSERT_TRUE(QDir().mkpath(userFonts + QStringLiteral("24_GB2312_E (24x24).bin")));

    // The list starts non-empty; exactly two names after the call show that earlier entries are
    // dropped.
    QStringList names{QStringLiteral("old")};
    EXPECT_EQ(EnumFontFiles(userFonts, names, 512, 24, 24), 2);
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("24_GB2312_A (24x24)"), QStringLiteral("24_GB2312_B (24x24)")}));
    // Without a wanted size, C joins A and B.
    EXPECT_EQ(EnumFontFiles(userFonts, names, 512, 0, 0), 3);

    names = QStringList{QStringLiteral("kept")};
    // A missing folder returns 0 and leaves the list as it was.
    EXPECT_EQ(EnumFontFiles(root + QStringLiteral("missing/"), names, 512, 0, 0), 0);
    EXPECT_EQ(names, QStringList{QStringLiteral("kept")});
}

TEST_F(FontFilesTest, ReadWholeFile)
{
    WriteFile(userFonts, QStringLiteral("a.bin"), QByteArray("\x01\x02\x03", 3));
    const FontBytes bytes = ReadWholeFile(userFonts + QStringLiteral("a.bin"));
    // FontBytes tests false when reading fails, for a missing path and for a folder alike.
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FALSE(ReadWholeFile(userFonts + QStringLiteral("missing.bin")));
    EXPECT_FALSE(ReadWholeFile(userFonts)); // a folder
}

TEST(FontFiles, PlainFileNames)
{
    // Dots inside a name are allowed as long as no two stand together.
    for (const char* name : {"24_GB2312_SONG (24x24).bin", "a.b.bin", "x"})
        EXPECT_TRUE(IsPlainFontFileName(QString::fromUtf8(name))) << name;
    // Rejected: an empty name, the dot names, a separator of either kind, and any "..".
    for (const char* name : {"", ".", "..", "../a.bin", "a/b.bin", "a\\b.bin", "/etc/passwd", "a..bin"})
        EXPECT_FALSE(IsPlainFontFileName(QString::fromUtf8(name))) << name;
    // A NUL inside the name also rejects it.
    EXPECT_FALSE(IsPlainFontFileName(QStringLiteral("a") + QChar(0) + QStringLiteral("b")));
}
