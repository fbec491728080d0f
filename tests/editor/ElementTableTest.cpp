/*
 * Tests the page's element table through its archive layout, per-kind ID allocation against
 * project limits, creation of new elements with their start values, reference checks and renaming
 * against a fake project, slider fitting, kind filtering, selection and reset. Most tests build a
 * table directly with AddElement. The creation tests go through a CWorkArea wired to a
 * FakeEditorHost that records every notice sent to the windows. Stored bytes are compared as hex
 * dumps, so a mismatch shows where the two layouts part.
 */
#include <gtest/gtest.h>

#include "editor/ElementTable.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "FakePageProject.h"
#include "project/Archive.h"
#include "project/PageEvent.h"
#include "RecordBytes.h"
#include "support/Bytes.h"
#include "support/ArchiveBytes.h"

namespace {

// Builds an element of the given kind, ID and page rectangle and moves it into the table. The
// returned pointer is the table's own element and is only usable while the table keeps it.
CPageElement* AddElement(CElementTable& table, int kind, int id, PixelRect rect = {10, 10, 50, 30})
{
    auto e = std::make_unique<CPageElement>();
    e->kind = kind;
    e->id = id;
    e->pageRect = rect;
    return table.Append(std::move(e));
}

TEST(ElementTableArchive, EmptyTableLayout)
{
    CElementTable table;
    RecordBytes expected;
    // An empty table stores four zero counts and then twenty allocator records with nothing
    // allocated, the same twenty that every write emits.
    expected.U16(0).U16(0).U16(0).U16(0); // elements, events, two unused lists
    for (int i = 0; i < 20; ++i)
        expected.EmptyAllocator();
    EXPECT_EQ(HexDump(StoreObject(table)), HexDump(expected.Bytes()));
}

TEST(ElementTableArchive, ElementsAreObjectRecordsOfTheirClass)
{
    CElementTable table;
    AddElement(table, 100, 0);
    AddElement(table, 103, 0);
    // Each element's own record is captured separately, so the expected table bytes only have to
    // add the class tags around it.
    QByteArray records[2];
    for (int i = 0; i < 2; ++i) {
        CArchive ar(&records[i], CArchive::Mode::Store);
        table.Elements()[size_t(i)]->Serialize(ar);
    }
    RecordBytes expected;
    expected.U16(2);
    // The first object of a class carries the tag 0xFFFF, schema 0, the name length 12 and the
    // name itself before its record.
    expected.U16(0xFFFF).U16(0).U16(12).Raw("CPageElement").Raw(records[0]); // new class, schema 0
    // A later object of the same class needs only the tag 0x8001 before its record.
    expected.U16(0x8001).Raw(records[1]);                                     // the same class again
    // Event count and the two unused lists, all empty.
    expected.U16(0).U16(0).U16(0);
    for (int i = 0; i < 20; ++i)
        expected.EmptyAllocator();
    EXPECT_EQ(HexDump(StoreObject(table)), HexDump(expected.Bytes()));
}

TEST(ElementTableArchive, AllocatorsAreReadByFormatVersion)
{
    // A file of each version holds allocators 0 to n - 1, each with counter 7.
    struct Case {
        int version;
        int storedAllocators;
    };
    // The pairs sit on both sides of each boundary: files below 283 hold 10 allocators, 283 to 299
    // hold 11, 300 to 323 hold 14, 324 to 430 hold 18, and from 431 all 20.
    const Case cases[] = {{282, 10}, {283, 11}, {299, 11}, {300, 14}, {323, 14}, {324, 18}, {430, 18}, {431, 20}};
    for (const Case& c : cases) {
        RecordBytes file;
        file.U16(0).U16(0).U16(0).U16(0);
        for (int i = 0; i < c.storedAllocators; ++i)
            file.U32(7).U16(0);
        QByteArray bytes = file.Bytes();

        CElementTable table;
        for (int i = 0; i < 20; ++i) // state from before the load: counter 3
            for (int n = 0; n < 3; ++n)
                table.Allocator(i).NextId();
        CArchive ar(&bytes, CArchive::Mode::Load, ArchiveContext{c.version});
        table.Serialize(ar);
        // No bytes left shows the loader read exactly as many allocators as that version holds, no
        // more and no fewer.
        EXPECT_EQ(ar.BytesLeft(), 0) << c.version;
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(table.Allocator(i).Counter(), i < c.storedAllocators ? 7u : 3u) << c.version << " " << i;
        // Written again, all twenty are stored.
        EXPECT_EQ(StoreObject(table).size(), 8 + 20 * 6) << c.version;
    }
}

TEST(ElementTableArchive, ElementsAndEventsRoundTrip)
{
    CElementTable table;
    AddElement(table, 100, 0)->text = QStringLiteral("key");
    AddElement(table, 103, 0);
    auto event = std::make_unique<CPageEvent>();
    event->id = 4;
    event->name = QStringLiteral("Function4");
    table.Events().push_back(std::move(event));
    // Advancing allocator 0 gives it a non-zero counter, so the final byte comparison also covers
    // allocator state.
    table.Allocator(0).NextId();
    const QByteArray stored = StoreObject(table);

    // The archive takes a pointer to a modifiable array, so loading works on a copy and the stored
    // bytes stay intact for the last check.
    QByteArray copy = stored;
    CArchive ar(&copy, CArchive::Mode::Load);
    CElementTable loaded;
    loaded.Serialize(ar);
    ASSERT_EQ(loaded.Elements().size(), 2u);
    EXPECT_EQ(loaded.Elements()[0]->text, QStringLiteral("key"));
    ASSERT_NE(loaded.FindPageEvent(4), nullptr);
    EXPECT_EQ(loaded.FindPageEvent(4)->name, QStringLiteral("Function4"));
    EXPECT_EQ(loaded.FindPageEvent(5), nullptr);
    // Storing the loaded table must give back the very same bytes, so nothing is dropped or
    // reordered on the way through.
    EXPECT_EQ(StoreObject(loaded), stored);
}

TEST(ElementIds, LimitRefusesAndADeletionMakesRoom)
{
    FakePageProject project;
    // The fake's default limits allow 256 elements of kind 100, and the IDs come back 0 to 255 in
    // order.
    ASSERT_EQ(project.limits.ForKind(100), 256);
    CElementTable table;
    for (int i = 0; i < 256; ++i) {
        const int id = table.NewElementId(100, project);
        ASSERT_EQ(id, i);
        AddElement(table, 100, id);
    }
    // With every slot taken, the request returns -1 rather than an ID.
    EXPECT_EQ(table.NewElementId(100, project), -1);
    EXPECT_EQ(table.NewElementId(123, project), 0); // other kinds are counted apart

    // Index 17 holds ID 17 because the elements were appended in the order their IDs were handed
    // out.
    CPageElement* victim = table.Elements()[17].get();
    // Removing an element reports 1 and marks the project modified exactly once.
    EXPECT_EQ(table.RemoveElement(victim, project), 1);
    EXPECT_EQ(table.Elements().size(), 255u);
    EXPECT_EQ(project.modifiedCount, 1);
    // The freed ID is handed out again on the next request.
    EXPECT_EQ(table.NewElementId(100, project), 17);
    EXPECT_EQ(table.RemoveElement(victim, project), 0); // no longer on the page
}

TEST(ElementIds, IdsArePerKindAndCodesWithoutLimitGetNone)
{
    FakePageProject project;
    CElementTable table;
    EXPECT_EQ(table.NewElementId(100, project), 0);
    EXPECT_EQ(table.NewElementId(103, project), 0);
    EXPECT_EQ(table.NewElementId(103, project), 1);
    EXPECT_EQ(table.NewElementId(118, project), 0); // the Draw Pad has its own allocator
    // Codes without an allocator, the negative one included, each get -1.
    for (int code : {0, 2, 108, 113, 114, 119, 128, -1})
        EXPECT_EQ(table.NewElementId(code, project), -1) << code;
}

TEST(ElementIds, ProgressBarsCountAgainstTheirOwnLimit)
{
    FakePageProject project;
    // Kind 120 is limited by the progress-bar slot. The bitmap slot is set higher but does not
    // limit progress bars, and kind 107 still gets ID 0.
    project.limits.slots[kLimitProgressBar] = 2;
    project.limits.slots[kLimitBitmap] = 5;
    CElementTable table;
    AddElement(table, 120, table.NewElementId(120, project));
    AddElement(table, 120, table.NewElementId(120, project));
    // Two progress bars already fill the limit of 2.
    EXPECT_EQ(table.NewElementId(120, project), -1);
    EXPECT_EQ(table.NewElementId(107, project), 0);
}

TEST(ElementIds, ReleaseAndClaim)
{
    FakePageProject project;
    CElementTable table;
    for (int i = 0; i < 4; ++i)
        table.NewElementId(125, project);
    // Kind 125 has handed out IDs 0 to 3 here; releasing ID 1 returns 1.
    EXPECT_EQ(table.ReleaseElementId(125, 1), 1);
    EXPECT_EQ(table.ReleaseElementId(108, 1), 1); // no allocator: nothing
    // Claiming ID 1 takes it back, so the next new ID is 4 and not the released 1.
    table.ClaimElementId(1, 125);
    EXPECT_EQ(table.NewElementId(125, project), 4);
}

// ---- creation ----

class InsertElement : public ::testing::Test {
protected:
    FakePageProject project;
    FakeEditorHost host;
    CWorkArea page;

    void SetUp() override { page.SetHost(&host); }
    // Inserts through the page's table and returns the new element, or nullptr when the insertion
    // reports anything but 1. On success it also checks that exactly one element was appended and
    // takes the last one as the new element.
    CPageElement* Insert(int kind, PixelRect rect = {20, 40, 120, 100})
    {
        const size_t before = page.elements.Elements().size();
        if (page.elements.InsertNewElement(kind, &page, rect, project) != 1)
            return nullptr;
        EXPECT_EQ(page.elements.Elements().size(), before + 1);
        return page.elements.Elements().back().get();
    }
};

TEST_F(InsertElement, CreatesSelectsAndTellsTheWindows)
{
    // At zoom 2 the screen rectangle is halved into page coordinates: 20, 40, 120, 100 becomes 10,
    // 20, 60, 50.
    host.zoom = 2.0f;
    // The page's default no-title value and the project's GUI font setting are both copied into
    // the new element.
    page.defaultNoTitle = 1;
    project.guiFont = true;
    CPageElement* e = Insert(103, {20, 40, 120, 100});
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->id, 0);
    EXPECT_EQ(e->screenRect, (PixelRect{20, 40, 120, 100}));
    EXPECT_EQ(e->pageRect, (PixelRect{10, 20, 60, 50}));
    EXPECT_TRUE(e->selected);
    EXPECT_EQ(e->noTitle, 1);
    EXPECT_EQ(e->fontName, QStringLiteral("24_ASCII_Sys"));
    EXPECT_EQ(e->outlineColor, Rgb(180, 50, 50));
    // The host gets one ShowProperties call with kind 103 and the new element and one
    // tool-finished notice, and the project is marked modified once.
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].first, 103);
    EXPECT_EQ(host.shown[0].second, e);
    EXPECT_EQ(host.toolsFinished, 1);
    EXPECT_EQ(project.modifiedCount, 1);
}

TEST_F(InsertElement, ElementsThatGoAreToldBeforeTheyAreDeleted)
{
    CPageElement* key = Insert(100);
    CPageElement* other = Insert(101);
    key->hasPopup = 1;
    key->popupTitle = std::make_unique<CPageElement>();
    key->popupWindow = std::make_unique<CPageElement>();
    CObject* title = key->popupTitle.get();
    CObject* window = key->popupWindow.get();

    // Companions are announced before their key: title, window, then the key itself.
    ASSERT_EQ(page.elements.RemoveElement(key, project), 1);
    EXPECT_EQ(host.removed, (std::vector<CObject*>{title, window, key}));
    // A second removal of the same pointer finds nothing on the page, returns 0 and sends no
    // notice.
    EXPECT_EQ(page.elements.RemoveElement(key, project), 0);
    EXPECT_EQ(host.removed.size(), 3u);

    host.removed.clear();
    // Closing announces each remaining element and then the page itself.
    page.TellClosing();
    EXPECT_EQ(host.removed, (std::vector<CObject*>{other, &page}));

    host.removed.clear();
    // Reset announces the elements still on the page; a second Reset has none left to announce.
    page.Reset(432);
    EXPECT_EQ(host.removed, (std::vector<CObject*>{other}));
    page.Reset(432);
    EXPECT_EQ(host.removed.size(), 1u);
}

TEST_F(InsertElement, RefusalsChangeNothing)
{
    // With the QR code limit at 1, the second QR code below is refused.
    project.limits.slots[kLimitQrCode] = 1;
    ASSERT_NE(Insert(126), nullptr);
    EXPECT_EQ(page.elements.InsertNewElement(126, &page, {0, 0, 10, 10}, project), 0);
    // An unknown kind and a null page are refused as well. None of the refusals adds an element,
    // marks the project or finishes the tool.
    EXPECT_EQ(page.elements.InsertNewElement(0, &page, {0, 0, 10, 10}, project), 0);
    EXPECT_EQ(page.elements.InsertNewElement(100, nullptr, {0, 0, 10, 10}, project), 0);
    EXPECT_EQ(page.elements.Elements().size(), 1u);
    EXPECT_EQ(project.modifiedCount, 1);
    EXPECT_EQ(host.toolsFinished, 1);
}

TEST_F(InsertElement, StartValuesByKind)
{
    CPageElement* key = Insert(100);
    EXPECT_EQ(key->format, QStringLiteral("Signed"));
    EXPECT_EQ(key->mode, 127);
    EXPECT_EQ(key->text, QStringLiteral("Touch Key"));

    CPageElement* str = Insert(101);
    EXPECT_EQ(str->text, QStringLiteral("Abc"));
    EXPECT_EQ(str->option, 127);
    EXPECT_EQ(str->transparent, -1);

    // Kinds 102, 104 and 124 start with transparent at -1, while kind 106 starts at 0.
    for (int kind : {102, 104, 124})
        EXPECT_EQ(Insert(kind)->transparent, -1) << kind;
    EXPECT_EQ(Insert(106)->transparent, 0);

    CPageElement* number = Insert(103);
    EXPECT_EQ(number->text, QStringLiteral("123"));
    EXPECT_EQ(number->transparent, -1);

    CPageElement* bar = Insert(120);
    EXPECT_EQ(std::tie(bar->param1, bar->param2, bar->minValue, bar->maxValue), std::make_tuple(10, 5, 1, 100));
    EXPECT_EQ(bar->text, QStringLiteral("100"));
    EXPECT_EQ(bar->outlineColor, Rgb(255, 50, 50));

    CPageElement* indexed = Insert(121);
    EXPECT_EQ(std::tie(indexed->minValue, indexed->maxValue), std::make_tuple(0, 0));
    EXPECT_EQ(indexed->text, QStringLiteral("0"));

    EXPECT_EQ(Insert(122)->mask, QStringLiteral("0xFFFF"));

    CPageElement* virtualKey = Insert(123);
    EXPECT_EQ(std::tie(virtualKey->option, virtualKey->mode), std::make_tuple(1, 127));
    EXPECT_EQ(virtualKey->format, QStringLiteral("Signed"));

    CPageElement* bits = Insert(125);
    EXPECT_EQ(bits->format, QStringLiteral("00000001"));
    EXPECT_EQ(bits->text, QStringLiteral("1"));
    EXPECT_EQ(bits->iconName2, QStringLiteral("None"));

    // The 101 x 51 rectangle gives param1 50 and param2 25, half of each side in integer division.
    CPageElement* dial = Insert(127, {0, 0, 101, 51});
    EXPECT_EQ(std::tie(dial->reportMode, dial->minValue, dial->maxValue), std::make_tuple(1, 0, 180));
    EXPECT_EQ(dial->spacing, 1);
    EXPECT_EQ(std::tie(dial->minValue64, dial->maxValue64), std::make_tuple(qint64(0), qint64(10)));
    EXPECT_EQ(std::tie(dial->param1, dial->param2), std::make_tuple(50, 25));
    EXPECT_EQ(dial->mask, QStringLiteral("Icon Center"));
    EXPECT_EQ(dial->format, QStringLiteral("Normal"));
    EXPECT_EQ(dial->iconName, QStringLiteral("None"));
    EXPECT_EQ(dial->iconName2, QStringLiteral("None"));
}

TEST_F(InsertElement, QrCodeBecomesASquareOnTheScreen)
{
    // A QR code keeps its top-left corner and gets a 188-pixel square page rectangle whatever size
    // was dragged: 10, 20 becomes 10, 20, 198, 208.
    CPageElement* qr = Insert(126, {10, 20, 30, 40});
    EXPECT_EQ(qr->text, QStringLiteral("QR Code 0"));
    EXPECT_EQ(std::tie(qr->mode, qr->param1), std::make_tuple(4, 45));
    EXPECT_EQ(qr->pageRect, (PixelRect{10, 20, 198, 208}));
    EXPECT_EQ(qr->screenRect, qr->pageRect);

    // At zoom 0.5 the screen point 350, 200 is page point 700, 400. A 188 square there would pass
    // the 800 x 480 screen, so it is pulled back to end at the edge: 612 = 800 - 188 and 292 = 480
    // - 188. The screen rectangle is that page rectangle halved.
    host.zoom = 0.5f;
    CPageElement* corner = Insert(126, {350, 200, 390, 230}); // page (700, 400)
    EXPECT_EQ(corner->pageRect, (PixelRect{612, 292, 800, 480}));
    EXPECT_EQ(corner->screenRect, (PixelRect{306, 146, 400, 240}));
}

// ---- references ----

TEST(ValidateReferences, ElementsStayOnTheScreen)
{
    FakePageProject project;
    struct Case {
        PixelRect before;
        PixelRect after;
    };
    // An element inside the 800 x 480 screen is left as it is, and one wider than the screen is
    // clipped to 800. One that runs off the bottom but fits in height moves to top 0 and keeps its
    // height of 90. One that sticks out on both sides is clipped to 0 and 800.
    const Case cases[] = {
        {{10, 10, 790, 470}, {10, 10, 790, 470}},
        {{0, 0, 900, 20}, {0, 0, 800, 20}},
        {{700, 400, 760, 490}, {700, 0, 760, 90}},
        {{-5, 0, 801, 10}, {0, 0, 800, 10}},
    };
    for (const Case& c : cases) {
        CPageElement e;
        e.kind = 105;
        e.iconName = QStringLiteral("None");
        e.pageRect = c.before;
        ValidateElementReferences(e, project);
        EXPECT_EQ(e.pageRect, c.after);
    }
}

TEST(ValidateReferences, MissingReferencesBecomeNone)
{
    FakePageProject project;
    // The fake matches names on their first six characters, so a stored key followed by a suffix
    // counts as present.
    project.icons = {QStringLiteral("DI0001")};
    project.pages = {QStringLiteral("PG0001")};
    project.animations = {QStringLiteral("ANI001")};
    project.vps = {QStringLiteral("0x080000")};
    project.fonts.insert(QStringLiteral("kept font"), 20);

    CPageElement icon;
    icon.kind = 106;
    icon.pageRect = {10, 10, 50, 50};
    // Only the missing first icon is set to None; the second icon, the known VP and the rectangle
    // are all kept.
    icon.iconName = QStringLiteral("DI0002-gone");
    icon.iconName2 = QStringLiteral("DI0001-here");
    icon.vpName = QStringLiteral("0x080000");
    ValidateElementReferences(icon, project);
    EXPECT_EQ(icon.iconName, QStringLiteral("None"));
    EXPECT_EQ(icon.iconName2, QStringLiteral("DI0001-here"));
    EXPECT_EQ(icon.vpName, QStringLiteral("0x080000"));
    EXPECT_EQ(icon.pageRect, (PixelRect{10, 10, 50, 50}));

    CPageElement text;
    text.kind = 101;
    // A missing font falls back to the default font name, and an unknown VP becomes None.
    text.fontName = QStringLiteral("lost font");
    text.vpName = QStringLiteral("0x000080");
    text.iconName = QStringLiteral("DI0009");
    ValidateElementReferences(text, project);
    EXPECT_EQ(text.fontName, QStringLiteral("24_ASCII_SONG (12x24)"));
    EXPECT_EQ(text.vpName, QStringLiteral("None"));
    EXPECT_EQ(text.iconName, QStringLiteral("DI0009")); // text kinds hold no icon

    CPageElement animation;
    // Animation elements check their icon name against the animation set, not the icon set.
    animation.kind = 105;
    animation.iconName = QStringLiteral("ANI001-run");
    ValidateElementReferences(animation, project);
    EXPECT_EQ(animation.iconName, QStringLiteral("ANI001-run"));
    animation.iconName = QStringLiteral("ANI002");
    ValidateElementReferences(animation, project);
    EXPECT_EQ(animation.iconName, QStringLiteral("None"));

    // A touch key's picture may name either a background or an icon; only a name found in neither
    // becomes None.
    project.backgrounds = {QStringLiteral("DP0001")};
    CPageElement pressed;
    pressed.kind = 100;
    pressed.iconName = QStringLiteral("DP0001-bg"); // the cropped background look
    ValidateElementReferences(pressed, project);
    EXPECT_EQ(pressed.iconName, QStringLiteral("DP0001-bg"));
    pressed.iconName = QStringLiteral("DI0001");
    ValidateElementReferences(pressed, project);
    EXPECT_EQ(pressed.iconName, QStringLiteral("DI0001"));
    pressed.iconName = QStringLiteral("DP0002");
    ValidateElementReferences(pressed, project);
    EXPECT_EQ(pressed.iconName, QStringLiteral("None"));

    // The target pages of the key and of its popup window are both checked, and the popup title
    // keeps its known font.
    CPageElement key;
    key.kind = 123;
    key.targetPage = QStringLiteral("PG0002-Other");
    key.hasPopup = 1;
    key.popupTitle = std::make_unique<CPageElement>();
    key.popupTitle->fontName = QStringLiteral("kept font");
    key.popupWindow = std::make_unique<CPageElement>();
    key.popupWindow->targetPage = QStringLiteral("PG0005");
    ValidateElementReferences(key, project);
    EXPECT_EQ(key.targetPage, QStringLiteral("None"));
    EXPECT_EQ(key.popupWindow->targetPage, QStringLiteral("None"));
    EXPECT_EQ(key.popupTitle->fontName, QStringLiteral("kept font"));
}

TEST(ReplaceNames, IconsBackgroundsAndPages)
{
    FakePageProject project;
    CElementTable table;
    CPageElement* staticIcon = AddElement(table, 106, 0);
    // Every element holds the key DI0003 in some form. Matching uses the first six characters, so
    // DI0030-face is left alone.
    staticIcon->iconName = QStringLiteral("DI0003-old");
    CPageElement* bar = AddElement(table, 120, 0);
    bar->iconName = QStringLiteral("DI0003");
    CPageElement* bits = AddElement(table, 125, 0);
    bits->iconName = QStringLiteral("DI0003");
    bits->iconName2 = QStringLiteral("DI0003-zero");
    CPageElement* dial = AddElement(table, 127, 0);
    dial->iconName = QStringLiteral("DI0030-face");
    dial->iconName2 = QStringLiteral("DI0003-needle");
    CPageElement* label = AddElement(table, 102, 0); // a Static String's text is no icon
    label->iconName2 = QStringLiteral("DI0003");
    CPageElement* key = AddElement(table, 100, 0);
    key->iconName = QStringLiteral("DP0003-bg");
    key->targetPage = QStringLiteral("PG0003-Main");
    CPageElement* virtualKey = AddElement(table, 123, 0);
    virtualKey->targetPage = QStringLiteral("PG0003");
    virtualKey->hasPopup = 1;
    virtualKey->popupTitle = std::make_unique<CPageElement>();
    virtualKey->popupWindow = std::make_unique<CPageElement>();
    virtualKey->popupWindow->targetPage = QStringLiteral("PG0003-Main");

    // The whole new name takes the place of the old one. The static icon's picture path is rebuilt
    // as the icons folder, the new key and .jpg, while the progress bar's path stays empty.
    table.ReplaceIconName(QStringLiteral("DI0003"), QStringLiteral("DI0007-new"), project);
    EXPECT_EQ(staticIcon->iconName, QStringLiteral("DI0007-new"));
    EXPECT_EQ(staticIcon->picturePath, QStringLiteral("/icons/DI0007.jpg"));
    EXPECT_EQ(bar->iconName, QStringLiteral("DI0007-new"));
    EXPECT_EQ(bar->picturePath, QString());
    EXPECT_EQ(bits->iconName, QStringLiteral("DI0007-new"));
    EXPECT_EQ(bits->iconName2, QStringLiteral("DI0007-new"));
    EXPECT_EQ(dial->iconName, QStringLiteral("DI0030-face"));
    EXPECT_EQ(dial->iconName2, QStringLiteral("DI0007-new"));
    EXPECT_EQ(label->iconName2, QStringLiteral("DI0003"));

    // DP0003-bg is replaced as a whole, so its suffix is dropped.
    table.ReplaceBackgroundName(QStringLiteral("DP0003"), QStringLiteral("DP0004"));
    EXPECT_EQ(key->iconName, QStringLiteral("DP0004"));

    // Page references are replaced in the key, in the virtual key and in the virtual key's popup
    // window.
    table.ReplacePageName(QStringLiteral("PG0003"), QStringLiteral("PG0009-Main"));
    EXPECT_EQ(key->targetPage, QStringLiteral("PG0009-Main"));
    EXPECT_EQ(virtualKey->targetPage, QStringLiteral("PG0009-Main"));
    EXPECT_EQ(virtualKey->popupWindow->targetPage, QStringLiteral("PG0009-Main"));
}

TEST(FitSliders, WidenByHalfTheKnob)
{
    FakePageProject project;
    // A 21 x 11 knob gives halves of 10 across and 5 down in integer division.
    project.iconSizes.insert(QStringLiteral("DI0001"), QSize(21, 11));
    CElementTable table;
    struct Case {
        int mode;
        const char* icon;
        PixelRect before;
        PixelRect after;
    };
    // Modes 4 and 5 widen left and right by 10, and modes 6 and 7 widen top and bottom by 5, all
    // clipped to the screen. So 5 - 10 and 795 + 10 become 0 and 800, and 2 - 5 and 478 + 5 become
    // 0 and 480. Mode 3, the icon None and an unknown icon leave the rectangle as it is.
    const Case cases[] = {
        {4, "DI0001", {100, 100, 300, 120}, {90, 100, 310, 120}},
        {5, "DI0001", {5, 100, 795, 120}, {0, 100, 800, 120}},
        {6, "DI0001", {100, 100, 120, 300}, {100, 95, 120, 305}},
        {7, "DI0001", {100, 2, 120, 478}, {100, 0, 120, 480}},
        {3, "DI0001", {100, 100, 300, 120}, {100, 100, 300, 120}}, // a colour bar
        {4, "None", {100, 100, 300, 120}, {100, 100, 300, 120}},
        {4, "DI0002", {100, 100, 300, 120}, {100, 100, 300, 120}}, // no such icon: 0 x 0
    };
    for (const Case& c : cases) {
        CPageElement* e = AddElement(table, 120, 0, c.before);
        e->mode = c.mode;
        e->iconName = QString::fromLatin1(c.icon);
    }
    // A kind 121 element in mode 4 is not fitted and keeps its rectangle.
    AddElement(table, 121, 0, {100, 100, 300, 120})->mode = 4;
    table.FitSlidersToKnobs(project);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(table.Elements()[i]->pageRect, cases[i].after) << i;
    EXPECT_EQ(table.Elements().back()->pageRect, (PixelRect{100, 100, 300, 120}));
}

// ---- filter, selection, reset ----

TEST(KindFilter, ShowAndHide)
{
    CElementTable table;
    CPageElement* key = AddElement(table, 100, 0);
    key->hasPopup = 1;
    key->selected = true;
    key->popupTitle = std::make_unique<CPageElement>();
    key->popupWindow = std::make_unique<CPageElement>();
    CPageElement* number = AddElement(table, 103, 0);

    // Code 2 acts on every element, the key's companions included.
    table.HideKind(2);
    EXPECT_FALSE(key->shown);
    EXPECT_FALSE(number->shown);
    EXPECT_FALSE(key->popupTitle->shown);
    table.ShowKind(2);
    EXPECT_TRUE(key->shown && number->shown && key->popupWindow->shown);
    // Showing one kind hides every other kind, and hiding one kind shows every other kind.
    table.ShowKind(103);
    EXPECT_FALSE(key->shown);
    EXPECT_TRUE(number->shown);
    table.HideKind(103);
    EXPECT_TRUE(key->shown);
    EXPECT_FALSE(number->shown);
}

TEST(Selection, CountAndFirst)
{
    CElementTable table;
    AddElement(table, 100, 0);
    CPageElement* second = AddElement(table, 103, 0);
    CPageElement* third = AddElement(table, 103, 1);
    EXPECT_EQ(table.CountSelected(), 0);
    EXPECT_EQ(table.GetFirstSelected(), nullptr);
    third->selected = true;
    second->selected = true;
    EXPECT_EQ(table.CountSelected(), 2);
    // The first selected element is the first one in table order, not the first one marked.
    EXPECT_EQ(table.GetFirstSelected(), second);
}

TEST(ElementTableReset, DeletesElementsAndEventsAndResetsKnownAllocators)
{
    struct Case {
        int version;
        int resetAllocators;
    };
    // Reset clears only the allocators the given version knows: 10 below 283, 11 up to 299, 14
    // from 300 and 20 from 324. The rest keep their counter of 1.
    const Case cases[] = {{282, 10}, {283, 11}, {300, 14}, {324, 20}, {432, 20}};
    for (const Case& c : cases) {
        CElementTable table;
        AddElement(table, 100, 0);
        table.Events().push_back(std::make_unique<CPageEvent>());
        for (int i = 0; i < 20; ++i)
            table.Allocator(i).NextId();
        table.Reset(c.version);
        EXPECT_TRUE(table.Elements().empty());
        EXPECT_TRUE(table.Events().empty());
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(table.Allocator(i).Counter(), i < c.resetAllocators ? 0u : 1u) << c.version << " " << i;
    }
}

} // namespace
