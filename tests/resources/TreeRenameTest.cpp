/*
 * Checks what a tree item's rename edit shows and what a committed name does to the label and to
 * the project's tables, windows and modified flag. The fixture appends an item of a given kind
 * under a category root and commits a name on it, as a rename in the tree would. One table-driven
 * test walks pages, VPs, bitmaps and folders in both address display forms. The other tests cover
 * icons, backgrounds, animations, open page windows and the project root, including project names
 * that can't serve as a folder name.
 */
#include "PageCommandsFixture.h"

#include "project/VpMemory.h"
#include "resources/TreeRename.h"

namespace {

// Adds item creation plus rename to the page command fixture, so that each test starts from a tree
// item whose label is as given.
class TreeRenameTest : public PageCommandsTest {
protected:
    // Commits the name on a new item of the kind under the node.
    CTreeNode* Commit(CTreeNode* parent, int kind, const QString& label, const QString& name)
    {
        // The item gets image 0; only its kind and label matter to the rename.
        CTreeNode* node = tree.Append(parent, label, kind, 0);
        CommitRename(tree, *node, name, context);
        return node;
    }
    CTreeNode* Root(CategoryRoot root) const { return tree.RootHandle(root); }
};

} // namespace

TEST_F(TreeRenameTest, ComposesTheLabelAndRenamesTheModel)
{
    // Four new pages so that PG0003 is in the page table, while the PG0009 case names a page the
    // table lacks.
    for (int i = 0; i < 4; ++i)
        project.pagesTable.NewPage();
    project.addressTable.NewN32Address();
    project.addressTable.NewN32Address(); // 0x020004
    // The bitmap VP must sit at 0x040000 for the bitmap case to find its table entry.
    ASSERT_EQ(project.addressTable.NewBitmapAddress(80, 60), 0x040000);
    CAddress* n32 = project.addressTable.FindN32Address(QStringLiteral("0x020004"));
    ASSERT_NE(n32, nullptr);

    // shown is the text the rename edit offers for the label, result is the label after the
    // commit, and mode is the address display form set before the case runs.
    struct Case {
        const char* what;
        CategoryRoot root;
        int kind;
        const char* label;
        const char* shown; // in the edit
        const char* name;
        const char* result;
        int mode;
        const char* vpText; // the VP table's text afterwards, when a VP
    };
    const int linear = VpMemory::kLinearDisplay;
    const int modbus = VpMemory::kModbusDisplay;
    // Each case's label is given in the display form of its mode, and the node is a fresh one each
    // time, while the page and VP tables carry over from case to case.
    const Case cases[] = {
        {"page", CategoryRoot::Pages, NodeKind::kPage, "PG0003", "", "Main", "PG0003-Main", linear, nullptr},
        {"page, empty name", CategoryRoot::Pages, NodeKind::kPage, "PG0003-Main", "Main", "", "PG0003", linear, nullptr},
        {"32-bit VP", CategoryRoot::N32, NodeKind::kN32Vp, "0x020004-speed", "speed", "rpm", "0x020004-rpm", linear,
         "0x020004-rpm"},
        {"32-bit VP, Modbus form", CategoryRoot::N32, NodeKind::kN32Vp, "1:0x0002-speed", "speed", "rpm", "1:0x0002-rpm",
         modbus, "0x020004-rpm"},
        {"bitmap VP", CategoryRoot::Bitmap, NodeKind::kBitmapVp, "0x040000_(80x60)", "(80x60)", "logo", "0x040000-logo",
         linear, nullptr},
        {"folder, empty name", CategoryRoot::Pages, NodeKind::kPageFolder, "Folder", "Folder", "", "", linear, nullptr},
        {"VP folder", CategoryRoot::N16, NodeKind::kN16Folder, "Folder", "Folder", "Motor", "Motor", linear, nullptr},
        {"page the table lacks", CategoryRoot::Pages, NodeKind::kPage, "PG0009-x", "x", "y", "PG0009-x", linear, nullptr},
        {"VP the table lacks", CategoryRoot::N16, NodeKind::kN16Vp, "0x080010-a", "a", "b", "0x080010-a", linear, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The 32-bit VP's text is reset each time so that both 32-bit cases rename from "speed",
        // and vpText compares against a known start.
        project.iniFlags.addressDisplayMode = c.mode;
        n32->text = QStringLiteral("0x020004-speed");
        const QString label = QString::fromUtf8(c.label);
        // The edit shows only the part after the address or id, so an empty name in the edit comes
        // from a label with nothing after it.
        EXPECT_EQ(RenameEditText(c.kind, label), QString::fromUtf8(c.shown));
        const CTreeNode* node = Commit(Root(c.root), c.kind, label, QString::fromUtf8(c.name));
        EXPECT_EQ(node->Label(), QString::fromUtf8(c.result));
        if (c.vpText) {
            EXPECT_EQ(n32->text, QString::fromUtf8(c.vpText));
        }
    }
    // The bitmap's table text takes the dash form although its label used "_(80x60)".
    EXPECT_EQ(project.addressTable.FindBitmapAddress(QStringLiteral("0x040000"))->text, QStringLiteral("0x040000-logo"));
    // The second case cleared the name that the first case gave, so PG0003's entry is back to its
    // bare id.
    EXPECT_EQ(project.pagesTable.Pages().FindByName(QStringLiteral("PG0003"))->name, QStringLiteral("PG0003"));
}

TEST_F(TreeRenameTest, EditShowsOnlyTheEditablePart)
{
    EXPECT_EQ(RenameEditText(NodeKind::kProject, QStringLiteral("Demo")), QStringLiteral("Demo"));
    EXPECT_EQ(RenameEditText(NodeKind::kIcon, QStringLiteral("DI0005-star")), QStringLiteral("star"));
    EXPECT_EQ(RenameEditText(NodeKind::kAnimation, QStringLiteral("ANI001")), QString());
    EXPECT_EQ(RenameEditText(NodeKind::kGraphVp, QStringLiteral("0x060000-(array=8)")), QStringLiteral("(array=8)"));
    // A VP label that ends in a dash offers an empty edit.
    EXPECT_EQ(RenameEditText(NodeKind::kStringVp, QStringLiteral("0x000080-")), QString());
}

TEST_F(TreeRenameTest, PageRenameRenamesItsOpenWindow)
{
    project.pagesTable.NewPage();
    // The page is open in a window under its bare id, so the rename must also rename that window.
    windows.open = QStringList{"PG0000"};
    CTreeNode* page = Commit(Root(CategoryRoot::Pages), NodeKind::kPage, QStringLiteral("PG0000"), QStringLiteral("Start"));
    EXPECT_EQ(page->Label(), QStringLiteral("PG0000-Start"));
    EXPECT_EQ(windows.open, QStringList{"PG0000-Start"});
    // The entry is still found by its bare id after it gained a name.
    EXPECT_EQ(project.pagesTable.Pages().FindByName(QStringLiteral("PG0000"))->name, QStringLiteral("PG0000-Start"));
    // One rename marks the project modified once and reloads once.
    EXPECT_EQ(project.modified, 1);
    EXPECT_EQ(reloads, 1);
}

TEST_F(TreeRenameTest, PicturesAndAnimationsChangeOnlyTheirNames)
{
    project.iconTable.pictures.Append(std::make_unique<CUnit>(5, QStringLiteral("DI0005-star"), QStringLiteral("DI0005-star")));
    project.backgroundTable.pictures.Append(std::make_unique<CUnit>(2, QStringLiteral("DP0002"), QStringLiteral("DP0002")));
    // The first animation package gets index 0 and shows as ANI000.
    const int animation = project.animationTable.NewPackage(project.GetResourceContext());
    ASSERT_EQ(animation, 0);

    Commit(Root(CategoryRoot::Icons), NodeKind::kIcon, QStringLiteral("DI0005-star"), QStringLiteral("moon"));
    Commit(Root(CategoryRoot::BackgroundImages), NodeKind::kBackground, QStringLiteral("DP0002"), QStringLiteral("sky"));
    Commit(Root(CategoryRoot::Animations), NodeKind::kAnimation, QStringLiteral("ANI000"), QStringLiteral("run"));

    const CUnit* icon = project.iconTable.pictures.FindById(5);
    EXPECT_EQ(icon->name, QStringLiteral("DI0005-moon"));
    EXPECT_EQ(icon->fileName, QStringLiteral("DI0005-star"));
    const CUnit* background = project.backgroundTable.pictures.FindById(2);
    EXPECT_EQ(background->name, QStringLiteral("DP0002-sky"));
    EXPECT_EQ(background->fileName, QStringLiteral("DP0002"));
    EXPECT_NE(project.animationTable.FindPackage(QStringLiteral("ANI000-run")), nullptr);
    EXPECT_EQ(Root(CategoryRoot::Animations)->Child(0)->Label(), QStringLiteral("ANI000-run"));
    // One reload for each of the three renames.
    EXPECT_EQ(reloads, 3);
}

TEST_F(TreeRenameTest, ProjectRootRenamesTheProject)
{
    CTreeNode* root = tree.FirstRoot();
    project.modified = 0;
    CommitRename(tree, *root, QStringLiteral("Motor: v2"), context);
    // The fixture's project is named Demo, which the rename keeps as the former name.
    EXPECT_EQ(project.formerProjectName, QStringLiteral("Demo"));
    EXPECT_EQ(project.projectName, QStringLiteral("Motor: v2"));
    EXPECT_EQ(root->Label(), QStringLiteral("Motor: v2"));
    EXPECT_EQ(project.modified, 1);
}

TEST_F(TreeRenameTest, ProjectNamesThatAreNoFolderNameAreRefused)
{
    CTreeNode* root = tree.FirstRoot();
    project.modified = 0;
    // Covers empty, path separators of both kinds, dot names, a NUL character and a relative path.
    for (const QString& name : {QString(), QStringLiteral("/"), QStringLiteral("a/b"), QStringLiteral(".."),
                                QStringLiteral("\\"), QStringLiteral("."), QString(QChar(0)), QStringLiteral("../x")}) {
        SCOPED_TRACE(name.toStdString());
        // Cleared on each pass, so a size of 1 means each refusal gives exactly one message.
        notifier.messages.clear();
        CommitRename(tree, *root, name, context);
        EXPECT_EQ(project.projectName, QStringLiteral("Demo"));
        EXPECT_EQ(root->Label(), QStringLiteral("Demo"));
        EXPECT_EQ(notifier.messages.size(), 1);
        EXPECT_EQ(project.modified, 0);
    }
    // Only the last refusal's text is checked; all of them are expected to share this opening.
    EXPECT_TRUE(notifier.messages.first().startsWith(QStringLiteral("The project name can not be used")));
}
