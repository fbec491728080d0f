/*
 * Checks how a page is stored, loaded, validated and edited. FillPage builds one shared page with
 * a parent element and its two pop-up children, a second element with a VP and a font, two events
 * and an initial page value, and most tests start from it. StoreObject and LoadWholeObject
 * serialise in memory, while PageFile does the same through files. The tests pin the exact byte
 * layout and require byte-identical round trips. They also check that truncated or flipped bytes
 * end in ArchiveError rather than a crash, and that references the project does not know become
 * "None". The last test imports a foreign page file into a CPagesTable under a new id.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "editor/PageElement.h"
#include "editor/PageFile.h"
#include "editor/WorkArea.h"
#include "FakePageProject.h"
#include "project/Archive.h"
#include "project/PageEvent.h"
#include "project/PagesTable.h"
#include "project/VPElement.h"
#include "RecordBytes.h"
#include "support/Bytes.h"
#include "support/Files.h"
#include "support/ArchiveBytes.h"

namespace {

// A page with a key and its pop-up pair, a number, two events and an initial VP value.
void FillPage(CWorkArea& page)
{
    // The digits after "PG" give the page id that GetPageId returns.
    page.pageName = QStringLiteral("PG0004-Menu");
    page.backgroundIsPicture = 1;
    page.backgroundColor = 0x00112233;
    page.backgroundName = QStringLiteral("DP0002-sky");
    // A non-zero delay puts linkedPage in use, so ValidateReferences checks it; with delay 0 it is
    // left alone.
    page.autoJumpDelay = 30;
    page.linkedPage = QStringLiteral("PG0001");
    page.defaultNoTitle = 1;
    auto key = std::make_unique<CPageElement>();
    key->kind = 100;
    key->id = 2;
    key->hasPopup = 1;
    // The pop-up title and window are owned by the element and stored with it. The window's
    // targetPage is one more reference that validation clears.
    key->popupTitle = std::make_unique<CPageElement>();
    key->popupTitle->kind = 113;
    key->popupWindow = std::make_unique<CPageElement>();
    key->popupWindow->kind = 114;
    key->popupWindow->targetPage = QStringLiteral("PG0001");
    page.elements.Append(std::move(key));
    auto number = std::make_unique<CPageElement>();
    number->kind = 103;
    // Neither FakePageProject setup lists this VP, so validation turns it into "None".
    number->vpName = QStringLiteral("0x080002");
    number->fontName = QStringLiteral("16_ASCII");
    page.elements.Append(std::move(number));
    for (int id : {0, 1}) {
        auto event = std::make_unique<CPageEvent>();
        event->id = id;
        // Event 0 uses 0x020000 and event 1 uses 0x080000. The validation test knows only the
        // second, and the import test knows only the first.
        event->vpName = id ? QStringLiteral("0x080000") : QStringLiteral("0x020000");
        page.elements.Events().push_back(std::move(event));
    }
    // Reserving the element's id 2 in allocator 0 keeps that allocator non-empty in the stored
    // bytes.
    page.elements.Allocator(0).ReserveId(2);
    // The initial value "5" is what the round-trip test reads back.
    page.pageVps.InsertFront(std::make_unique<CVPElement>(0, 110, QStringLiteral("0x020000"), QStringLiteral("5")));
}

TEST(PageFile, EmptyColourPageLayout)
{
    CWorkArea page;
    page.pageName = QStringLiteral("PG0000");
    page.backgroundColor = 0x00FF8040;
    RecordBytes expected;
    // A fresh page stores "None" for both of its unset name references.
    expected.Text(QStringLiteral("PG0000")).U32(0).U32(0x00FF8040).Text(QStringLiteral("None"));
    expected.U32(0).Text(QStringLiteral("None")).U32(0);
    expected.U16(0).U16(0).U16(0).U16(0); // elements, events, two unused lists
    // All twenty allocators are written even when empty, so an empty page still carries them.
    for (int i = 0; i < 20; ++i)
        expected.EmptyAllocator();
    expected.U16(0).U16(0); // the two page VP lists
    // Comparing hex dumps makes a failure show which bytes differ.
    EXPECT_EQ(HexDump(StoreObject(page)), HexDump(expected.Bytes()));
}

TEST(PageFile, PageWithElementsEventsAndValuesRoundTrips)
{
    CWorkArea page;
    FillPage(page);
    const QByteArray stored = StoreObject(page);
    CWorkArea loaded;
    LoadWholeObject(stored, loaded);
    EXPECT_EQ(loaded.pageName, QStringLiteral("PG0004-Menu"));
    EXPECT_EQ(loaded.autoJumpDelay, 30);
    ASSERT_EQ(loaded.elements.Elements().size(), 2u);
    ASSERT_TRUE(loaded.elements.Elements()[0]->popupWindow);
    EXPECT_EQ(loaded.elements.Elements()[0]->popupWindow->targetPage, QStringLiteral("PG0001"));
    EXPECT_EQ(loaded.elements.Events().size(), 2u);
    ASSERT_EQ(loaded.pageVps.Entries().size(), 1u);
    EXPECT_EQ(loaded.pageVps.Entries()[0]->value, QStringLiteral("5"));
    // Storing the loaded page again must reproduce the bytes exactly, so no member may be lost or
    // changed by loading.
    EXPECT_EQ(StoreObject(loaded), stored);
}

TEST(PageFile, DamagedFilesAreErrors)
{
    CWorkArea page;
    FillPage(page);
    const QByteArray stored = StoreObject(page);
    // Every strict prefix of a valid stream, the empty one included, has to throw ArchiveError.
    for (qsizetype n = 0; n < stored.size(); ++n) {
        CWorkArea target;
        QByteArray cut = stored.left(n);
        CArchive ar(&cut, CArchive::Mode::Load);
        EXPECT_THROW(target.Serialize(ar), ArchiveError) << n;
    }
    // Every single byte flipped: a clean error or a page, never a crash.
    for (qsizetype i = 0; i < stored.size(); ++i) {
        QByteArray damaged = stored;
        // XOR with 0xFF flips every bit of one byte. Any exception other than ArchiveError escapes
        // the try and fails the test.
        damaged[i] = char(damaged[i] ^ 0xFF);
        CWorkArea target;
        CArchive ar(&damaged, CArchive::Mode::Load);
        try {
            target.Serialize(ar);
        } catch (const ArchiveError&) {
        }
    }
}

// A damaged page whose page VP list holds a list object that holds itself, a million levels
// deep (four bytes a level). Runs out of stack until the archive bounds how deeply object
// records nest; enable it then.
TEST(PageFile, ObjectsNestedWithoutEndAreAnError)
{
    CWorkArea empty;
    QByteArray bytes = StoreObject(empty);
    // Drops the two zero counts at the end of an empty page, so the hand-built list takes the
    // place of the first list.
    bytes.chop(4); // the two empty page VP lists
    RecordBytes nested;
    // A count of 1, then a record that names the class CPageVPManager; each level after it repeats
    // count 1 and a reference back to that class.
    nested.U16(1).U16(0xFFFF).U16(0).U16(14).Raw("CPageVPManager");
    for (int level = 0; level < 1000000; ++level)
        nested.U16(1).U16(0x8001); // one entry: an object of that class again
    bytes += nested.Bytes();
    CWorkArea target;
    CArchive ar(&bytes, CArchive::Mode::Load);
    EXPECT_THROW(target.Serialize(ar), ArchiveError);
}

TEST(PageFile, FilesThroughTheDisk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PG0004"));
    CWorkArea page;
    FillPage(page);
    // A default ArchiveContext writes the current format, the only one Store accepts.
    PageFile::Store(path, page, ArchiveContext{});
    CWorkArea loaded;
    PageFile::Load(path, loaded, ArchiveContext{});
    EXPECT_EQ(StoreObject(loaded), StoreObject(page));
    CWorkArea missing;
    // Loading a path with no file throws ArchiveError and does not return an empty page.
    EXPECT_THROW(PageFile::Load(dir.filePath(QStringLiteral("PG0099")), missing, ArchiveContext{}), ArchiveError);
}

TEST(PageFile, OnlyTheCurrentFormatIsStored)
{
    // The page writes every member whatever the version, so an older version's file could not
    // be read back: the store is refused and the file stays as it was.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PG0004"));
    WriteFile(path, QByteArray("old"));
    CWorkArea page;
    FillPage(page);
    ArchiveContext older;
    // Any version other than the current one makes Store throw before it writes anything.
    older.formatVersion = 324;
    EXPECT_THROW(PageFile::Store(path, page, older), ArchiveError);
    // The old file content proves the refused store did not truncate or replace the file.
    EXPECT_EQ(ReadFile(path), QByteArray("old"));
    EXPECT_EQ(PageFile::Bytes(page, ArchiveContext{}), StoreObject(page));
}

TEST(WorkArea, PageIdFromTheKey)
{
    // Digits are read after an optional "PG" and up to an optional dash. "PG00x5" gives 0 rather
    // than 5: a stray character makes the whole id 0.
    const std::pair<const char*, int> cases[] = {
        {"PG0012-Start", 12}, {"PG0003-Main", 3}, {"PG0999", 999}, {"PG0", 0}, {"12", 12}, {"", 0}, {"PG00x5", 0},
    };
    for (const auto& [name, id] : cases) {
        CWorkArea page;
        page.pageName = QString::fromLatin1(name);
        EXPECT_EQ(page.GetPageId(), id) << name;
    }
}

TEST(WorkArea, BackgroundPictureOrColour)
{
    QTemporaryDir dir;
    FakePageProject project;
    project.backgroundsFolder = dir.path() + QLatin1Char('/');
    // Keys map to file names, which are looked up with ".bmp" in backgroundsFolder.
    project.backgroundFiles.insert(QStringLiteral("DP0002"), QStringLiteral("DP0002"));
    project.backgroundFiles.insert(QStringLiteral("DP0003"), QStringLiteral("DP0003"));
    // Only DP0002 gets a file, and just two bytes long; the checks below need only that it exists.
    WriteFile(dir.filePath(QStringLiteral("DP0002.bmp")), "BM");

    CWorkArea page;
    // The lookup uses the key before the dash, while the full name "DP0002-sky" is what the page
    // keeps.
    page.SetBackgroundImage(QStringLiteral("DP0002-sky"), project);
    EXPECT_EQ(page.backgroundIsPicture, 1);
    EXPECT_EQ(page.backgroundName, QStringLiteral("DP0002-sky"));
    EXPECT_EQ(page.backgroundPath, dir.filePath(QStringLiteral("DP0002.bmp")));

    page.SetBackgroundImage(QStringLiteral("DP0003-gone"), project); // in the table, no file
    EXPECT_EQ(page.backgroundIsPicture, 0);
    EXPECT_EQ(page.backgroundName, QStringLiteral("None"));
    // First a valid picture, then an unknown key: the failed set still resets the page to colour
    // and does not keep the old picture.
    page.SetBackgroundImage(QStringLiteral("DP0002"), project);
    page.SetBackgroundImage(QStringLiteral("DP0007"), project); // not in the table
    EXPECT_EQ(page.backgroundIsPicture, 0);
    EXPECT_EQ(page.backgroundName, QStringLiteral("None"));

    page.SetBackgroundImage(QStringLiteral("DP0002"), project);
    // Setting a colour drops any picture and resets the name to "None".
    page.SetBackgroundColor(0x0000FF00);
    EXPECT_EQ(page.backgroundIsPicture, 0);
    EXPECT_EQ(page.backgroundColor, 0x0000FF00u);
    EXPECT_EQ(page.backgroundName, QStringLiteral("None"));
}

TEST(WorkArea, BackgroundFileOutsideItsFolderIsNotTaken)
{
    QTemporaryDir dir;
    FakePageProject project;
    project.backgroundsFolder = dir.path() + QStringLiteral("/Background Images/");
    ASSERT_TRUE(QDir().mkpath(project.backgroundsFolder));
    // The file name climbs out of the backgrounds folder. The picture exists there, but it is
    // still refused.
    project.backgroundFiles.insert(QStringLiteral("DP0004"), QStringLiteral("../DP0004"));
    WriteFile(dir.filePath(QStringLiteral("DP0004.bmp")), "BM");

    CWorkArea page;
    page.SetBackgroundImage(QStringLiteral("DP0004"), project);
    EXPECT_EQ(page.backgroundIsPicture, 0);
    EXPECT_EQ(page.backgroundName, QStringLiteral("None"));
}

TEST(WorkArea, ValidateReferencesOfAnImportedPage)
{
    FakePageProject project;
    project.vps = {QStringLiteral("0x080000")};
    project.fonts.insert(QStringLiteral("16_ASCII"), 20);
    CWorkArea page;
    FillPage(page);
    // DP0002-sky and PG0001 are unknown to this project, and linkedPage counts because the delay
    // is 30, so both become "None". The font is known, so it stays.
    page.ValidateReferences(project);
    EXPECT_EQ(page.backgroundName, QStringLiteral("None"));
    EXPECT_EQ(page.linkedPage, QStringLiteral("None"));
    const auto& elements = page.elements.Elements();
    EXPECT_EQ(elements[0]->popupWindow->targetPage, QStringLiteral("None"));
    EXPECT_EQ(elements[1]->vpName, QStringLiteral("None"));
    EXPECT_EQ(elements[1]->fontName, QStringLiteral("16_ASCII"));
    EXPECT_EQ(page.elements.Events()[0]->vpName, QStringLiteral("None"));
    EXPECT_EQ(page.elements.Events()[1]->vpName, QStringLiteral("0x080000"));

    // Without a delay the linked page is not in use and stays as it is.
    CWorkArea unlinked;
    // Delay 0, so the unknown linked page is not checked.
    unlinked.linkedPage = QStringLiteral("PG0044");
    unlinked.ValidateReferences(project);
    EXPECT_EQ(unlinked.linkedPage, QStringLiteral("PG0044"));
}

TEST(WorkArea, FontRenamesAndUse)
{
    FakeEditorHost host;
    CWorkArea page;
    FillPage(page);
    EXPECT_TRUE(page.UsesFont(QStringLiteral("16_ASCII")));
    // The font name match is case-sensitive.
    EXPECT_FALSE(page.UsesFont(QStringLiteral("16_ascii")));
    // With no host set, the rename only changes names.
    page.ReplaceFontName(QStringLiteral("16_ASCII"), QStringLiteral("20_ASCII"));
    EXPECT_TRUE(page.UsesFont(QStringLiteral("20_ASCII")));
    EXPECT_FALSE(page.UsesFont(QStringLiteral("16_ASCII")));

    page.SetHost(&host);
    // Once a host is set, each renamed element is reported to it with its kind and pointer; only
    // the number element uses the font.
    page.ReplaceFontName(QStringLiteral("20_ASCII"), QStringLiteral("24_ASCII"));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].first, 103);
    EXPECT_EQ(host.shown[0].second, page.elements.Elements()[1].get());
}

TEST(WorkArea, ResetMakesAnEmptyColourPage)
{
    CWorkArea page;
    FillPage(page);
    page.Reset(432);
    CWorkArea fresh;
    // Reset must leave nothing of the filled page, down to the stored bytes, and drop the initial
    // page values.
    EXPECT_EQ(StoreObject(page), StoreObject(fresh));
    EXPECT_TRUE(page.pageVps.Entries().empty());
}

TEST(WorkArea, PageVpIdsArePerKindAndStartAgainOnReset)
{
    CWorkArea page;
    // Only kinds 110, 111 and 112 have an id counter; any other kind gets nullptr.
    for (int kind : {109, 113, 0, -1})
        EXPECT_EQ(page.PageVpIds(kind), nullptr) << kind;
    // Each kind counts on its own from 0, so taking from 110 does not move 111.
    EXPECT_EQ(page.PageVpIds(110)->NextId(), 0u);
    EXPECT_EQ(page.PageVpIds(110)->NextId(), 1u);
    EXPECT_EQ(page.PageVpIds(111)->NextId(), 0u);
    EXPECT_EQ(page.PageVpIds(112)->NextId(), 0u);
    // Not part of the page file.
    CWorkArea fresh;
    // The counters are left out of the page file, so a page that used them stores like a fresh
    // one.
    EXPECT_EQ(StoreObject(page), StoreObject(fresh));
    // Reset sets every counter back to 0.
    page.Reset(432);
    for (int kind : {110, 111, 112})
        EXPECT_EQ(page.PageVpIds(kind)->NextId(), 0u) << kind;
}

TEST(ImportedPage, ImportRenamesThePageAndClearsForeignReferences)
{
    QTemporaryDir dir;
    const QString pages = dir.filePath(QStringLiteral("Pages")) + QLatin1Char('/');
    QDir().mkpath(pages);
    const QString other = dir.filePath(QStringLiteral("PG0003"));
    CWorkArea foreign;
    FillPage(foreign);
    PageFile::Store(other, foreign, ArchiveContext{});

    FakePageProject project;
    // This project knows only the VP of event 0. Event 1 is cleared on import, the reverse of the
    // validation test.
    project.vps = {QStringLiteral("0x020000")};
    ImportedPageStore store(project, ArchiveContext{});
    CPagesTable table;
    // Five new pages take ids 0 to 4, so the import is given id 5.
    for (int i = 0; i < 5; ++i)
        table.NewPage();
    EXPECT_EQ(table.ImportPageFile(other, pages, store), 5);

    CWorkArea imported;
    PageFile::Load(pages + QStringLiteral("PG0005"), imported, ArchiveContext{});
    // The imported page is renamed to its new key plus "@" and the name of the file it came from.
    EXPECT_EQ(imported.pageName, QStringLiteral("PG0005-@PG0003"));
    EXPECT_EQ(imported.backgroundName, QStringLiteral("None"));
    EXPECT_EQ(imported.elements.Events()[0]->vpName, QStringLiteral("0x020000"));
    EXPECT_EQ(imported.elements.Events()[1]->vpName, QStringLiteral("None"));

    // A file that is no page is not taken in.
    const QString junk = dir.filePath(QStringLiteral("PG0008"));
    WriteFile(junk, "not a page");
    // A file that does not load as a page returns -1, and no page file is created for it.
    EXPECT_EQ(table.ImportPageFile(junk, pages, store), -1);
    EXPECT_FALSE(QFile::exists(pages + QStringLiteral("PG0006")));
}

} // namespace
