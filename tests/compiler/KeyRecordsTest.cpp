/*
 * Checks the byte records the page compiler writes for Touch Keys, Virtual Keys and their pop-up
 * pairs, and the picture files it generates for pressed looks. Each test builds a page in the
 * fixture's project, compiles it with CFWBin::CompilePage, and reads records back with ListRecord
 * by list number or counts them with Count. The fixture's temporary folder is the module folder,
 * so generated pictures can be read back from disk. Pop-up numbering and generated picture ids
 * depend on what the same CFWBin and project have already compiled, so the order of CompilePage
 * calls matters.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "CompilerFixture.h"
#include "common/OutputLog.h"
#include "compiler/KeyRecords.h"
#include "editor/ElementKind.h"
#include "support/Bytes.h"
#include "support/Files.h"

namespace {

using namespace ElementKind;

// List numbers as ListRecord takes them; the Count calls below pass the same numbers plus 2.
constexpr int kTouchKeyList = 0;
constexpr int kPipNumberTitleList = 7;
constexpr int kPipRtcTitleList = 8;
constexpr int kStaticIconList = 11;
constexpr int kPopupWindowList = 20;
constexpr int kPipKeyboardTitleList = 21;
constexpr int kVirtualKeyList = 22;

// Gives the text's bytes without a terminating zero, so ExpectedRecord.At writes only the
// characters and the rest of the field keeps its zero bytes.
QByteArray Latin1(const char* text)
{
    return QByteArray(text);
}

// A project whose output folder is a temporary folder holding a 16 x 8 background "DP0001".
class KeyRecords : public ::testing::Test {
protected:
    // DP0001.bin holds 16 x 8 pixels of two bytes each, all 0x11, matching the screen size set
    // here. PG0002 resolves to page 2 and "Font A" to 0x105, values that show up in the records
    // below.
    KeyRecords()
    {
        project.screenWidth = 16;
        project.screenHeight = 8;
        project.moduleFolder = dir.path() + QLatin1Char('/');
        project.pageIds.insert(QStringLiteral("PG0002"), 2);
        project.fonts.insert(QStringLiteral("Font A"), 0x105);
        WriteFile(dir.filePath(QStringLiteral("DP0001.bin")), QByteArray(16 * 8 * 2, '\x11'));
    }

    // A key of the kind with its pop-up pair on the page.
    static CPageElement* AddKeyWithPopup(CWorkArea& page, int kind, int id, const char* function)
    {
        // The title rectangle 1,2 to 41,22 appears in title records as x 1, y 2, width 40, height
        // 20. The window rectangle 5,6 to 105,56 appears as 5, 6 and a size of 100 x 50.
        CPageElement* key = AddElement(page, kind, id);
        key->touchFunction = QString::fromLatin1(function);
        key->hasPopup = 1;
        key->popupTitle = std::make_unique<CPageElement>();
        key->popupTitle->kind = kPopupTitle;
        key->popupTitle->pageRect = {1, 2, 41, 22};
        key->popupWindow = std::make_unique<CPageElement>();
        key->popupWindow->kind = kPopupWindow;
        key->popupWindow->pageRect = {5, 6, 105, 56};
        return key;
    }

    QTemporaryDir dir;
    FakeBuildProject project;
};

} // namespace

TEST_F(KeyRecords, TouchKeyGoldenRecord)
{
    auto page = MakePage(0);
    CPageElement& key = *AddElement(*page, kTouchKey, 9);
    key.option = 2; // "Show Icon"
    key.iconName = QStringLiteral("DI0007-btn");
    key.reportMode = 5;
    key.touchFunction = QStringLiteral("VP := VP + Value");
    key.iconName2 = QStringLiteral("AB");
    key.targetPage = QStringLiteral("None");
    key.mode = 12;
    key.vpName = QStringLiteral("0x000080");
    // Only the low 32 bits reach the record: (1 << 32) + 5 is written as 05 00 00 00 at byte 104,
    // and -1 as FF FF FF FF.
    key.maxValue64 = (qint64(1) << 32) + 5;
    key.minValue64 = -1;
    CFWBin bin(project);
    bin.CompilePage(page.get(), 0);

    // Touch Key layout: option and report mode at 0 and 1; the icon name cut at its dash plus
    // ".Bin" at 2; the function code at 14, where "VP := VP + Value" is 0x81; iconName2 at 15; id
    // and number type at 76. From 80 come the same eight bytes as in the Virtual Key record, then
    // target page ("None" as FF FF), mode 12, VP 0x80, max and min.
    ExpectedRecord expected(112);
    expected.At(0, Bytes({2, 5}))
        .At(2, Latin1("DI0007.Bin"))
        .At(14, Bytes({0x81}))
        .At(15, Latin1("AB"))
        .At(76, Bytes({9, key.GetNumberTypeCode()}))
        .At(80, HexBytes("0A 00 14 00 64 00 18 00 FF FF 0C 00 00 00"))
        .At(96, HexBytes("80 00 00 00 05 00 00 00 FF FF FF FF"));
    EXPECT_EQ(HexDump(ListRecord(bin, kTouchKeyList, 0)), HexDump(expected.Bytes()));
}

// A Virtual Key record differs from a Touch Key one. It is 116 bytes, with the id at 0, the
// function code one byte later at 15 ("PIP RTC" is 12) and iconName2 at 16. The monitor value
// 0x1234 and the target page 2, taken from "PG0002-next", follow the shared eight bytes at 80.
// Byte 96 holds the monitor VP 0x100, ahead of the VP, max and min.
TEST_F(KeyRecords, VirtualKeyGoldenRecord)
{
    auto page = MakePage(0);
    CPageElement& key = *AddElement(*page, kVirtualKey, 3);
    key.touchFunction = QStringLiteral("PIP RTC");
    key.iconName2 = QStringLiteral("T");
    key.option = 0x1234; // monitor value
    key.targetPage = QStringLiteral("PG0002-next");
    key.mode = 5;
    key.monitorVp = QStringLiteral("0x000100");
    key.vpName = QStringLiteral("0x000080");
    key.maxValue64 = 7;
    key.minValue64 = 1;
    CFWBin bin(project);
    bin.CompilePage(page.get(), 0);

    ExpectedRecord expected(116);
    expected.At(0, Bytes({3}))
        .At(15, Bytes({12}))
        .At(16, Latin1("T"))
        .At(77, Bytes({key.GetNumberTypeCode()}))
        .At(80, HexBytes("0A 00 14 00 64 00 18 00 34 12 02 00 05 00 00 00"))
        .At(96, HexBytes("00 01 00 00 80 00 00 00 07 00 00 00 01 00 00 00"));
    EXPECT_EQ(HexDump(ListRecord(bin, kVirtualKeyList, 0)), HexDump(expected.Bytes()));
}

TEST_F(KeyRecords, PressEffectsNameTheirPictures)
{
    // Generated pictures are numbered from this counter, so the first pressed look here is named
    // DI0012.
    project.iconCounter = 12;
    auto page = MakePage(0);
    CPageElement* cropped = AddElement(*page, kTouchKey, 1);
    cropped->option = 3; // "Show Cropped BgImg"
    cropped->iconName = QStringLiteral("DP0001-sky");
    cropped->pageRect = {0, 0, 4, 2};
    CPageElement* noPicture = AddElement(*page, kTouchKey, 2);
    noPicture->option = 3;
    noPicture->iconName = QStringLiteral("DP0009"); // no module file
    CPageElement* shortName = AddElement(*page, kTouchKey, 3);
    shortName->option = 2;
    shortName->iconName = QStringLiteral("DI01");
    CFWBin bin(project);
    bin.CompilePage(page.get(), 0);

    const QByteArray first = ListRecord(bin, kTouchKeyList, 0);
    EXPECT_EQ(first[0], 2);
    // The cropped pressed look takes its bytes from DP0001 and becomes a new picture DI0012, named
    // in the 12-byte field at byte 2. Byte 0 is 2 even though the option is 3.
    EXPECT_EQ(first.mid(2, 12), QByteArray("DI0012.Bin") + QByteArray(2, '\0'));
    // A 6-byte header plus the 4 x 2 crop rectangle at two bytes a pixel: 6 + 16 = 22 bytes.
    EXPECT_EQ(ReadFile(dir.filePath(QStringLiteral("DI0012.bin"))).size(), 6 + 4 * 2 * 2);
    const QByteArray second = ListRecord(bin, kTouchKeyList, 1);
    EXPECT_EQ(second[0], 2);
    // DP0009 has no file in the module folder, so no picture is made and the name field stays all
    // zero.
    EXPECT_EQ(second.mid(2, 12), QByteArray(12, '\0'));
    const QByteArray third = ListRecord(bin, kTouchKeyList, 2);
    // A short icon name such as "DI01" also leaves the name field empty.
    EXPECT_EQ(third[0], 2);
    EXPECT_EQ(third.mid(2, 12), QByteArray(12, '\0'));
}

TEST_F(KeyRecords, PopupPairsFollowTheirKeysWithTheTitleOfTheFunction)
{
    auto page = MakePage(0);
    CPageElement* rtc = AddKeyWithPopup(*page, kTouchKey, 1, "PIP RTC");
    rtc->popupTitle->mask = QStringLiteral("*");
    rtc->popupTitle->align = QStringLiteral("Right");
    rtc->popupWindow->maxValue = 30; // pop position x
    rtc->popupWindow->minValue = 40; // pop position y
    rtc->popupWindow->targetPage = QStringLiteral("PG0002");
    AddKeyWithPopup(*page, kTouchKey, 2, "PIP Menu");
    CPageElement* keyboard = AddKeyWithPopup(*page, kVirtualKey, 3, "PIP Keyboard");
    keyboard->popupTitle->mask = QStringLiteral("#");
    keyboard->popupTitle->fontName = QStringLiteral("Font A");
    keyboard->popupTitle->align = QStringLiteral("Center");
    keyboard->popupTitle->foreColor = Rgb(255, 0, 0);
    keyboard->popupTitle->transparent = -1;
    CPageElement* number = AddKeyWithPopup(*page, kTouchKey, 4, "PIP Number Keyboard");
    number->popupTitle->vpName = QStringLiteral("0x000300");
    number->popupTitle->vpWidth = 32;
    CFWBin bin(project);
    bin.CompilePage(page.get(), 0);

    // The keys carry the index their pair takes; "PIP RTC" is written as code 12.
    EXPECT_EQ(ListRecord(bin, kTouchKeyList, 0)[14], 12);
    // Touch Keys hold their pop-up index at byte 92, Virtual Keys at 94. Both kinds draw on one
    // counter in page order, so the Virtual Key added third gets 2.
    EXPECT_EQ(U16At(ListRecord(bin, kTouchKeyList, 0), 92), 0);
    EXPECT_EQ(U16At(ListRecord(bin, kTouchKeyList, 1), 92), 1);
    EXPECT_EQ(U16At(ListRecord(bin, kVirtualKeyList, 0), 94), 2);
    // Touch Key list entry 2 is the fourth key on the page, because the Virtual Key sits in its
    // own list.
    EXPECT_EQ(U16At(ListRecord(bin, kTouchKeyList, 2), 92), 3);

    // Four windows; a "PIP Menu" key has no title record.
    ASSERT_EQ(bin.Count(2 + kPopupWindowList), 4);
    // Window record: index 0, pop position 30 and 40, size 100 x 50, left and top 5 and 6, then
    // the pop area page 2 that "PG0002" resolves to. Bytes 2 and 3 hold the page number, which is
    // 0 here.
    EXPECT_EQ(HexDump(ListRecord(bin, kPopupWindowList, 0)),
              HexDump(HexBytes("00 00 00 00 1E 00 28 00 64 00 32 00 05 00 06 00 02 00 00 00 00 00 00 00")));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(ListRecord(bin, kPopupWindowList, i)[0], i);
    EXPECT_EQ(HexDump(ListRecord(bin, kPopupWindowList, 1).mid(16, 2)), "FF FF"); // no pop area page
    EXPECT_EQ(bin.Count(2 + kPipRtcTitleList), 1);
    EXPECT_EQ(bin.Count(2 + kPipKeyboardTitleList), 1);
    EXPECT_EQ(bin.Count(2 + kPipNumberTitleList), 1);

    // "PIP RTC" titles have no mask or alignment; "PIP Keyboard" titles have both.
    EXPECT_EQ(HexDump(ListRecord(bin, kPipRtcTitleList, 0)),
              HexDump(HexBytes("00 00 06 00 00 00 00 00 01 00 02 00 28 00 14 00 00 00 FF FF 00 00 00 00"
                               "00 00 00 00 00 00 00 00")));
    // The keyboard title starts with its pop-up index 2, then the mask "#" as 0x23 and the font
    // 0x105. The rectangle 1, 2, 40, 20 follows at byte 8, and red appears at byte 16 as 00 F8.
    EXPECT_EQ(HexDump(ListRecord(bin, kPipKeyboardTitleList, 0)),
              HexDump(HexBytes("02 23 05 01 00 00 00 00 01 00 02 00 28 00 14 00 00 F8 FF FF 01 00 00 00"
                               "00 00 00 00 00 00 00 00")));
    // The number keyboard title holds index 3 at byte 0, vpWidth 32 at byte 12 and the VP 0x300 as
    // a 32-bit word at byte 32.
    const QByteArray numberTitle = ListRecord(bin, kPipNumberTitleList, 0);
    EXPECT_EQ(numberTitle[0], 3);
    EXPECT_EQ(numberTitle[12], 32);
    EXPECT_EQ(U32At(numberTitle, 32), 0x300u);
    EXPECT_EQ(HexDump(numberTitle.mid(40, 8)), "FF FF FF FF 00 00 00 00");

    // The next page numbers its pop-ups from 0 again.
    auto next = MakePage(1);
    AddKeyWithPopup(*next, kTouchKey, 1, "PIP Menu");
    bin.CompilePage(next.get(), 1);
    // The same CFWBin keeps adding to its lists, so this page's key is Touch Key entry 3 and its
    // window is window entry 4. Its pop-up index still starts again from 0.
    EXPECT_EQ(U16At(ListRecord(bin, kTouchKeyList, 3), 92), 0);
    EXPECT_EQ(ListRecord(bin, kPopupWindowList, 4)[0], 0);
    // Window bytes 2 and 3 hold the page number, 1 for this second page.
    EXPECT_EQ(U16At(ListRecord(bin, kPopupWindowList, 4), 2), 1);
}

TEST_F(KeyRecords, GeneratedIdsFollowTheNumberingRuleAndNeverRepeat)
{
    EnglishUiTexts english;
    project.iconCounter = 12;
    const quint16 white = 0xFFFF;
    // A 6-byte header and one white pixel, so the picture has something to make transparent.
    WriteFile(dir.filePath(QStringLiteral("DI0003.bin")), Bytes({0, 1, 0, 1, 0, 1, white & 0xFF, white >> 8}));

    // A transparent Static Icon first on the page is baked as counter + 5000; a cropped pressed
    // look that follows takes counter + count.
    auto page = MakePage(0);
    CPageElement* icon = AddElement(*page, kStaticIcon, 1);
    icon->iconName = QStringLiteral("DI0003-x");
    icon->transparent = -1;
    CPageElement* key = AddElement(*page, kTouchKey, 2);
    key->option = 3;
    key->iconName = QStringLiteral("DP0001");
    key->pageRect = {0, 0, 2, 2};
    CFWBin bin(project);
    bin.CompilePage(page.get(), 0);
    // The baked transparent icon takes counter plus 5000, 12 + 5000 = 5012, written from byte 1.
    EXPECT_EQ(ListRecord(bin, kStaticIconList, 0).mid(1, 11), QByteArray("DI5012.Bin") + '\0');
    // One picture has now been generated, so the pressed look takes 12 + 1 = 13.
    EXPECT_EQ(ListRecord(bin, kTouchKeyList, 0).mid(2, 11), QByteArray("DI0013.Bin") + '\0');

    // Once the count reaches the baked ids, a pressed look that would overwrite one is refused.
    OutputCapture output;
    // With the count at 5000 the next pressed look would be 12 + 5000 = 5012, the id the
    // transparent icon already uses.
    project.generatedCount = 5000;
    auto later = MakePage(1);
    later->pageName = QStringLiteral("PG0001-late");
    CPageElement* late = AddElement(*later, kTouchKey, 6);
    late->option = 3;
    late->iconName = QStringLiteral("DP0001");
    late->pageRect = {2, 2, 4, 4};
    bin.CompilePage(later.get(), 1);
    // The refused picture leaves the key's name field empty, and one error line names the page,
    // the element and the clashing id.
    EXPECT_EQ(ListRecord(bin, kTouchKeyList, 1).mid(2, 12), QByteArray(12, '\0'));
    ASSERT_EQ(output.Texts().size(), 1);
    EXPECT_TRUE(output.Texts()[0].startsWith(QLatin1String("ERROR:")));
    EXPECT_TRUE(output.Texts()[0].contains(QLatin1String("PG0001-late")));
    EXPECT_TRUE(output.Texts()[0].contains(QLatin1String("Touch Key 6")));
    EXPECT_TRUE(output.Texts()[0].contains(QLatin1String("5012")));
}
