/*
 * Tests the single element record: its byte layout, round trips for each kind, reads of older
 * format versions with defaults filled in, refusal of truncated or malformed data, kind start
 * values and kind names. FilledElement gives each stored member a distinct value, and
 * AppendExpectedRecord writes the layout field by field, so a member stored out of place changes
 * the hex dump. Older versions are imitated by cutting trailing bytes from a current record and
 * loading it with the older version number.
 */
#include <gtest/gtest.h>

#include "common/Multilingual.h"
#include "editor/PageElement.h"
#include "project/Archive.h"
#include "RecordBytes.h"
#include "support/Bytes.h"
#include "support/ArchiveBytes.h"

namespace {

// Each kind stored here as an element of its own; companions 113 and 114 occur only inside a key.
constexpr int kKinds[] = {100, 101, 102, 103, 104, 105, 106, 107, 109, 118, 120,
                          121, 122, 123, 124, 125, 126, 127};

std::unique_ptr<CPageElement> LoadRecord(QByteArray bytes, int version)
{
    auto e = std::make_unique<CPageElement>();
    LoadWholeObject(bytes, *e, version);
    return e;
}

// Every stored member set to a value of its own, so that a member read into the wrong place
// shows.
std::unique_ptr<CPageElement> FilledElement(int kind, int id)
{
    auto e = std::make_unique<CPageElement>();
    // The value s sets elements apart: kind 100 with ID 3 gives 10003 and a rectangle of 10004 to
    // 10007.
    const int s = kind * 100 + id;
    e->id = id;
    e->kind = kind;
    e->pageRect = {s + 1, s + 2, s + 3, s + 4};
    e->outlineColor = 0x010203;
    e->backColor = 0x040506;
    e->foreColor = 0x070809;
    e->transparent = -1;
    e->loopPlay = 2;
    e->spacing = 3;
    e->mode = 4;
    e->option = 5;
    e->touchFunction = QStringLiteral("fn%1").arg(s);
    e->fontName = QStringLiteral("font");
    e->align = QStringLiteral("Center");
    e->picturePath = QStringLiteral("/p/DI0001.bmp");
    e->iconName = QStringLiteral("DI0001-a");
    e->iconName2 = QStringLiteral("DI0002-b");
    e->targetPage = QStringLiteral("PG0003");
    e->vpName = QStringLiteral("0x080000");
    e->vpType = QStringLiteral("VP_N32");
    e->integerDigits = QStringLiteral("3");
    e->decimalDigits = QStringLiteral("2");
    e->format = QStringLiteral("Unsigned");
    e->stateFlag = 6;
    e->orientation = QStringLiteral("Vertical");
    // A non-Latin character checks that text beyond ASCII survives the round trip.
    e->text = QStringLiteral("text %1 \u4E2D").arg(s);
    e->param1 = 7;
    e->param2 = 8;
    e->minValue = -9;
    e->maxValue = 10;
    e->noTitle = 11;
    e->barColor1 = 0x0C0D0E;
    e->barColor2 = 0x0F1011;
    e->reportMode = 12;
    e->mask = QStringLiteral("*");
    e->monitorVp = QStringLiteral("0x020000");
    e->reservedText = QStringLiteral("0x1234");
    e->gapColor = 0x121314;
    e->vpWidth = 32;
    e->minValue64 = -0x123456789LL;
    e->maxValue64 = 0x987654321LL;
    return e;
}

void GivePopupPair(CPageElement& key)
{
    key.hasPopup = 1;
    // Companions are kind 113 for the title and 114 for the window; they take the key's ID and
    // point back to it as owner.
    key.popupTitle = FilledElement(113, key.id);
    key.popupWindow = FilledElement(114, key.id);
    key.popupTitle->owner = &key;
    key.popupWindow->owner = &key;
}

// The record as the page file lays it out, built field by field.
void AppendExpectedRecord(RecordBytes& out, const CPageElement& e)
{
    out.I32(e.id).I32(e.kind);
    out.I32(e.pageRect.left).I32(e.pageRect.top).I32(e.pageRect.right).I32(e.pageRect.bottom);
    out.U32(e.outlineColor).U32(e.backColor).U32(e.foreColor);
    out.U16(quint16(e.transparent)).U16(quint16(e.loopPlay)).U16(quint16(e.spacing));
    out.I32(e.mode).I32(e.option);
    for (const QString& t : {e.touchFunction, e.fontName, e.align, e.picturePath, e.iconName, e.iconName2,
                             e.targetPage, e.vpName, e.vpType, e.integerDigits, e.decimalDigits, e.format})
        out.Text(t);
    out.I32(e.stateFlag).Text(e.orientation).Text(e.text);
    out.I32(e.param1).I32(e.param2).I32(e.minValue).I32(e.maxValue).I32(e.noTitle);
    out.U32(e.barColor1).U32(e.barColor2);
    out.I32(e.reportMode).I32(e.hasPopup);
    out.Text(e.mask).Text(e.monitorVp).Text(e.reservedText).U32(e.gapColor);
    // Companion records sit between the gap colour and the VP width and are laid out like any
    // other element, nested inside the key's record.
    if (e.hasPopup == 1) {
        AppendExpectedRecord(out, *e.popupTitle);
        AppendExpectedRecord(out, *e.popupWindow);
    }
    // The VP width and the 64-bit range close the record; older versions end before them.
    out.U16(e.vpWidth).U64(quint64(e.minValue64)).U64(quint64(e.maxValue64));
}

TEST(ElementRecord, TouchKeyWithPopupPairHasTheFileLayout)
{
    auto key = FilledElement(100, 3);
    GivePopupPair(*key);
    RecordBytes expected;
    AppendExpectedRecord(expected, *key);
    EXPECT_EQ(HexDump(StoreObject(*key)), HexDump(expected.Bytes()));
}

TEST(ElementRecord, EveryKindRoundTripsByteForByte)
{
    for (int kind : kKinds) {
        auto original = FilledElement(kind, 5);
        if (ElementKind::IsKey(kind))
            GivePopupPair(*original);
        const QByteArray stored = StoreObject(*original);
        auto loaded = LoadRecord(stored, 432);
        EXPECT_EQ(StoreObject(*loaded), stored) << kind;
        EXPECT_EQ(loaded->text, original->text) << kind;
        EXPECT_EQ(loaded->maxValue64, original->maxValue64) << kind;
        if (ElementKind::IsKey(kind)) {
            ASSERT_TRUE(loaded->popupTitle && loaded->popupWindow) << kind;
            EXPECT_EQ(loaded->popupTitle->kind, 113);
            EXPECT_EQ(loaded->popupWindow->kind, 114);
            EXPECT_EQ(loaded->popupWindow->text, original->popupWindow->text);
            // Loading sets each companion's owner to the key that was just loaded.
            EXPECT_EQ(loaded->popupTitle->owner, loaded.get());
        }
    }
}

TEST(ElementRecord, DefaultElementRoundTrips)
{
    CPageElement fresh;
    auto loaded = LoadRecord(StoreObject(fresh), 432);
    // A default element loads with the default font, 0x7FFF as its 64-bit maximum and 0x0000 as
    // reserved text. The constructor flag selects the GUI font instead.
    EXPECT_EQ(loaded->fontName, QStringLiteral("24_ASCII_SONG (12x24)"));
    EXPECT_EQ(loaded->maxValue64, 0x7FFF);
    EXPECT_EQ(loaded->reservedText, QStringLiteral("0x0000"));
    EXPECT_EQ(CPageElement(true).fontName, QStringLiteral("24_ASCII_Sys"));
}

// A record as version 300 wrote it: no VP width, no 64-bit range.
QByteArray Version300Record(int kind, const QString& format, qint32 minValue, qint32 maxValue)
{
    CPageElement e;
    e.kind = kind;
    e.format = format;
    e.minValue = minValue;
    e.maxValue = maxValue;
    const QByteArray full = StoreObject(e);
    // Drops the 2-byte VP width and the two 8-byte range values from the end.
    return full.left(full.size() - 2 - 16);
}

TEST(ElementRecord, Version300RecordReadsWithDefaultsAndIsWrittenWhole)
{
    const QByteArray old = Version300Record(101, QStringLiteral("HH:mm:ss"), 0, 500);
    auto e = LoadRecord(old, 300);
    // The missing fields take 0, 0 and 32767, and storing again writes them, so the record grows
    // by 18 bytes.
    EXPECT_EQ(e->vpWidth, 0);
    EXPECT_EQ(e->minValue64, 0);
    EXPECT_EQ(e->maxValue64, 32767);
    EXPECT_EQ(StoreObject(*e).size(), old.size() + 2 + 16);
}

TEST(ElementRecord, OldKeysTakeTheirRangeAndDataTypeOnLoad)
{
    struct Case {
        int kind;
        QString format;
        QString formatAfter;
        qint64 min64;
        qint64 max64;
    };
    // For keys read from before version 333, the 64-bit range comes from the 32-bit minimum and
    // maximum. A format other than signed or unsigned, in any letter case, becomes Signed. Other
    // kinds keep the default range and their format.
    const Case cases[] = {
        {100, QStringLiteral("HH:mm:ss"), QStringLiteral("Signed"), -5, 100},
        {100, QStringLiteral("unsigned"), QStringLiteral("unsigned"), -5, 100},
        {123, QStringLiteral("Float"), QStringLiteral("Signed"), -5, 100},
        {123, QStringLiteral("SIGNED"), QStringLiteral("SIGNED"), -5, 100},
        {103, QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm:ss"), 0, 32767}, // not a key
    };
    for (const Case& c : cases) {
        // A version 332 record has every row up to the VP width.
        CPageElement e;
        e.kind = c.kind;
        e.format = c.format;
        e.minValue = -5;
        e.maxValue = 100;
        const QByteArray full = StoreObject(e);
        // Cutting 16 bytes removes only the 64-bit range.
        auto loaded = LoadRecord(full.left(full.size() - 16), 332);
        EXPECT_EQ(loaded->format, c.formatAfter) << c.kind;
        EXPECT_EQ(loaded->minValue64, c.min64) << c.kind;
        EXPECT_EQ(loaded->maxValue64, c.max64) << c.kind;
    }
    // From version 333 on the stored range holds.
    CPageElement key;
    key.kind = 100;
    key.minValue = -5;
    key.minValue64 = -7;
    // At version 333 the stored -7 is read as it is, and the format is left untouched.
    auto loaded = LoadRecord(StoreObject(key), 333);
    EXPECT_EQ(loaded->minValue64, -7);
    EXPECT_EQ(loaded->format, QStringLiteral("HH:mm:ss"));
}

TEST(ElementRecord, Version282RecordHasNoBarColours)
{
    CPageElement e;
    e.barColor1 = 0x123456;
    const QByteArray full = StoreObject(e);
    // Version 282 ends with noTitle: drop the bar colours and every later row.
    const qsizetype laterRows = 8 /* bar colours */ + 8 /* reportMode, hasPopup */ + 4 /* "" */
                                + 12 /* "None" */ + 16 /* "0x0000" */ + 4 /* gap colour */ + 2 + 16;
    auto loaded = LoadRecord(full.left(full.size() - laterRows), 282);
    // The missing bar and gap colours take their defaults, green and 0xFFFFFF.
    EXPECT_EQ(loaded->barColor1, Rgb(0, 255, 0));
    EXPECT_EQ(loaded->gapColor, 0xFFFFFFu);
}

TEST(ElementRecord, EveryTruncationIsAnEndOfFileError)
{
    auto key = FilledElement(100, 1);
    GivePopupPair(*key);
    const QByteArray stored = StoreObject(*key);
    // Every shorter prefix, from empty to one byte short, must throw an end-of-file error; a
    // successful load at any length fails the test.
    for (qsizetype n = 0; n < stored.size(); ++n) {
        QByteArray cut = stored.left(n);
        CArchive ar(&cut, CArchive::Mode::Load);
        CPageElement e;
        try {
            e.Serialize(ar);
            ADD_FAILURE() << "no error at " << n;
        } catch (const ArchiveError& error) {
            EXPECT_EQ(error.kind(), ArchiveError::Kind::EndOfFile) << n;
        }
    }
}

TEST(ElementRecord, CompanionsNestedWithoutEndAreRefused)
{
    // A damaged file whose companions claim companions of their own, level after level.
    auto root = std::make_unique<CPageElement>();
    CPageElement* level = root.get();
    // Twenty levels of titles, each carrying its own pair. Storing them works, but loading them
    // throws.
    for (int depth = 0; depth < 20; ++depth) {
        level->hasPopup = 1;
        level->popupTitle = std::make_unique<CPageElement>();
        level->popupWindow = std::make_unique<CPageElement>();
        level = level->popupTitle.get();
    }
    QByteArray bytes = StoreObject(*root);
    CArchive ar(&bytes, CArchive::Mode::Load);
    CPageElement e;
    EXPECT_THROW(e.Serialize(ar), ArchiveError);
}

TEST(ElementRecord, PopupFlagWithoutThePairIsNotWritten)
{
    CPageElement key;
    key.kind = 100;
    key.hasPopup = 1;
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Mode::Store);
    // Storing fails because the flag promises companions that the key does not hold.
    EXPECT_THROW(key.Serialize(ar), ArchiveError);
}

class KindDefaults : public ::testing::Test {
protected:
    // Labels come from the language tables, so each test fills them with English and TearDown
    // restores Chinese afterwards.
    void SetUp() override { CMultilingual::FillAll(kLanguageEnglish); }
    void TearDown() override { CMultilingual::FillAll(kLanguageChinese); }
};

TEST_F(KindDefaults, LabelsColoursAndCompanionTexts)
{
    struct Case {
        int kind;
        QString label;
        quint32 outline;
    };
    // In each case the old label is replaced: by the kind name and ID where the kind has a name,
    // otherwise by an empty string.
    const Case cases[] = {
        {100, QStringLiteral("Touch Key 3"), Rgb(255, 255, 0)},
        {104, QString(), Rgb(240, 0, 0)},
        {124, QString(), Rgb(150, 0, 100)},
        {118, QStringLiteral("Draw Pad 3"), Rgb(10, 100, 200)},
        {120, QStringLiteral("Progress Bar 3"), Rgb(255, 50, 50)}, // keeps its colour
        {126, QStringLiteral("QR Code 3"), Rgb(0, 132, 0)},
        {113, QString(), Rgb(197, 237, 235)},
        {114, QString(), Rgb(197, 237, 235)},
        {108, QString(), Rgb(255, 50, 50)},
    };
    for (const Case& c : cases) {
        CPageElement e;
        e.kind = c.kind;
        e.id = 3;
        e.label = QStringLiteral("old");
        e.SetKindDefaults();
        EXPECT_EQ(e.label, c.label) << c.kind;
        EXPECT_EQ(e.outlineColor, c.outline) << c.kind;
    }

    CPageElement title;
    title.kind = 113;
    title.id = 4;
    title.SetKindDefaults();
    EXPECT_EQ(title.text, QStringLiteral("PIP Title 4"));
    EXPECT_EQ(title.option, 127);
    // The PIP title gets a buffered VP name, while the window gets None.
    EXPECT_EQ(title.vpName, QStringLiteral("0x000000-BUFF"));
    CPageElement window;
    window.kind = 114;
    window.id = 4;
    window.SetKindDefaults();
    EXPECT_EQ(window.text, QStringLiteral("PIP Window 4"));
    EXPECT_EQ(window.vpName, QStringLiteral("None"));
}

TEST_F(KindDefaults, LabelFollowsTheUiLanguage)
{
    // With the Chinese tables filled before SetKindDefaults, the label comes from those tables,
    // with the same ID suffix.
    CMultilingual::FillAll(kLanguageChinese);
    CPageElement e;
    e.kind = 100;
    e.id = 1;
    e.SetKindDefaults();
    EXPECT_EQ(e.label, QStringLiteral("\u89E6\u6478\u952E 1"));
}

TEST(ElementKindName, NamesAndCodesWithout)
{
    EXPECT_EQ(GetElementKindName(100), QStringLiteral("Touch Key"));
    EXPECT_EQ(GetElementKindName(127), QStringLiteral("Tachometer"));
    EXPECT_EQ(GetElementKindName(120), QStringLiteral("Progress Bar"));
    // Codes without a name return an empty string. Code 118 is among them, although
    // SetKindDefaults labels it Draw Pad 3.
    for (int code : {0, 2, 108, 113, 114, 118, 119, 128})
        EXPECT_EQ(GetElementKindName(code), QString()) << code;
}

} // namespace
