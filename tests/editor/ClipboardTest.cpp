/*
 * Tests copying page elements to the clipboard and pasting them back. Each element becomes a
 * 10360-byte record made by MakeElementClipRecord and read back by ReadElementClipRecord. The copy
 * writes the selected elements after a 1052-byte block header, and a key with a pop-up pair is
 * followed by its title and window records. PasteElements reads such a block, gives the elements
 * new ids on the target page and scales them by the host's zoom. Blocks of another kind paste
 * nothing; bad counts, sizes or half pop-up pairs are refused with one error line and no change to
 * page or project.
 */
#include <gtest/gtest.h>

#include <QtEndian>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "editor/ClipboardBlock.h"
#include "editor/ElementClipRecord.h"
#include "editor/ElementClipboard.h"
#include "editor/ElementTable.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "FakePageProject.h"
#include "support/Bytes.h"

namespace {

// The record size, which MembersLieAtTheirOffsets pins to 10360 bytes.
constexpr int kRecord = kElementClipRecordSize;

// Reads a little-endian 32-bit value at a byte offset of the block.
qint32 IntAt(const QByteArray& bytes, qint64 offset) { return qFromLittleEndian<qint32>(bytes.constData() + offset); }

// The expected form of a text field: the given number of UTF-16 units, zero-filled and written by
// WriteClipText, so 128 units take 256 bytes.
QByteArray Utf16Field(const QString& text, int units = 128)
{
    QByteArray field(units * 2, '\0');
    WriteClipText(field.data(), units, text);
    return field;
}

// The table takes ownership, and the pointer Append returns is handed back for further setup.
CPageElement* AddElement(CElementTable& table, int kind, int id, PixelRect rect = {10, 20, 110, 60})
{
    auto e = std::make_unique<CPageElement>();
    e->kind = kind;
    e->id = id;
    e->pageRect = rect;
    return table.Append(std::move(e));
}

// Both companions get the key's id, the rectangle 200,100 to 400,300, their kind's defaults and an
// owner pointer back to the key. hasPopup 1 marks the key as having the pair.
void GivePopupPair(CPageElement& key)
{
    key.hasPopup = 1;
    for (int kind : {ElementKind::kPopupTitle, ElementKind::kPopupWindow}) {
        auto companion = std::make_unique<CPageElement>();
        companion->kind = kind;
        companion->id = key.id;
        companion->pageRect = {200, 100, 400, 300};
        companion->SetKindDefaults();
        companion->owner = &key;
        (kind == ElementKind::kPopupTitle ? key.popupTitle : key.popupWindow) = std::move(companion);
    }
}

// The block the clipboard holds, without the trailing byte of the shared memory.
QByteArray HeldBlock(const MemoryClipboardPort& port)
{
    // An empty array when the port holds nothing.
    const std::optional<QByteArray> data = port.Get();
    return data ? data->chopped(1) : QByteArray();
}

// Every value of every stored member set to something other than its default.
void FillEveryMember(CPageElement& e, int kind)
{
    e.kind = kind;
    e.id = 7;
    e.pageRect = {-5, 6, 300, 400};
    e.outlineColor = 0x112233;
    e.backColor = 0x445566;
    e.foreColor = 0x778899;
    // Negative so that a lost sign would show.
    e.transparent = -1;
    e.loopPlay = 3;
    e.spacing = -2;
    e.mode = 4;
    e.option = 0x12345678;
    e.touchFunction = QStringLiteral("PIP RTC");
    e.fontName = QStringLiteral("24_GB2312_SONG (24x24)");
    e.align = QStringLiteral("Center");
    e.picturePath = QStringLiteral("Resource/Icons/DI0003.jpg");
    e.iconName = QStringLiteral("DI0003-star");
    e.iconName2 = QStringLiteral("DI0004-moon");
    e.targetPage = QStringLiteral("PG0002-menu");
    e.vpName = QStringLiteral("0x020004");
    e.vpType = QStringLiteral("VP_N32");
    e.integerDigits = QStringLiteral("5");
    e.decimalDigits = QStringLiteral("2");
    e.format = QStringLiteral("yyyy-MM-dd");
    e.orientation = QStringLiteral("Vertical");
    e.stateFlag = 1;
    e.text = QStringLiteral("温度 #41");
    e.param1 = -9;
    e.param2 = 99;
    e.minValue = -100;
    e.maxValue = 100000;
    e.noTitle = 1;
    e.barColor1 = 0xABCDEF;
    e.barColor2 = 0x010203;
    e.reportMode = 2;
    e.hasPopup = 0;
    e.mask = QStringLiteral("0xFF00");
    e.monitorVp = QStringLiteral("0x080002");
    e.reservedText = QStringLiteral("0x1234");
    e.gapColor = 0x0F0F0F;
    e.vpWidth = 64;
    // The 64-bit bounds lie past the 32-bit range, -2^40 and 2^41, so a truncated field would
    // show.
    e.minValue64 = -(qint64(1) << 40);
    e.maxValue64 = qint64(1) << 41;
}

void ExpectSameStoredMembers(const CPageElement& a, const CPageElement& b)
{
    // The whole stored form is compared through the records; a few members are then compared on
    // the elements themselves.
    EXPECT_EQ(MakeElementClipRecord(a), MakeElementClipRecord(b));
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.pageRect, b.pageRect);
    EXPECT_EQ(a.minValue64, b.minValue64);
    EXPECT_EQ(a.maxValue64, b.maxValue64);
    EXPECT_EQ(a.vpWidth, b.vpWidth);
    EXPECT_EQ(a.transparent, b.transparent);
}

class ElementClipboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // English strings so labels and messages match the English texts below; TearDown puts
        // Chinese back.
        CMultilingual::FillAll(kLanguageEnglish);
        // The paste reads the host's zoom to set screen rectangles.
        page.SetHost(&host);
    }
    void TearDown() override { CMultilingual::FillAll(kLanguageChinese); }

    FakePageProject project;
    FakeEditorHost host;
    CWorkArea page;
    MemoryClipboardPort port;
};

TEST(ElementClipRecord, MembersLieAtTheirOffsets)
{
    CPageElement e;
    e.kind = ElementKind::kTouchKey;
    e.id = 12;
    e.text = QStringLiteral("Start");
    e.pageRect = {10, 20, 110, 60};
    e.transparent = -1;
    e.vpWidth = 32;
    e.maxValue64 = 0x0102030405060708;
    e.minValue64 = -2;
    e.hasPopup = 1;
    e.vpName = QStringLiteral("0x080000");
    const QByteArray record = MakeElementClipRecord(e);

    // The text fills the first 256 bytes as 128 UTF-16 units.
    ASSERT_EQ(record.size(), 10360);
    EXPECT_EQ(record.left(256), Utf16Field(QStringLiteral("Start")));
    // The 24 bytes after the text hold the numbers at the head of the record, including the kind
    // at offset 260 that the copy test reads.
    EXPECT_EQ(HexDump(record.mid(256, 24)), HexDump(HexBytes("0C000000 64000000 0A000000 14000000 6E000000 3C000000")));
    EXPECT_EQ(HexDump(record.mid(292, 8)), HexDump(HexBytes("FFFF 0000 0000 0000")));
    // vpName takes the same 256-byte form at 2100.
    EXPECT_EQ(record.mid(2100, 256), Utf16Field(QStringLiteral("0x080000")));
    // maxValue64 then minValue64, little-endian; -2 shows as FE followed by seven FF bytes.
    EXPECT_EQ(HexDump(record.mid(3656, 16)), HexDump(HexBytes("0807060504030201 FEFFFFFFFFFFFFFF")));
    EXPECT_EQ(HexDump(record.mid(4460, 8)), HexDump(HexBytes("2000 0000 01000000")));
    // Everything from 4468 to the end is zero: 4468 + 5892 = 10360.
    EXPECT_EQ(record.mid(4468), QByteArray(5892, '\0'));
}

TEST(ElementClipRecord, LongTextsKeep127UnitsAndATerminator)
{
    CPageElement e;
    e.text = QString(300, QLatin1Char('x'));
    const QByteArray record = MakeElementClipRecord(e);
    // Of 300 units only 127 are kept: unit 126 at byte 252 is still 'x', and unit 127 at byte 254
    // is the zero terminator.
    EXPECT_EQ(qFromLittleEndian<quint16>(record.constData() + 252), u'x');
    EXPECT_EQ(qFromLittleEndian<quint16>(record.constData() + 254), 0);
    CPageElement back;
    ReadElementClipRecord(back, record);
    // Reading back gives the 127 kept units.
    EXPECT_EQ(back.text, QString(127, QLatin1Char('x')));
}

TEST(ElementClipRecord, EveryKindSurvivesARoundTrip)
{
    for (int kind : {100, 101, 102, 103, 104, 105, 106, 107, 109, 118, 120, 121, 122, 123, 124, 125, 126, 127}) {
        SCOPED_TRACE(kind);
        CPageElement original;
        FillEveryMember(original, kind);
        // selected is not stored: the copy is set before reading and must come out cleared.
        original.selected = true;
        CPageElement copy;
        copy.selected = true;
        ReadElementClipRecord(copy, MakeElementClipRecord(original));
        ExpectSameStoredMembers(original, copy);
        EXPECT_FALSE(copy.selected);
    }
}

TEST_F(ElementClipboardTest, NothingSelectedLeavesTheClipboardAlone)
{
    AddElement(page.elements, ElementKind::kStaticString, 1);
    port.Put("other");
    // With nothing selected the copy returns 0 and the earlier clipboard contents stay.
    EXPECT_EQ(CopyElementsToClipboard(page.elements, port), 0);
    EXPECT_EQ(port.Get(), QByteArray("other"));
}

TEST_F(ElementClipboardTest, KeyWithItsPairCopiesThreeRecords)
{
    CPageElement* key = AddElement(page.elements, ElementKind::kTouchKey, 4);
    key->text = QStringLiteral("Start");
    GivePopupPair(*key);
    key->selected = true;
    AddElement(page.elements, ElementKind::kStaticIcon, 1); // not selected

    OutputCapture lines;
    // Only the selected key is copied, with its pair; the unselected icon is left out.
    page.elements.CopySelected(port);
    EXPECT_EQ(lines.Texts(), QStringList{QStringLiteral("SUCCESS:Copy successful!")});

    const std::optional<QByteArray> held = port.Get();
    ASSERT_TRUE(held);
    // 32132 = 1052 header bytes + 3 × 10360 records.
    EXPECT_EQ(held->size(), 32132 + 1); // the shared memory is one byte longer than the block
    const QByteArray block = held->chopped(1);
    EXPECT_EQ(HexDump(block.left(28)),
              HexDump(HexBytes("01000000 68790000 1C040000 03000000 78280000 00000000 00000000")));
    // The 1024 bytes after the first 28 header bytes are zero here.
    EXPECT_EQ(block.mid(28, 1024), QByteArray(1024, '\0'));
    EXPECT_EQ(block.mid(1052, kRecord), MakeElementClipRecord(*key));
    // The kind at offset 260 of each record puts the title second and the window third.
    EXPECT_EQ(IntAt(block, 1052 + kRecord + 260), ElementKind::kPopupTitle);
    EXPECT_EQ(IntAt(block, 1052 + 2 * kRecord + 260), ElementKind::kPopupWindow);
}

TEST_F(ElementClipboardTest, PasteGivesNewIdsAndKeepsPairsTogether)
{
    CWorkArea source;
    CPageElement* key = AddElement(source.elements, ElementKind::kTouchKey, 0);
    GivePopupPair(*key);
    CPageElement* vkey = AddElement(source.elements, ElementKind::kVirtualKey, 0, {0, 0, 40, 40});
    GivePopupPair(*vkey);
    AddElement(source.elements, ElementKind::kNumberVariable, 5)->vpName = QStringLiteral("0x020000");
    for (const auto& e : source.elements.Elements())
        e->selected = true;
    ASSERT_EQ(CopyElementsToClipboard(source.elements, port), 1);

    // The target page already uses the first Touch Key id.
    page.elements.NewElementId(ElementKind::kTouchKey, project);
    // Zoom 2 doubles page rectangles into screen rectangles: 10,20,110,60 becomes 20,40,220,120.
    host.zoom = 2.0f;
    const std::vector<CPageElement*> pasted = page.elements.PasteElements(port, &page, project);

    ASSERT_EQ(pasted.size(), 3u);
    EXPECT_EQ(pasted[0]->kind, ElementKind::kTouchKey);
    EXPECT_EQ(pasted[0]->id, 1);
    // The pasted key takes id 1 because the target page already used 0.
    EXPECT_EQ(pasted[0]->screenRect, (PixelRect{20, 40, 220, 120}));
    EXPECT_EQ(pasted[0]->label, QStringLiteral("Touch Key 1"));
    ASSERT_TRUE(pasted[0]->popupTitle && pasted[0]->popupWindow);
    EXPECT_EQ(pasted[0]->popupTitle->id, 1);
    EXPECT_EQ(pasted[0]->popupWindow->owner, pasted[0]);
    ASSERT_TRUE(pasted[1]->popupTitle && pasted[1]->popupWindow);
    // The virtual key's window has the key's id plus 128.
    EXPECT_EQ(pasted[1]->popupWindow->id, pasted[1]->id + 128);
    // The pop-up rectangle 200,100,400,300 doubled.
    EXPECT_EQ(pasted[1]->popupWindow->screenRect, (PixelRect{400, 200, 800, 600}));
    // A VP the project does not know becomes None.
    EXPECT_EQ(pasted[2]->vpName, QStringLiteral("None")); // the project has no such VP
    for (CPageElement* e : pasted)
        EXPECT_FALSE(e->selected);
    EXPECT_EQ(page.elements.Elements().size(), 3u);
    // One modification for each of the three pasted top-level elements.
    EXPECT_EQ(project.modifiedCount, 3);
}

TEST_F(ElementClipboardTest, PasteLeavesOutKindsAtTheirLimit)
{
    // Default limits apply; touch keys are then added until NewElementId returns a negative id.
    project.limits = ElementLimits{};
    CWorkArea source;
    AddElement(source.elements, ElementKind::kTouchKey, 0)->selected = true;
    AddElement(source.elements, ElementKind::kStaticString, 0)->selected = true;
    ASSERT_EQ(CopyElementsToClipboard(source.elements, port), 1);
    while (page.elements.NewElementId(ElementKind::kTouchKey, project) >= 0) {
        AddElement(page.elements, ElementKind::kTouchKey, 0);
    }
    const size_t before = page.elements.Elements().size();
    // The touch key over its limit is left out, and only the static string is added.
    const std::vector<CPageElement*> pasted = page.elements.PasteElements(port, &page, project);
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(pasted[0]->kind, ElementKind::kStaticString);
    EXPECT_EQ(page.elements.Elements().size(), before + 1);
}

TEST_F(ElementClipboardTest, PasteIgnoresOtherBlocksAndRefusesDamagedOnes)
{
    ClipBlockHeader header;
    header.kind = int(ClipKind::Page);
    header.itemCount = 1;
    header.itemSize = 4;
    // A block of page kind gives nothing to paste.
    PutClipboardBlock(port, MakeClipBlock(header, "page"));
    EXPECT_TRUE(page.elements.PasteElements(port, &page, project).empty());

    CWorkArea source;
    AddElement(source.elements, ElementKind::kStaticString, 0)->selected = true;
    AddElement(source.elements, ElementKind::kStaticString, 0)->selected = true;
    ASSERT_EQ(CopyElementsToClipboard(source.elements, port), 1);
    const QByteArray good = HeldBlock(port);

    struct Case {
        const char* what;
        QByteArray block;
    };
    QByteArray oversizedCount = good;
    // Offsets within the block header: 12 is the item count, 16 the item size, 4 the payload size
    // and 8 the header size.
    qToLittleEndian<qint32>(3, oversizedCount.data() + 12);
    QByteArray wrongItemSize = good;
    qToLittleEndian<qint32>(10000, wrongItemSize.data() + 16);
    QByteArray hugePayload = good;
    qToLittleEndian<qint32>(0x7FFFFFFF, hugePayload.data() + 4);
    QByteArray smallHeader = good;
    qToLittleEndian<qint32>(16, smallHeader.data() + 8);
    QByteArray negativeCount = good;
    qToLittleEndian<qint32>(-1, negativeCount.data() + 12);
    const Case cases[] = {
        {"count past the payload", oversizedCount}, {"item size", wrongItemSize},   {"payload size", hugePayload},
        {"header size", smallHeader},               {"negative count", negativeCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        port.Put(c.block);
        OutputCapture lines;
        EXPECT_TRUE(page.elements.PasteElements(port, &page, project).empty());
        EXPECT_TRUE(page.elements.Elements().empty());
        // Each refusal writes exactly one line, an error.
        ASSERT_EQ(lines.Texts().size(), 1);
        EXPECT_TRUE(lines.Texts()[0].startsWith(QStringLiteral("ERROR:")));
    }
    // Every cut of a good block is refused or pastes nothing; none reads past the data.
    for (qsizetype length = 0; length < good.size(); length += 97) {
        // Prefixes in steps of 97 bytes must paste nothing.
        port.Put(good.left(length));
        OutputCapture lines;
        EXPECT_TRUE(page.elements.PasteElements(port, &page, project).empty()) << length;
    }
    EXPECT_TRUE(page.elements.Elements().empty());
    // No refused or cut block changed the project.
    EXPECT_EQ(project.modifiedCount, 0);
}

// A block whose key says it owns a pop-up pair that the block does not hold (or a companion
// that says it owns one) is refused: pasted, the page could not be saved.
TEST_F(ElementClipboardTest, PasteRefusesHalfPopupPairs)
{
    struct Case {
        const char* what;
        bool keepTitle;
        bool keepWindow;
        bool titleClaimsAPair;
    };
    const Case cases[] = {
        {"no pair", false, false, false},
        {"title only", true, false, false},
        {"window only", false, true, false},
        {"companion claims a pair", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWorkArea source;
        CPageElement* key = AddElement(source.elements, ElementKind::kTouchKey, 0);
        GivePopupPair(*key);
        key->selected = true;
        // reset drops a companion while the key's hasPopup stays 1.
        if (!c.keepTitle)
            key->popupTitle.reset();
        if (!c.keepWindow)
            key->popupWindow.reset();
        // Here the title claims a pair of its own.
        if (c.titleClaimsAPair)
            key->popupTitle->hasPopup = 1;
        // The copy still succeeds; the half pair is caught only when pasting.
        ASSERT_EQ(CopyElementsToClipboard(source.elements, port), 1);
        OutputCapture lines;
        // The whole block is refused, not just the key, and the page stays empty.
        EXPECT_TRUE(page.elements.PasteElements(port, &page, project).empty());
        EXPECT_TRUE(page.elements.Elements().empty());
        ASSERT_EQ(lines.Texts().size(), 1);
        EXPECT_TRUE(lines.Texts()[0].startsWith(QStringLiteral("ERROR:")));
    }
    // No case changed the project.
    EXPECT_EQ(project.modifiedCount, 0);
}

TEST(ClipBlock, EmptyClipboardGivesNothing)
{
    MemoryClipboardPort port;
    EXPECT_FALSE(GetClipboardBlock(port));
    // An empty block is refused with 0 and leaves the port empty.
    EXPECT_EQ(PutClipboardBlock(port, {}), 0);
    EXPECT_FALSE(port.Get());
}

} // namespace
