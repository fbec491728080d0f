/*
 * Checks CPagesTable, which keeps page entries keyed PG plus a four-digit id, with page files of
 * that key in a pages folder and ids from a CSequenceFactory. NewPage hands out ids only up to
 * 999. FakePageStore takes the place of the page model on import, so tests can make adoption
 * succeed, refuse or throw, and see which file was adopted under which name. Most tests compare
 * the entry list through Names and the allocator through FreeIds before and after a call. A
 * refusal must leave both, and the page folder, as they were.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <set>

#include "project/Archive.h"
#include "project/PageStore.h"
#include "project/PagesTable.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"
#include "support/ArchiveBytes.h"

namespace {

// Stands in for the page model: "adopting" a page writes the page name given into the file
// after its old content, so tests can see which file was rewritten with which name.
class FakePageStore : public IPageStore {
public:
    enum class Outcome { Adopt, Refuse, Throw };
    Outcome outcome = Outcome::Adopt;
    QStringList calls;

    bool AdoptImportedPage(const QString& pageFile, const QString& pageName) override
    {
        // Every call is recorded, even one that then throws or refuses.
        calls << pageFile;
        if (outcome == Outcome::Throw)
            throw ArchiveError(ArchiveError::Kind::EndOfFile, "damaged page");
        if (outcome == Outcome::Refuse)
            return false;
        // Appending keeps the copied content and adds the name after a bar, as the import test
        // reads back.
        QFile f(pageFile);
        if (!f.open(QIODevice::Append))
            return false;
        f.write("|" + pageName.toUtf8());
        return true;
    }
};

// The ids below `limit` that the allocator would still hand out.
std::set<quint32> FreeIds(const CSequenceFactory& ids, quint32 limit = 40)
{
    std::set<quint32> out;
    for (quint32 id = 0; id < limit; ++id) {
        // An id is free if the counter has not reached it or it was released.
        if (id >= ids.Counter() || ids.IsReleased(id))
            out.insert(id);
    }
    return out;
}

QStringList Names(const CPagesTable& t)
{
    QStringList out;
    for (const auto& e : t.Pages().Entries())
        out << QStringLiteral("%1:%2:%3").arg(e->id).arg(e->name, e->fileName);
    return out;
}

class PagesTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two project-like trees. The victim file in DeletePageByNameKey lies one level above
        // pages, inside work/Resource.
        pages = tmp.path() + QStringLiteral("/work/Resource/Pages/");
        other = tmp.path() + QStringLiteral("/other/Resource/Pages/");
        QDir().mkpath(pages);
        QDir().mkpath(other);
    }
    // Pages 0 to n-1, each with its page file.
    void MakePages(int n)
    {
        for (int i = 0; i < n; ++i) {
            const int id = table.NewPage();
            // Each file holds page<id>, so a moved or copied file can be told apart.
            WriteFile(pages + CPagesTable::PageKey(id), "page" + QByteArray::number(id));
        }
    }

    QTemporaryDir tmp;
    QString pages;
    QString other;
    CPagesTable table;
    FakePageStore store;
};

TEST_F(PagesTableTest, NewPagesTakeTheSmallestFreeIdUpTo999)
{
    EXPECT_EQ(table.NewPage(), 0);
    EXPECT_EQ(table.NewPage(), 1);
    EXPECT_EQ(table.NewPage(), 2);
    EXPECT_EQ(Names(table).front(), QStringLiteral("0:PG0000:PG0000"));
    // Fill to 1000 entries, ids 0 to 999.
    while (table.Pages().Entries().size() < 1000)
        ASSERT_NE(table.NewPage(), -1);
    // No id is left, so -1 is returned and no entry is added.
    EXPECT_EQ(table.NewPage(), -1);
    EXPECT_EQ(table.Pages().Entries().size(), 1000u);
    EXPECT_EQ(table.DeletePage(QStringLiteral("PG0005"), pages), 1);
    // The released 5 is the smallest free id again.
    EXPECT_EQ(table.NewPage(), 5);
}

TEST_F(PagesTableTest, PagesWithGivenIds)
{
    // A given id above the counter moves the counter to 21.
    EXPECT_EQ(table.AddPageWithId(20, QStringLiteral("Home")), 20);
    EXPECT_EQ(table.NewPage(), 21);
    EXPECT_EQ(FreeIds(table.PageIds()).count(0), 0u) << "ids jumped over stay counted as used";
    // InsertPage does not move the counter: it stays 22 after taking 30.
    EXPECT_EQ(table.InsertPage(30, QStringLiteral("Menu")), 30);
    EXPECT_EQ(table.PageIds().Counter(), 22u);
    EXPECT_EQ(table.AddPageWithId(CSequenceFactory::kNoId, QStringLiteral("x")), -1);
    EXPECT_EQ(table.InsertPage(CSequenceFactory::kNoId, QStringLiteral("x")), -1);
    // An id in the released list is taken out when a page gets it.
    table.PageIds().ReleaseId(4);
    EXPECT_EQ(table.AddPageWithId(4, QStringLiteral("Four")), 4);
    EXPECT_FALSE(table.PageIds().IsReleased(4));
    // Entries stay in the order they were added. A given name becomes PG, the id, a dash and the
    // name, while the file base name is the key alone.
    EXPECT_EQ(Names(table), (QStringList{QStringLiteral("20:PG0020-Home:PG0020"), QStringLiteral("21:PG0021:PG0021"),
                                         QStringLiteral("30:PG0030-Menu:PG0030"), QStringLiteral("4:PG0004-Four:PG0004")}));
}

TEST_F(PagesTableTest, ImportCopiesAndAdoptsThePage)
{
    MakePages(5);
    WriteFile(other + "PG0003", "theirs");
    // Id 5 is the next free one, so its stale file is overwritten by the copy.
    WriteFile(pages + "PG0005", "stale"); // a left-over file of a free id is replaced
    EXPECT_EQ(table.ImportPageFile(other + "PG0003", pages, store), 5);
    EXPECT_EQ(Names(table).back(), QStringLiteral("5:PG0005-@PG0003:PG0005"));
    // The copy is adopted under the new name: the new key, a dash, @ and the source file name.
    EXPECT_EQ(ReadFile(pages + "PG0005"), QByteArray("theirs|PG0005-@PG0003"));
    // The source file stays as it was.
    EXPECT_EQ(ReadFile(other + "PG0003"), QByteArray("theirs"));

    WriteFile(other + "Start page", "x");
    EXPECT_EQ(table.ImportPageFile(other + "Start page", pages, store), 6);
    // The source name is cut to six characters, so Start page becomes Start with its trailing
    // space, while ab is kept whole.
    EXPECT_EQ(table.Pages().Entries().back()->name, QStringLiteral("PG0006-@Start "));
    WriteFile(other + "ab", "x");
    EXPECT_EQ(table.ImportPageFile(other + "ab", pages, store), 7);
    EXPECT_EQ(table.Pages().Entries().back()->name, QStringLiteral("PG0007-@ab"));
}

TEST_F(PagesTableTest, RefusedOrFailedImportsLeaveNothingBehind)
{
    MakePages(5);
    WriteFile(other + "PG0003", "theirs");
    const QStringList namesBefore = Names(table);
    const auto freeBefore = FreeIds(table.PageIds());

    struct Case {
        const char* what;
        QString path;
        QString folder;
        FakePageStore::Outcome outcome;
    };
    const Case cases[] = {
        {"missing file", other + "PG0009", pages, FakePageStore::Outcome::Adopt},
        {"a folder", other, pages, FakePageStore::Outcome::Adopt},
        {"copy fails", other + "PG0003", tmp.path() + "/no such folder", FakePageStore::Outcome::Adopt},
        {"page cannot be loaded", other + "PG0003", pages, FakePageStore::Outcome::Throw},
        {"page store refuses", other + "PG0003", pages, FakePageStore::Outcome::Refuse},
    };
    // After each case the entry list and free ids are as before, and no PG0005 file is left: the
    // id 5 drawn for the attempt is given back.
    for (const Case& c : cases) {
        store.outcome = c.outcome;
        EXPECT_EQ(table.ImportPageFile(c.path, c.folder, store), -1) << c.what;
        EXPECT_EQ(Names(table), namesBefore) << c.what;
        EXPECT_EQ(FreeIds(table.PageIds()), freeBefore) << c.what;
        EXPECT_FALSE(QFileInfo::exists(pages + "PG0005")) << c.what;
    }

    // A copy cut short by a full disk is a failed copy, not a page.
    WriteFile(other + "PG0004", QByteArray(200, 'p'));
    store.outcome = FakePageStore::Outcome::Adopt;
    {
        // A 100-byte limit cuts the 200-byte copy short.
        FileSizeLimit fullDisk(100);
        EXPECT_EQ(table.ImportPageFile(other + "PG0004", pages, store), -1);
    }
    EXPECT_EQ(Names(table), namesBefore);
    EXPECT_EQ(FreeIds(table.PageIds()), freeBefore);
    EXPECT_FALSE(QFileInfo::exists(pages + "PG0005"));
    // 5 is still free after the cut-short copy.
    EXPECT_EQ(table.NewPage(), 5);
}

TEST_F(PagesTableTest, ImportIsRefusedWhenNoPageIdIsLeft)
{
    // Take every id.
    while (table.NewPage() != -1) {
    }
    WriteFile(other + "PG0003", "theirs");
    EXPECT_EQ(table.ImportPageFile(other + "PG0003", pages, store), -1);
    // Refused before the store is asked or a file is copied.
    EXPECT_TRUE(store.calls.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pages + "PG1000"));
    EXPECT_EQ(table.Pages().Entries().size(), 1000u);
}

TEST_F(PagesTableTest, DeletePageByNameKey)
{
    MakePages(5);
    // A page with a name after its key and a page named by its key alone are both deleted, by
    // either form of the name.
    table.Pages().FindById(3)->name = QStringLiteral("PG0003-Main");
    const char* names[] = {"PG0003-Main", "PG0003"};
    for (const char* name : names) {
        EXPECT_EQ(table.DeletePage(QString::fromLatin1(name), pages), 1) << name;
        EXPECT_EQ(table.Pages().FindById(3), nullptr);
        EXPECT_FALSE(QFileInfo::exists(pages + "PG0003"));
        EXPECT_TRUE(table.PageIds().IsReleased(3));
        EXPECT_EQ(table.NewPage(), 3); // again, without a file this time
    }
    // A file base name from a damaged or crafted project file deletes nothing outside.
    WriteFile(tmp.path() + "/work/Resource/victim", "keep");
    // The delete still removes the entry and reports 1, but the file outside the pages folder is
    // left as it was.
    table.Pages().FindById(4)->fileName = QStringLiteral("../victim");
    EXPECT_EQ(table.DeletePage(QStringLiteral("PG0004"), pages), 1);
    EXPECT_EQ(table.Pages().FindById(4), nullptr);
    EXPECT_EQ(ReadFile(tmp.path() + "/work/Resource/victim"), QByteArray("keep"));
    // Refills id 4 so five entries remain for the checks below.
    table.NewPage();

    EXPECT_EQ(table.DeletePage(QString(), pages), 0);
    EXPECT_EQ(table.DeletePage(QStringLiteral("PG0042"), pages), 0);
    EXPECT_EQ(table.Pages().Entries().size(), 5u);
}

TEST_F(PagesTableTest, SetPageIdRenamesEntryAndFile)
{
    MakePages(5);
    table.Pages().FindById(3)->name = QStringLiteral("PG0003-Main");
    // The move renames the entry and its file and keeps the name part after the dash.
    EXPECT_EQ(table.SetPageId(3, 7, pages), 1);
    const CUnit* moved = table.Pages().FindById(7);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->name, QStringLiteral("PG0007-Main"));
    EXPECT_EQ(moved->fileName, QStringLiteral("PG0007"));
    EXPECT_EQ(ReadFile(pages + "PG0007"), QByteArray("page3"));
    EXPECT_FALSE(QFileInfo::exists(pages + "PG0003"));
    // Moving to 7 past counter 5 released the skipped 5 and 6 along with the old 3. Since FreeIds
    // leaves out 7, the counter reached 8.
    EXPECT_EQ(FreeIds(table.PageIds(), 10), (std::set<quint32>{3, 5, 6, 8, 9}));

    // A page named by its key alone keeps just the new key; a page without a file moves too.
    QFile::remove(pages + "PG0001");
    // Page 1 has no file and still moves, into the released 3.
    EXPECT_EQ(table.SetPageId(1, 3, pages), 1);
    EXPECT_EQ(table.Pages().FindById(3)->name, QStringLiteral("PG0003"));
}

TEST_F(PagesTableTest, SetPageIdRefusalsChangeNothing)
{
    MakePages(5);
    WriteFile(pages + "PG0008", "stale");
    const QStringList namesBefore = Names(table);
    const auto freeBefore = FreeIds(table.PageIds());
    struct Case {
        const char* what;
        quint32 oldId, newId;
    };
    // A stale file at PG0008 blocks the move even though no entry owns 8.
    const Case cases[] = {
        {"new id belongs to a page", 3, 4},
        {"same id", 3, 3},
        {"no page has the old id", 12, 7},
        {"a stale file holds the new name", 3, 8},
    };
    // Each refusal returns 0 and leaves the entries, the ids and both files as they were.
    for (const Case& c : cases) {
        EXPECT_EQ(table.SetPageId(c.oldId, c.newId, pages), 0) << c.what;
        EXPECT_EQ(Names(table), namesBefore) << c.what;
        EXPECT_EQ(FreeIds(table.PageIds()), freeBefore) << c.what;
        EXPECT_EQ(ReadFile(pages + "PG0003"), QByteArray("page3")) << c.what;
        EXPECT_EQ(ReadFile(pages + "PG0008"), QByteArray("stale")) << c.what;
    }
}

TEST_F(PagesTableTest, SetPageIdTakesAnOrphanId)
{
    // Ids 0 to 19 are jumped over: counted as used, owned by no page.
    table.AddPageWithId(20, QStringLiteral("Home"));
    WriteFile(pages + "PG0020", "home");
    // 10 lies below the counter and is not released, yet no page owns it, so the move takes it.
    EXPECT_EQ(table.SetPageId(20, 10, pages), 1);
    EXPECT_EQ(table.Pages().FindById(10)->name, QStringLiteral("PG0010-Home"));
    EXPECT_EQ(ReadFile(pages + "PG0010"), QByteArray("home"));
    // 10 is now held, and 20, the old id, is released.
    EXPECT_EQ(FreeIds(table.PageIds(), 22).count(10), 0u);
    EXPECT_EQ(FreeIds(table.PageIds(), 22).count(20), 1u);
}

TEST_F(PagesTableTest, ArchiveHoldsTheReservedMembersEmpty)
{
    CPagesTable empty;
    const QByteArray emptyBytes = StoreObject(empty);
    // Each member's own layout: counter, released ids, entry list; twice.
    QByteArray oneAllocatorAndTable;
    {
        CSequenceFactory ids;
        CTable t;
        CArchive ar(&oneAllocatorAndTable, CArchive::Mode::Store);
        ids.Serialize(ar);
        t.Serialize(ar);
    }
    // An empty table stores two empty allocator-and-table pairs, one after the other.
    EXPECT_EQ(emptyBytes, oneAllocatorAndTable + oneAllocatorAndTable);

    MakePages(3);
    table.DeletePage(QStringLiteral("PG0001"), pages);
    table.AddPageWithId(9, QStringLiteral("Nine"));
    const QByteArray bytes = StoreObject(table);
    // The pages fill the first pair; the second stays empty.
    EXPECT_TRUE(bytes.endsWith(oneAllocatorAndTable));

    QByteArray copy = bytes;
    CPagesTable loaded;
    {
        CArchive ar(&copy, CArchive::Mode::Load);
        loaded.Serialize(ar);
        // Loading reads every byte, so both pairs are read back.
        EXPECT_EQ(ar.BytesLeft(), 0);
    }
    EXPECT_EQ(Names(loaded), Names(table));
    EXPECT_EQ(FreeIds(loaded.PageIds()), FreeIds(table.PageIds()));
    // Storing again gives the same bytes.
    EXPECT_EQ(StoreObject(loaded), bytes);
}

} // namespace
