// The edits all element grids share: move and resize on the screen, ID changes against the
// kind's limit and the page's ids, the key function words, and the VP kind of a VP text.
#include "PaneFixture.h"

#include "editor/ElementTable.h"
#include "properties/EditRules.h"

namespace {

// Each test starts with a 100 x 40 Touch Key at (100, 50); Move edits it against an 800 x 480
// screen.
class EditRulesTest : public PaneFixture {
protected:
    // A Touch Key 100 x 40 at (100, 50).
    CPageElement* key = nullptr;
    void SetUp() override
    {
        PaneFixture::SetUp();
        key = AddElement(ElementKind::kTouchKey);
    }
    bool Move(GeometryEdit what, qint32 value)
    {
        // The value is passed unsigned, so -1 arrives as 4294967295 and is refused as too large
        // rather than as negative.
        return MoveResizeElement(key, what, quint32(value), host, 800, 480);
    }
};

TEST_F(EditRulesTest, MovesStayOnTheScreenAndNegativeValuesAreTooLarge)
{
    // Left 700 plus width 100 ends exactly on the right edge at 800, which is accepted.
    EXPECT_TRUE(Move(GeometryEdit::X, 700));
    EXPECT_EQ(key->pageRect, (PixelRect{700, 50, 800, 90}));
    EXPECT_TRUE(output.Texts().isEmpty());

    // 701 would end at 801; -1 becomes a huge unsigned value; both are refused and the left edge
    // stays 700.
    for (qint32 refused : {701, -1}) {
        EXPECT_FALSE(Move(GeometryEdit::X, refused));
        EXPECT_EQ(key->pageRect.left, 700);
    }
    EXPECT_EQ(output.Texts(), QStringList({"WARNING:Value is too large", "WARNING:Value is too large"}));

    // Top 440 plus height 40 ends exactly on the bottom edge at 480.
    EXPECT_TRUE(Move(GeometryEdit::Y, 440));
    EXPECT_EQ(key->pageRect, (PixelRect{700, 440, 800, 480}));
    EXPECT_FALSE(Move(GeometryEdit::Y, 441));
    EXPECT_GE(host.redraws, 4); // the old area is redrawn first, accepted or not
}

TEST_F(EditRulesTest, SizesBelowTenAreIgnoredSilentlyAndTheScreenEdgeBounds)
{
    // A width below 10 is refused without writing any message.
    EXPECT_FALSE(Move(GeometryEdit::Width, 9));
    EXPECT_EQ(key->pageRect.Width(), 100);
    EXPECT_TRUE(output.Texts().isEmpty());

    EXPECT_TRUE(Move(GeometryEdit::Width, 10));
    EXPECT_EQ(key->pageRect, (PixelRect{100, 50, 110, 90}));
    // Height 430 from top 50 reaches the bottom edge at 480.
    EXPECT_TRUE(Move(GeometryEdit::Height, 430));
    EXPECT_EQ(key->pageRect, (PixelRect{100, 50, 110, 480}));

    // Width 701 from left 100 ends at 801, and -5 arrives as a huge unsigned value; both are
    // refused with one warning each.
    EXPECT_FALSE(Move(GeometryEdit::Width, 701));
    EXPECT_FALSE(Move(GeometryEdit::Height, -5));
    EXPECT_EQ(output.Texts().size(), 2);
    EXPECT_EQ(key->pageRect, (PixelRect{100, 50, 110, 480}));
}

TEST_F(EditRulesTest, ResizeAppliesTheZoomedRectangleToTheWindow)
{
    host.zoom = 2.0f;
    EXPECT_TRUE(Move(GeometryEdit::Width, 50));
    // At zoom 2 the page rectangle (100, 50, 150, 90) is doubled to (200, 100, 300, 180) for the
    // window.
    EXPECT_EQ(key->screenRect, (PixelRect{200, 100, 300, 180}));
    EXPECT_EQ(key->pageRect, (PixelRect{100, 50, 150, 90}));
}

TEST_F(EditRulesTest, IdChangesAgainstTheLimitAndThePageIds)
{
    const int limit = limits.ForKind(ElementKind::kTouchKey);
    PropItem* idRow = Row(PaneGrid::kTouchKey, 0, 1);
    CPageElement* other = AddElement(ElementKind::kTouchKey);
    ASSERT_EQ(other->id, 1);

    idRow->setInt(limit);
    EXPECT_EQ(ChangeElementId(idRow, key, limit, page.elements, limits, host), IdChange::OutOfRange);
    EXPECT_EQ(idRow->integer(), 0);
    // The warning gives the range 0 to limit - 1.
    EXPECT_EQ(output.Texts().last(), QString::asprintf("WARNING:ID range( 0 - %d )", limit - 1));

    EXPECT_EQ(ChangeElementId(idRow, key, 1, page.elements, limits, host), IdChange::InUse);
    EXPECT_EQ(output.Texts().last(), "ERROR:Setting failed! ID 1 has been existed.");
    EXPECT_EQ(key->id, 0);

    // The highest id in range is accepted, and the label is rebuilt from the kind name and the new
    // id.
    EXPECT_EQ(ChangeElementId(idRow, key, limit - 1, page.elements, limits, host), IdChange::Changed);
    EXPECT_EQ(key->id, limit - 1);
    EXPECT_EQ(key->label, QString("Touch Key %1").arg(limit - 1));
    // The accepted change writes no message, so only the two earlier ones are there.
    EXPECT_EQ(output.Texts().size(), 2);

    // The old id is free again; the new one is taken.
    EXPECT_EQ(ChangeElementId(idRow, other, 0, page.elements, limits, host), IdChange::Changed);
    EXPECT_EQ(ChangeElementId(idRow, other, limit - 1, page.elements, limits, host), IdChange::InUse);
}

TEST_F(EditRulesTest, IdRangeMessageInChinese)
{
    LanguageScope chinese(kLanguageChinese);
    PropItem* idRow = Row(PaneGrid::kTouchKey, 0, 1);
    const int limit = limits.ForKind(ElementKind::kTouchKey);
    ChangeElementId(idRow, key, -1, page.elements, limits, host);
    // The Chinese range message has its own format, with no spaces around the numbers.
    EXPECT_EQ(output.Texts().last(), QString::asprintf("错误:ID范围(0-%d)", limit - 1));
}

TEST_F(EditRulesTest, ProgressBarsUseTheirOwnLimitAndDrawPadsRefuseDuplicates)
{
    // Even with this slot set to 100, ForKind gives 32 for a progress bar.
    limits.slots[kLimitBitmap] = 100;
    CPageElement* bar = AddElement(ElementKind::kProgressBar);
    PropItem* idRow = Row(PaneGrid::kProgressBar, 0, 1);
    EXPECT_EQ(limits.ForKind(ElementKind::kProgressBar), 32);
    EXPECT_EQ(ChangeElementId(idRow, bar, 32, page.elements, limits, host), IdChange::OutOfRange);
    EXPECT_EQ(output.Texts().last(), "WARNING:ID range( 0 - 31 )");
    EXPECT_EQ(ChangeElementId(idRow, bar, 31, page.elements, limits, host), IdChange::Changed);

    CPageElement* pad = AddElement(ElementKind::kDrawPad);
    CPageElement* pad2 = AddElement(ElementKind::kDrawPad);
    PropItem* padRow = Row(PaneGrid::kDrawPad, 0, 1);
    EXPECT_EQ(ChangeElementId(padRow, pad2, pad->id, page.elements, limits, host), IdChange::InUse);
    // After the refused duplicate the row shows the pad's own id again.
    EXPECT_EQ(padRow->integer(), pad2->id);
    EXPECT_EQ(ChangeElementId(padRow, pad2, 8, page.elements, limits, host), IdChange::OutOfRange);
}

TEST(CallTexts, AllWordsRoundTripInBothLanguages)
{
    // The table holds 46 call words, None first and Enter last.
    ASSERT_EQ(CallWordCount(), 46);
    EXPECT_EQ(CallWord(0), "None");
    EXPECT_EQ(CallWord(1), "PIP Menu");
    EXPECT_EQ(CallWord(45), "Enter");
    for (int language : {kLanguageEnglish, kLanguageChinese}) {
        LanguageScope scope(language);
        for (int i = 0; i < CallWordCount(); ++i) {
            // Each word is shown in the language and read back; the read-back must give the same
            // English word.
            const QString shown = LocalizeCallText(CallWord(i));
            EXPECT_EQ(CanonicalizeCallText(shown), CallWord(i)) << language << " " << i;
        }
        // An unknown word reads back as None, and an empty or unknown text is shown as the
        // language's None.
        EXPECT_EQ(CanonicalizeCallText(QStringLiteral("Project Selector")), "None");
        EXPECT_EQ(LocalizeCallText(QString()), ui().strPropNone);
        EXPECT_EQ(LocalizeCallText(QStringLiteral("PIP Area")), ui().strPropNone);
    }
    LanguageScope chinese(kLanguageChinese);
    EXPECT_EQ(LocalizeCallText(QStringLiteral("None")), "无");
    EXPECT_EQ(CanonicalizeCallText(QStringLiteral("光标左移")), "Move Cursor Left");
    EXPECT_EQ(CanonicalizeCallText(QStringLiteral("Move Cursor Left")), "None"); // compared in the current language
}

TEST(VpTypeCode, ByTheFirstFourCharacters)
{
    struct Case { const char* text; int code; };
    // The code follows the leading characters: 0x08 gives 16, 0x00 and 0x01 give 128, 0x02 gives
    // 32, 0x03 gives 64; 0x04, 0x06, None, an empty text and an upper-case X give 0.
    for (const Case& c : {Case{"0x080010", 16}, Case{"0x080010_Speed", 16}, Case{"0x000080", 128},
                          Case{"0x01DF80", 128}, Case{"0x020000", 32}, Case{"0x02FFE0_Timer0", 32},
                          Case{"0x030000", 64}, Case{"0x040000_(8x8)", 0}, Case{"0x060000", 0},
                          Case{"None", 0}, Case{"", 0}, Case{"0X0800", 0}}) {
        EXPECT_EQ(VPTextToTypeCode(QString::fromUtf8(c.text)), c.code) << c.text;
    }
}

} // namespace
