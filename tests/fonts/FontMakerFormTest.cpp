// The font maker's choices without its widgets: default sizes, limits, names and cell counts.
#include "FontFolderFixture.h"

#include "fonts/FontMakerForm.h"

#include <gtest/gtest.h>

namespace {

TEST(FontMakerForm, DefaultSizeFollowsTheCellHeight)
{
    // Each pair is a cell height and the point size the form should offer for it. Heights 12 and 0
    // both expect 8, so a short or zero cell height still gets a nonzero starting size.
    const std::pair<int, int> cases[] = {{16, 10}, {24, 18}, {28, 19}, {32, 20},  {48, 32},
                                         {64, 36}, {72, 50}, {128, 76}, {12, 8}, {0, 8}};
    for (const auto& [height, size] : cases)
        EXPECT_EQ(FontMakerForm::DefaultSize(height), size) << "cell height " << height;
}

TEST(FontMakerForm, SizeScaleAndShiftAreKeptInTheirLimits)
{
    // Sizes are pinned to the range 0 to 256: 300 drops to 256 and -3 rises to 0, while 5 passes
    // through unchanged.
    EXPECT_EQ(FontMakerForm::ClampSize(300), 256);
    EXPECT_EQ(FontMakerForm::ClampSize(-3), 0);
    EXPECT_EQ(FontMakerForm::ClampSize(5), 5);
    // A size of 5 must not rebuild the font but 8 must, so a change below that size keeps the
    // current font object.
    EXPECT_FALSE(FontMakerForm::RecreatesFont(5));
    EXPECT_TRUE(FontMakerForm::RecreatesFont(8));

    // Scale steps are pinned to -10..10, so 12 becomes 10 and -64 becomes -10.
    EXPECT_EQ(FontMakerForm::ClampScale(12), 10);
    EXPECT_EQ(FontMakerForm::ClampScale(-64), -10);
    // Ten steps down give 1 - 0.8 = 0.2, so each step moves the scale by 0.08.
    EXPECT_DOUBLE_EQ(FontMakerForm::ScaleOf(-10), 1.0 - 0.8);
    // The factor is 16.16 fixed point and truncated: 0.2 × 65536 = 13107.2 gives 13107, and a
    // scale of 1.0 gives exactly 65536.
    EXPECT_EQ(FontMakerForm::FactorOf(FontMakerForm::ScaleOf(-10)), 13107);
    EXPECT_EQ(FontMakerForm::FactorOf(FontMakerForm::ScaleOf(0)), 65536);

    // A shift is accepted up to 256 in either direction, and 257 is refused.
    EXPECT_TRUE(FontMakerForm::ShiftTaken(256));
    EXPECT_TRUE(FontMakerForm::ShiftTaken(-256));
    EXPECT_FALSE(FontMakerForm::ShiftTaken(257));
}

TEST(FontMakerForm, NameAndTotalFollowTheMode)
{
    CFontMaker maker;
    FontMakerForm ascii(FontMakerMode::kAscii, 12, 24);
    ascii.SetCodePageTicked(true);
    // With the code page ticked the table reaches code 255, so the file holds 256 cells. The
    // region and code page number go into the ASCII name, and the face name does not.
    ascii.ApplyCodeTables(maker, 18, QStringLiteral("France"), 1252);
    EXPECT_EQ(ascii.Total(), 256);
    EXPECT_EQ(ascii.OutputName(QStringLiteral("Arial")), QStringLiteral("24_ASCII_France_CP1252 (12x24)"));
    EXPECT_EQ(maker.settings.codeTable.lastCode, 255);
    // Unticked, the file holds the low half only and the name keeps the last code page.
    ascii.SetCodePageTicked(false);
    ascii.ApplyCodeTables(maker, 18, QStringLiteral("France"), 1252);
    EXPECT_EQ(ascii.Total(), 128);
    EXPECT_EQ(ascii.OutputName(QStringLiteral("Arial")), QStringLiteral("24_ASCII_France_CP1252 (12x24)"));
    EXPECT_EQ(maker.settings.codeTable.lastCode, 0x7F);

    // GB2312 mode counts 8178 cells (87 rows of 94) whatever the face, and its name carries the
    // face instead of a region.
    const FontMakerForm gb2312(FontMakerMode::kGb2312, 24, 24);
    EXPECT_EQ(gb2312.Total(), 8178);
    EXPECT_EQ(gb2312.OutputName(QStringLiteral("AR PL UMing CN")), QStringLiteral("24_GB2312_AR PL UMing CN (24x24)"));
    // In GB2312 mode a Traditional pick is kept, but a GBK pick falls back to plain GB2312.
    EXPECT_EQ(gb2312.FileMakerType(kMakerGb2312Traditional), kMakerGb2312Traditional);
    EXPECT_EQ(gb2312.FileMakerType(kMakerGbk), kMakerGb2312);

    const FontMakerForm gbk(FontMakerMode::kGbk, 16, 16);
    EXPECT_EQ(gbk.Total(), 23940);
    // The slash in the face name becomes an underscore, so the name cannot point into another
    // folder.
    EXPECT_EQ(gbk.OutputName(QStringLiteral("A/B")), QStringLiteral("16_GBK_A_B (16x16)"));
    // After a failed generation the list may offer another set; the file stays the mode's.
    EXPECT_EQ(gbk.FileMakerType(kMakerAscii), kMakerGbk);
    // ASCII mode writes an ASCII file even when the list shows GB2312.
    EXPECT_EQ(FontMakerForm(FontMakerMode::kAscii, 8, 16).FileMakerType(kMakerGb2312), kMakerAscii);
}

TEST(FontMakerForm, CharacterSetsByMode)
{
    // The helper keeps each entry's maker type in list order, so the checks below also pin the
    // order of the entries.
    auto types = [](FontMakerMode mode) {
        std::vector<int> list;
        for (const CharacterSetEntry& entry : FontMakerForm::CharacterSets(mode))
            list.push_back(entry.makerType);
        return list;
    };
    // GB2312 mode offers only the two GB2312 variants. GBK mode adds ASCII before them and GBK
    // last.
    EXPECT_EQ(types(FontMakerMode::kGb2312), (std::vector<int>{kMakerGb2312, kMakerGb2312Traditional}));
    EXPECT_EQ(types(FontMakerMode::kGbk),
              (std::vector<int>{kMakerAscii, kMakerGb2312, kMakerGb2312Traditional, kMakerGbk}));
    EXPECT_EQ(FontMakerForm::InitialMakerType(FontMakerMode::kGbk), kMakerGbk);
    EXPECT_EQ(FontMakerForm::InitialMakerType(FontMakerMode::kAscii), kMakerAscii);
    EXPECT_EQ(FontMakerForm::CharacterSets(FontMakerMode::kGb2312)[0].text, QStringLiteral("GB2312 (Simplified Chinese)"));
}

TEST(FontMakerForm, InitialFace)
{
    // The Song face is preferred for Chinese modes when it is installed. Otherwise the first
    // Chinese-capable face is used.
    const QStringList chinese{QStringLiteral("AR PL UMing CN")};
    const QStringList withSong{QStringLiteral("Arial"), QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN")};
    const QStringList noSong{QStringLiteral("AR PL UMing CN"), QStringLiteral("DejaVu Sans"), QStringLiteral("Times New Roman")};
    EXPECT_EQ(FontMakerForm::InitialFace(FontMakerMode::kGb2312, withSong, chinese), QStringLiteral("宋体"));
    EXPECT_EQ(FontMakerForm::InitialFace(FontMakerMode::kGb2312, noSong, chinese), QStringLiteral("AR PL UMing CN"));
    // ASCII mode ignores the Chinese list and picks Times New Roman when it is present, even
    // though it comes after other faces.
    EXPECT_EQ(FontMakerForm::InitialFace(FontMakerMode::kAscii, noSong, chinese), QStringLiteral("Times New Roman"));
    // Without a preferred face, the only installed face is taken.
    EXPECT_EQ(FontMakerForm::InitialFace(FontMakerMode::kAscii, {QStringLiteral("DejaVu Sans")}, {}),
              QStringLiteral("DejaVu Sans"));
    // With no faces at all the result is an empty string, which callers must handle.
    EXPECT_EQ(FontMakerForm::InitialFace(FontMakerMode::kAscii, {}, {}), QString());
}

} // namespace
