// A page file copied into the project under a new page id.
#include "project/ProjectFixture.h"

#include "editor/PageFile.h"
#include "editor/PageImport.h"
#include "editor/WorkArea.h"

namespace {

class PageImportTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        NewProject();
    }
};

} // namespace

TEST_F(PageImportTest, ImportPageCopiesThePageInUnderANewId)
{
    ASSERT_EQ(project.NewPage(), 0);
    const QString outside = root + QStringLiteral("elsewhere/Main page");
    QDir().mkpath(root + QStringLiteral("elsewhere"));
    CWorkArea page;
    page.pageName = QStringLiteral("PG0042");
    PageFile::Store(outside, page, project.Context());

    EXPECT_EQ(ImportPage(project, outside), QStringLiteral("PG0001-@Main page"));
    CWorkArea imported;
    PageFile::Load(project.GetPagesPath() + QStringLiteral("PG0001"), imported, project.Context());
    EXPECT_TRUE(imported.pageName.startsWith(QStringLiteral("PG0001-@")));

    EXPECT_EQ(ImportPage(project, root + QStringLiteral("elsewhere/none")), QString());
}
