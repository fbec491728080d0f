// The initial VP values of a page as the "Page Context" dialog edits them.
#include <gtest/gtest.h>

#include "common/OutputLog.h"
#include "editor/WorkArea.h"
#include "project/ProjectFixture.h"
#include "project/VPElement.h"
#include "resources/PageVpValues.h"

namespace {

// Each test starts from a new project whose address table hands out one string VP, two 32-bit VPs
// and one 16-bit VP. The asserts pin the exact addresses that the tests name later. The 16-bit one
// at 0x080000 is the one the listing test looks for by its 0x08 prefix.
class PageVpValuesTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(NewProject());
        page.Reset(project.FormatVersion());
        CAddressTable& vps = project.addressTable;
        ASSERT_EQ(vps.NewStrAddress(), 0x000080);
        ASSERT_EQ(vps.NewN32Address(), 0x020000);
        ASSERT_EQ(vps.NewN32Address(), 0x020004);
        ASSERT_EQ(vps.NewN16Address(), 0x080000);
        // Cleared so that each test sees only the changes its own dialog calls mark.
        project.modified = 0;
    }

    // The page's entries as "kind id vp=value", in list order.
    QStringList Entries() const
    {
        // A 32-bit entry prints as kind 110 and a string entry as kind 112. So a fresh 32-bit
        // entry with id 1 on 0x020004 reads "110 1 0x020004=".
        QStringList entries;
        for (const auto& e : page.pageVps.Entries())
            entries << QStringLiteral("%1 %2 %3=%4").arg(e->kind).arg(e->id).arg(e->vpName, e->value);
        return entries;
    }

    // The dialog's rows as "type|vp|value", in row order. Row order differs from the page's entry
    // order once entries are added at the front.
    static QStringList Shown(const PageVpValues& values)
    {
        QStringList rows;
        for (const PageVpValues::Row& row : values.Rows())
            rows << row.type + u'|' + row.vp + u'|' + row.value;
        return rows;
    }

    // The page the dialog edits; each test builds its PageVpValues over this page and the project.
    CWorkArea page;
};

TEST_F(PageVpValuesTest, EachTypeListsItsVpsAndNeverThe16BitOnes)
{
    PageVpValues values(page, project);
    EXPECT_EQ(PageVpValues::TypeNames(),
              (QStringList{"32bit Numberical Variables", "String Variables", "64bit Numberical Variables"}));
    const QStringList numbers = values.AvailableVps(PageVpValues::kNumber32);
    // Ten 32-bit VPs: eight timer VPs from the table, then the two addresses the fixture added,
    // which mid(8) picks out.
    ASSERT_EQ(numbers.size(), 10);
    EXPECT_EQ(numbers.first(), "0x02FFE0_Timer0"); // the timers first, as the table holds them
    EXPECT_EQ(numbers.mid(8), (QStringList{"0x020000", "0x020004"}));
    EXPECT_TRUE(values.AvailableVps(PageVpValues::kString).contains(QStringLiteral("0x000080")));
    // No 64-bit address was made, so that type offers nothing.
    EXPECT_TRUE(values.AvailableVps(PageVpValues::kNumber64).isEmpty());
    for (int choice : {0, 1, 2})
        for (const QString& vp : values.AvailableVps(choice))
            EXPECT_FALSE(vp.startsWith(QStringLiteral("0x08"))) << qPrintable(vp);
    // A choice outside the three types gives an empty list rather than failing.
    EXPECT_TRUE(values.AvailableVps(3).isEmpty());
}

TEST_F(PageVpValuesTest, RowsStayBoundToTheirOwnEntries)
{
    // Put straight into the page before the dialog exists, so the constructor must build a row
    // from the existing entry.
    page.pageVps.InsertFront(std::make_unique<CVPElement>(0, CVPElement::kKindString, "0x000080", "hello"));
    PageVpValues values(page, project);
    EXPECT_EQ(Shown(values), QStringList{"String Variables|0x000080|hello"});

    // The same VP twice: two entries with their own ids, each at the front; rows at the end.
    ASSERT_TRUE(values.UseVp(PageVpValues::kNumber32, QStringLiteral("0x020004")));
    EXPECT_EQ(project.modified, 1);
    ASSERT_TRUE(values.UseVp(PageVpValues::kNumber32, QStringLiteral("0x020004")));
    // Ids are handed out 0 then 1. Each new entry goes to the front of the list, so the second use
    // stands first.
    EXPECT_EQ(Entries(), (QStringList{"110 1 0x020004=", "110 0 0x020004=", "112 0 0x000080=hello"}));
    EXPECT_EQ(Shown(values), (QStringList{"String Variables|0x000080|hello", "32bit Numberical Variables|0x020004|",
                                          "32bit Numberical Variables|0x020004|"}));

    // Row 1 shows the entry added first, which now stands second in the page's list.
    project.modified = 0;
    // Rows follow the order of use, not list order. Row 1 is the id 0 entry and takes "11"; row 2
    // is the id 1 entry and takes "22". Two commits still leave the flag at 1.
    ASSERT_TRUE(values.CommitValue(1, QStringLiteral("11")));
    ASSERT_TRUE(values.CommitValue(2, QStringLiteral("22")));
    EXPECT_EQ(project.modified, 1);
    EXPECT_EQ(Entries(), (QStringList{"110 1 0x020004=22", "110 0 0x020004=11", "112 0 0x000080=hello"}));
    // A string keeps any text, longer than its slot too.
    const QString longText(300, u'x');
    // Row 0 is the string entry, which now stands last in the page's list.
    ASSERT_TRUE(values.CommitValue(0, longText));
    EXPECT_EQ(page.pageVps.Entries().back()->value, longText);

    project.modified = 0;
    // Removes the id 0 entry; the later row moves up, leaving two rows.
    ASSERT_TRUE(values.DeleteRow(1));
    EXPECT_EQ(project.modified, 1);
    EXPECT_EQ(Entries(), (QStringList{"110 1 0x020004=22", "112 0 0x000080=" + longText}));
    EXPECT_EQ(values.RowCount(), 2);
    ASSERT_TRUE(values.UseVp(PageVpValues::kNumber32, QStringLiteral("0x020000")));
    // Id 0 was freed by the delete, yet the next entry takes 2.
    EXPECT_EQ(page.pageVps.Entries().front()->id, 2); // ids are not given back
    // A row index past the end is refused.
    EXPECT_FALSE(values.DeleteRow(7));
}

TEST_F(PageVpValuesTest, ARowWhoseEntryIsGoneReportsTheDelete)
{
    PageVpValues values(page, project);
    ASSERT_TRUE(values.UseVp(PageVpValues::kString, QStringLiteral("0x000080")));
    // The entry is removed by its VP name straight from the page, while the dialog's row still
    // points at it.
    ASSERT_TRUE(page.pageVps.RemoveFirstMatching(QStringLiteral("0x000080"))); // gone behind the dialog
    project.modified = 0;
    // Collects the output lines written from here on.
    OutputCapture lines;
    // The delete fails with one error line, the row is kept, a commit to it fails too, and the
    // project stays unmarked.
    EXPECT_FALSE(values.DeleteRow(0));
    EXPECT_EQ(lines.Texts(), QStringList{"ERROR:Delete VP failed !"});
    EXPECT_EQ(values.RowCount(), 1);
    EXPECT_FALSE(values.CommitValue(0, QStringLiteral("5")));
    EXPECT_EQ(project.modified, 0);
}

TEST_F(PageVpValuesTest, UseVpNeedsAKindAndAnId)
{
    PageVpValues values(page, project);
    // Kind 5 is not one of the three types, and an empty VP name is refused as well. Neither call
    // adds an entry or marks the project.
    EXPECT_FALSE(values.UseVp(5, QStringLiteral("0x020000")));
    EXPECT_FALSE(values.UseVp(PageVpValues::kNumber32, QString()));
    EXPECT_TRUE(page.pageVps.Entries().empty());
    EXPECT_EQ(project.modified, 0);
}

} // namespace
