// "Page Function" on a page item: the page functions dialog runs on the page as its window holds
// it, with the page saved around it.
#include <gtest/gtest.h>

#include "resources/PageCommandsFixture.h"
#include "resources/PageFunctionCommand.h"

namespace {

class PageFunctionCommandTest : public PageCommandsTest {
protected:
    void SetUp() override
    {
        PageCommandsTest::SetUp();
        item = AddPage(PagesRoot());
        windows.pageData.insert(QStringLiteral("PG0000"), &page);
    }

    // Runs the command; the dialog notes what it found and what was saved before it ran.
    void RunCommand()
    {
        PageFunctionCommand(*item, context, [this](CWorkArea& edited) {
            ran << &edited;
            savedBeforeRun = windows.saved;
        });
    }

    CTreeNode* item = nullptr;
    CWorkArea page;
    QList<CWorkArea*> ran;
    QStringList savedBeforeRun;
};

TEST_F(PageFunctionCommandTest, AnOpenPageIsSavedThenEdited)
{
    windows.open << QStringLiteral("PG0000");
    RunCommand();
    EXPECT_EQ(ran, QList<CWorkArea*>{&page});
    EXPECT_EQ(savedBeforeRun, QStringList{"PG0000"});
    EXPECT_EQ(windows.saved, QStringList{"PG0000"});
    EXPECT_TRUE(windows.log.isEmpty()); // nothing opened
}

TEST_F(PageFunctionCommandTest, AClosedPageIsOpenedEditedThenSaved)
{
    RunCommand();
    EXPECT_EQ(windows.log, QStringList{"open PG0000"});
    EXPECT_EQ(ran, QList<CWorkArea*>{&page});
    EXPECT_TRUE(savedBeforeRun.isEmpty());
    EXPECT_EQ(windows.saved, QStringList{"PG0000"});
}

TEST_F(PageFunctionCommandTest, AMissingOrUnreadablePageRunsNothingAndKeepsItsItem)
{
    windows.openFails = true;
    RunCommand();
    EXPECT_EQ(windows.log, QStringList{"open PG0000"});
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(windows.saved.isEmpty());
    EXPECT_TRUE(tree.Contains(item));

    windows.log.clear();
    ASSERT_TRUE(QFile::remove(project.GetPagesPath() + QStringLiteral("PG0000")));
    RunCommand();
    EXPECT_TRUE(windows.log.isEmpty());
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(tree.Contains(item));
}

} // namespace
